#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
# usage: tools/install-deps.sh [native] [windows] [fuzz] [bench] [node]
set -euo pipefail
packages=(cmake g++ make libgtest-dev googletest libbenchmark-dev)
for part in "$@"; do
    case "$part" in
        native) ;;
        windows) packages+=(g++-mingw-w64-x86-64 mingw-w64-x86-64-dev wine wine64 xvfb xauth x11-apps x11-utils imagemagick xdotool) ;;
        # clang with libFuzzer and the sanitizer runtimes, llvm-symbolizer for stacks
        fuzz) packages+=(clang libclang-rt-dev llvm) ;;
        # Lua as the reference interpreter; Python for the table script when
        # the machine has none of its own on the path
        bench)
            packages+=(lua5.4 libbenchmark-dev)
            command -v python3 >/dev/null || packages+=(python3)
            ;;
        # node and npm for the editor extension's tests and package, when the
        # machine has none of its own on the path
        node)
            command -v node >/dev/null || packages+=(nodejs)
            command -v npm >/dev/null || packages+=(npm)
            ;;
        *) echo "unknown part: $part" >&2; exit 2 ;;
    esac
done
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
