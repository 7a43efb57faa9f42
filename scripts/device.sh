# Sourced by scripts/run, scripts/install-lessons, scripts/soak and
# scripts/screens: the emulated handheld and the application-manager stand-in
# that installs onto it, as the installers reach it. Needs scripts/wine-env.sh
# and $root.
#   BM_DEVICE_DIR  the folder that stands for the device root (build/device)
#   BM_RUN_DIR     the Wine prefix and the stand-in's folder (build/run)

bm_device_dirs() {
  device="${BM_DEVICE_DIR:-$root/build/device}"
  run="${BM_RUN_DIR:-$root/build/run}"
  appmgr="$run/appmgr"
  setupdir="$root/build/setup"
}

# bm_device_prefix: the prefix with the stand-in registered under the
# application manager's App Paths key, and BM_DEVICE_ROOT set for it. The
# prefix keeps Wine's own graphics driver, so that one made without a
# display still shows windows when a display is there.
bm_device_prefix() {
  mkdir -p "$appmgr" "$device/My Documents"
  cp -f "$root/build/win64/installer/CEAPPMGR.EXE" "$appmgr/"
  bm_wine_prefix "$run/wineprefix" x11
  bm_app_paths "$appmgr/CEAPPMGR.EXE"
  export BM_DEVICE_ROOT="$(winepath -w "$device")"
}

# bm_app_paths EXE: registers the stand-in EXE in the current prefix under the
# application manager's App Paths key, where the installers look it up.
bm_app_paths() {
  wine reg add 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\CEAPPMGR.EXE' /ve /t REG_SZ \
    /d "$(winepath -w "$1")" /f >/dev/null 2>&1
}

# bm_device_data DEVICE DATA: a device folder with "\My Documents" and the
# program's data in "\Windows": every file of DATA but its lessons (.kf, and
# the Chinese and Korean .gb, .b5 and .euk): the fonts, stroke files and help.
bm_device_data() {
  mkdir -p "$1/Windows" "$1/My Documents"
  find "$2" -maxdepth 1 -type f ! -name '*.kf' ! -name '*.gb' ! -name '*.b5' ! -name '*.euk' \
    -exec cp {} "$1/Windows/" \;
}

# bm_log_mark / bm_log_since MARK: the stand-in's log lines written after a mark.
bm_log_mark() { [ -f "$appmgr/CEAPPMGR.log" ] && wc -l <"$appmgr/CEAPPMGR.log" || echo 0; }
bm_log_since() { [ -f "$appmgr/CEAPPMGR.log" ] && tail -n +"$(($1 + 1))" "$appmgr/CEAPPMGR.log" | tr -d '\r'; true; }

# bm_ini_value INI KEY: a key's value in an .ini written with CR LF.
bm_ini_value() { sed -n "s/^$2 *= *//p" "$1" | tr -d '\r' | head -n 1; }

# bm_device_path DEVICEPATH: the Linux path of a device path ("\Windows\x").
bm_device_path() { local p="${1//\\//}"; echo "$device$p"; }
