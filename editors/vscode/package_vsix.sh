#!/usr/bin/env bash
# Packages the extension put together in the build tree as a .vsix, with
# @vscode/vsce from editors/vscode/node_modules (npm ci), and checks that the
# package holds the generated grammar.
# usage: package_vsix.sh STAGED_DIR OUTPUT.vsix
# Exits 77 (skipped) when vsce is not installed, unless
# TAMREL_REQUIRE_NODE_TESTS is set.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
staged=$(cd "$1" && pwd)
out=$(realpath -m "$2")
vsce="$here/node_modules/.bin/vsce"
if [[ ! -x "$vsce" ]]; then
    echo "vsce missing: run npm ci in editors/vscode" >&2
    [[ -n "${TAMREL_REQUIRE_NODE_TESTS:-}" ]] && exit 1
    exit 77
fi
cd "$staged"
files=$("$vsce" ls --no-dependencies)
for want in package.json extension.js syntaxes/tamrel.tmLanguage.json snippets/tamrel.json language-configuration.json; do
    if ! grep -qx "$want" <<<"$files"; then
        echo "the package would lack $want; it would hold:" >&2
        echo "$files" >&2
        exit 1
    fi
done
rm -f "$out"
"$vsce" package --no-dependencies --allow-missing-repository --skip-license --out "$out"
[[ -s "$out" ]] || { echo "no package written: $out" >&2; exit 1; }
