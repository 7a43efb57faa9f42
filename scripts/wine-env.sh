# Sourced by the scripts that start Windows programs under Wine.
# One prefix per purpose inside the build tree, created once; never touches
# another prefix or another user's wineserver.

bm_wine_env() {  # bm_wine_env PREFIX
  export WINEPREFIX="$1"
  export WINEARCH=win64
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
}

# bm_wine_prefix PREFIX null|x11: creates the prefix on first use. The null
# graphics driver keeps window surfaces in memory, so tests need no display.
bm_wine_prefix() {
  local prefix="$1" driver="$2"
  bm_wine_env "$prefix"
  [ -f "$prefix/.brushmark-ready" ] && { bm_wine_fonts "$prefix"; bm_wine_crash_report "$prefix"; return 0; }
  mkdir -p "$prefix"
  (
    # Two test runners may start at once; only one creates the prefix.
    flock 9
    [ -f "$prefix/.brushmark-ready" ] && exit 0
    wineboot -i >/dev/null 2>&1
    if [ "$driver" = null ]; then
      wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
    fi
    wineserver -w
    touch "$prefix/.brushmark-ready"
  ) 9>"$prefix.lock"
  bm_wine_fonts "$prefix"
  bm_wine_crash_report "$prefix"
}

# A program that crashes gets its backtrace written to its standard error
# and ends. Wine's debugger would otherwise wait for an answer in a crash
# dialog that nobody sees (the null driver, an Xvfb display), and the test
# or soak that started the program would wait with it. Once per prefix.
bm_wine_crash_report() {  # bm_wine_crash_report PREFIX
  local prefix="$1" marker="$1/.brushmark-crash-report"
  [ -f "$marker" ] && return 0
  (
    flock 9
    [ -f "$marker" ] && exit 0
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    touch "$marker"
  ) 9>"$prefix.lock"
}

# Debian's Wine does not load its own fonts (fonts-wine), so "Tahoma", "MS
# Sans Serif" and "System" fall back through fontconfig to Liberation Sans,
# whose advance widths make Wine's edit controls and buttons run "show the"
# into "showthe". Each prefix gets Wine's Tahoma in its Fonts folder and finds
# it for the other two names, as the handheld does (it has no other face),
# and Wine's Marlett, whose glyphs are the caption buttons Wine draws;
# the Japanese UI font names are found on IPA Gothic (fonts-ipafont-gothic),
# as on a Japanese desktop. Done once per prefix, older prefixes included.
bm_wine_fonts() {  # bm_wine_fonts PREFIX
  local prefix="$1" marker="$1/.brushmark-fonts-4" reg="$1/brushmark-fonts.reg" name
  [ -f "$marker" ] && return 0
  (
    flock 9
    [ -f "$marker" ] && exit 0
    local fonts="$prefix/drive_c/windows/Fonts" font
    mkdir -p "$fonts"
    for font in tahoma.ttf tahomabd.ttf marlett.ttf; do
      if [ -f "/usr/share/wine/fonts/$font" ]; then cp "/usr/share/wine/fonts/$font" "$fonts/"; fi
    done
    {
      printf 'Windows Registry Editor Version 5.00\r\n\r\n'
      printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
      printf '"MS Sans Serif"="Tahoma"\r\n"System"="Tahoma"\r\n'
      for name in "MS UI Gothic" "MS PGothic" "Meiryo UI" "Meiryo" "Yu Gothic UI"; do
        printf '"%s"="IPAPGothic"\r\n' "$name"
      done
      printf '"MS Gothic"="IPAGothic"\r\n'
    } >"$reg"
    # No wineserver -w here: a persistent server of the prefix may be running
    # (the test command keeps one), and the values are in it once regedit ends.
    wine regedit /S "$(winepath -w "$reg")" >/dev/null 2>&1
    touch "$marker"
  ) 9>"$prefix.lock"
}


# bm_xvfb FIRST LOG [FBDIR]: starts Xvfb on the first free display number
# from FIRST, keeping its frame buffer in a file in FBDIR when one is given;
# exports DISPLAY, sets xvfb to the server's pid and waits until it answers.
bm_xvfb() {
  local display="$1" log="$2" fb=() _
  [ -n "${3:-}" ] && fb=(-fbdir "$3")
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp "${fb[@]}" >"$log" 2>&1 &
  xvfb=$!
  export DISPLAY=":$display"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}

# bm_wine_unmanaged: for a display without a window manager. Wine draws the
# frames itself, and does not wait two seconds for a window manager to
# withdraw each window it hides.
bm_wine_unmanaged() {
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
}
