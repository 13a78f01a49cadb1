#!/usr/bin/env bash
# Installs the setup program silently under Wine into a folder that already holds the suite's
# NUVEO.INI, checks the program folder and the Start menu entry, then uninstalls silently and
# checks that only the installed files went. Usage: test-setup.sh KORVA2015-setup.exe
set -euo pipefail
setup=$(realpath "$1")

export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/korva/wine64}
export WINEDEBUG=-all
drive_c="$WINEPREFIX/drive_c"
folder="korva-setup-test-$$"
target="$drive_c/$folder"
menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/KORVA2015"
trap 'rm -rf "$target"' EXIT

fail() { echo "test-setup: $*" >&2; exit 1; }

mkdir -p "$target"
printf '[NUVEO]\r\nAno=2015\r\n' >"$target/NUVEO.INI"

wine "$setup" /S "/D=C:\\$folder"
for file in KORVA2015.exe korva.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6PrintSupport.dll \
            libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll platforms/qwindows.dll \
            translations/qtbase_pt_BR.qm uninstall.exe; do
  [ -f "$target/$file" ] || fail "$file was not installed in C:\\$folder"
done
[ -f "$menu/KORVA2015.lnk" ] || fail "no Start menu entry KORVA2015.lnk"
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\KORVA2015' >/dev/null 2>&1 \
  || fail "no uninstall entry in the registry"

# The uninstaller copies itself away and returns at once: wait for the folder to settle.
wine "C:\\$folder\\uninstall.exe" /S
for _ in $(seq 120); do
  left=$(cd "$target" && find . -mindepth 1 | sort | tr '\n' ' ')
  [ "$left" = "./NUVEO.INI " ] && [ ! -e "$menu" ] && break
  sleep 0.5
done
[ "$left" = "./NUVEO.INI " ] || fail "after uninstalling, C:\\$folder holds: $left (only NUVEO.INI should stay)"
[ ! -e "$menu" ] || fail "the Start menu entry stayed after uninstalling"
sleep 1
! wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\KORVA2015' >/dev/null 2>&1 \
  || fail "the uninstall entry stayed in the registry"
echo "test-setup: silent install into C:\\$folder and uninstall: fine"
