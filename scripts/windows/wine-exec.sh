#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine: ctest's CMAKE_CROSSCOMPILING_EMULATOR.
# Usage: wine-exec.sh QT_PREFIX PROGRAM.exe [ARGS...]
# Wine hands no QT_* variable to a Windows program but turns WINEQT_* into QT_*, so the tests'
# QT_* settings are passed on that way; DLLs come from Qt's bin folder and the MinGW runtime.
set -euo pipefail
qt=$1
shift

export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/korva/wine64}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

for name in $(compgen -e); do
  if [[ $name == QT_* ]]; then export "WINE$name=${!name}"; fi
done
export WINEQT_PLUGIN_PATH="Z:$qt/plugins"
# Qt on Windows sends test and log output to the debugger unless a console is attached, which
# Wine's pipes are not.
export WINEQT_FORCE_STDERR_LOGGING=1
# The offscreen platform on Windows reads fonts from a folder only; the tests use the same
# DejaVu fonts as on Linux.
export WINEQT_QPA_FONTDIR=${WINEQT_QPA_FONTDIR:-Z:/usr/share/fonts/truetype/dejavu}

gxx=x86_64-w64-mingw32-g++-posix
runtime=()
for dll in libstdc++-6.dll libwinpthread-1.dll; do
  runtime+=("Z:$(dirname "$($gxx -print-file-name=$dll)")")
done
WINEPATH="Z:$qt/bin;$(IFS=';'; echo "${runtime[*]}")"
export WINEPATH

exec wine "$@"
