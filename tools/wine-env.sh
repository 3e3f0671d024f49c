# Sourced by the scripts that run Windows programs: a private Wine prefix in
# the Windows build folder and a virtual display.
export WINEDEBUG=-all
export WINEPREFIX="$PWD/build-win/wineprefix"
export WINEDLLOVERRIDES="mscoree,mshtml="
export DISPLAY=:77
# Wine reads file names and arguments in the locale's encoding.
export LANG=C.UTF-8
if ! pgrep -f "Xvfb :77" >/dev/null; then
    rm -f /tmp/.X77-lock /tmp/.X11-unix/X77  # left by a display that was killed
    Xvfb :77 -screen 0 1280x1024x24 >/dev/null 2>&1 &
    for _ in $(seq 50); do
        [ -S /tmp/.X11-unix/X77 ] && break
        sleep 0.1
    done
fi
mkdir -p "$WINEPREFIX"
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1 || true
