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
  [ -f "$prefix/.brushmark-ready" ] && return 0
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
}

