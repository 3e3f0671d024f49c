#!/usr/bin/env bash
# Pictures of Tamrel.exe's five pages, its "Edit HotKeys" window and its tool
# windows (About, Help, the server list, the phrase panels and the message
# tool bar) in English, Russian and Portuguese, and of the "Char parameters"
# window (English, docs/pages/char-panel.png),
# taken under Wine on a virtual display inside Wine's desktop (so that the
# window has its caption bar), saved as docs/pages/LANG-N.png and
# docs/pages/LANG-NAME.png.
# Needs the Windows build: cmake --build build-win --target tamrel-page-shots
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh windows
source tools/wine-env.sh
work="$PWD/build-win/page-shots"
out="$PWD/docs/pages"
mkdir -p "$work" "$out"
script="$(winepath -w "$PWD/examples/window_demo.250.txt")"
for lang in en:4 ru:2 pt:8; do
    code=${lang%%:*}
    printf '[Tamrel]\r\nLanguage=%s\r\nFl=21200\r\nScriptWidth=560\r\nScriptHeight=420\r\nShowCharParamsScript=1\r\nShowStat=64\r\n[Client]\r\nNumber=5\r\n[Click]\r\nMouse=2\r\nKey_1=0\r\n[Hotkeys]\r\nEnableHK=1\r\nSScript=True,Delete,0,1,0\r\n1=True,1,0,0,1\r\n' \
        "${lang##*:}" >"$work/$code.ini"
    rm -f "$work/$code"-*.bmp
    wine explorer /desktop=Pages,800x1000 build-win/bin/tamrel-page-shots.exe \
        "$(winepath -w "$work/$code")" "/i$(winepath -w "$work/$code.ini")" "/s$script"
    for _ in $(seq 600); do [ -f "$work/$code-7.bmp" ] && break; sleep 0.1; done
    sleep 1
    for n in 1 2 3 4 5 6 about help servers ship pets house macros; do
        convert "$work/$code-$n.bmp" "$out/$code-$n.png"
    done
    if [ "$code" = en ]; then convert "$work/$code-7.bmp" "$out/char-panel.png"; fi
done
timeout 20 wineserver -w || wineserver -k
ls "$out"
