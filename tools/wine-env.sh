# Sourced by the scripts that run Windows programs: a private Wine prefix in
# the Windows build folder and a virtual display.
export WINEDEBUG=-all
export WINEPREFIX="$PWD/build-win/wineprefix"
export WINEDLLOVERRIDES="mscoree,mshtml="
export DISPLAY=:77
if ! xdpyinfo -display :77 >/dev/null 2>&1 && ! pgrep -f "Xvfb :77" >/dev/null; then
    Xvfb :77 -screen 0 1280x1024x24 >/dev/null 2>&1 &
    sleep 1
fi
mkdir -p "$WINEPREFIX"
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1 || true
