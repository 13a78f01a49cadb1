#!/usr/bin/env bash
# Runs the Windows test programs of build-windows/ under Wine with ctest, as make test runs the
# Linux ones: one X display (Xvfb) and one Wine server for the whole run. Arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/../.."

export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/korva/wine64}
export WINEDEBUG=-all
export WINEDLLOVERRIDES=mscoree,mshtml=
mkdir -p "$WINEPREFIX"

# A Wine prefix first started without a display never shows windows, so X comes first.
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  kill "$xvfb" 2>/dev/null || true
  rm -f "$displayfile"
}
trap cleanup EXIT
for _ in $(seq 50); do [ -s "$displayfile" ] && break; sleep 0.1; done
[ -s "$displayfile" ] || { echo "run-tests: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$displayfile")

# One Wine server for all the test programs, ending by itself a few seconds after the last.
wineserver -p5 2>/dev/null || true
wine wineboot --init >/dev/null 2>&1

# Tests labelled "database" need a Windows Firebird client and a server; they are not run here.
cd build-windows
ctest --output-on-failure --timeout 600 -j2 -LE database "$@"
