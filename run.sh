#!/usr/bin/env bash
# Builds Tamrel (Linux and Windows) and the release zip
# build-win/dist/Tamrel-2.12-win64.zip, runs the demo script with tamrel-run
# against the simulated desktop, then starts clientsim.exe and Tamrel.exe
# under Wine with examples/window_demo.250.txt running in slot 0 against the
# simulated client.
#
# With a display of your own (DISPLAY set) both windows stay open for you.
# Without one they run on a virtual display inside Wine's desktop for a few
# seconds; the script then saves a screenshot, prints what the client
# received and closes both.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh native windows
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
cmake -S . -B build-win --toolchain cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-win -j"$(nproc)"
echo "== the release zip a player downloads"
cmake --build build-win --target dist
echo "build-win/dist/Tamrel-2.12-win64.zip"
echo "== tamrel-run --vars --trace examples/demo.txt"
build/bin/tamrel-run --vars --trace --delay 20 examples/demo.txt

user_display="${DISPLAY:-}"
source tools/wine-env.sh
[ -n "$user_display" ] && export DISPLAY="$user_display"

run_dir="$PWD/build-win/run"
mkdir -p "$run_dir"
client_log="$run_dir/clientsim.log"
settings="$run_dir/tamrel.ini"
shot="$run_dir/screenshot.png"
rm -f "$client_log" "$shot"
# A fresh settings file: English, running tabs coloured, a roomy Script page,
# and this version's marker, so that About does not cover the demo.
printf '[Tamrel]\r\nLanguage=4\r\nFl=21200\r\nShowRuningScript=1\r\nScriptWidth=600\r\nScriptHeight=480\r\n' >"$settings"

desktop=()
if [ -z "$user_display" ]; then
    desktop=(explorer /desktop=Tamrel,1100x700)
fi
clientsim="build-win/bin/clientsim.exe"
echo "== clientsim.exe and Tamrel.exe under Wine (display $DISPLAY)"
if [ -f "$clientsim" ]; then
    wine "${desktop[@]}" "$clientsim" --log "$(winepath -w "$client_log")" --pos 470,20 &
    for _ in $(seq 100); do [ -f "$client_log" ] && break; sleep 0.1; done
    sleep 1
else
    echo "clientsim.exe is not built in this tree; Tamrel.exe runs without a client"
fi
wine "${desktop[@]}" build-win/bin/Tamrel.exe "/i$(winepath -w "$settings")" \
    "/s$(winepath -w "$PWD/examples/window_demo.250.txt")" /r0 &

if [ -n "$user_display" ]; then
    echo "Tamrel.exe and clientsim.exe are running on your display; close them when you are done."
    exit 0
fi
# Wine starts slowly on a busy machine: wait for the window, then let the
# script run a few seconds.
for _ in $(seq 600); do
    xwininfo -root -tree 2>/dev/null | grep -q '"Tamrel v2.12"' && break
    sleep 0.1
done
sleep 4
xwd -root -silent | convert xwd:- "$shot"
# Closed as a user would close them (Tamrel.exe writes its settings file),
# from inside the same virtual desktop so that the windows are found.
for program in Tamrel.exe clientsim.exe; do
    wine "${desktop[@]}" taskkill /im "$program" >/dev/null 2>&1 || true
    for _ in $(seq 100); do pgrep -f "$program" >/dev/null || break; sleep 0.1; done
done
# The desktop ends with its last window; make sure nothing is left behind.
timeout 10 wineserver -w || wineserver -k
echo "== what clientsim.exe received"
if [ -f "$client_log" ]; then cat "$client_log"; else echo "(no client log)"; fi
echo "== screenshot: $shot"
