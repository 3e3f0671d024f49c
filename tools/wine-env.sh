# Sourced by the scripts that run Windows programs: a private Wine prefix in
# the Windows build folder and a virtual display (number 77 unless
# TAMREL_DISPLAY names another, so that several trees can test at once).
display_number="${TAMREL_DISPLAY:-77}"
export WINEDEBUG=-all
export WINEPREFIX="${WINEPREFIX_OVERRIDE:-$PWD/build-win/wineprefix}"
export WINEDLLOVERRIDES="mscoree,mshtml="
export DISPLAY=":$display_number"
# Wine reads file names and arguments in the locale's encoding.
export LANG=C.UTF-8
if ! pgrep -f "Xvfb :$display_number( |$)" >/dev/null; then
    # left by a display that was killed
    rm -f "/tmp/.X$display_number-lock" "/tmp/.X11-unix/X$display_number"
    Xvfb ":$display_number" -screen 0 1280x1024x24 >/dev/null 2>&1 &
    for _ in $(seq 50); do
        [ -S "/tmp/.X11-unix/X$display_number" ] && break
        sleep 0.1
    done
fi
mkdir -p "$WINEPREFIX"
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1 || true
