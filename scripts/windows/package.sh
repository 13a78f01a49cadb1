#!/usr/bin/env bash
# Lays out the program folder of the Windows build (both programs, the Qt and MinGW runtime DLLs
# they import, the platform and style plugins, Qt's Portuguese texts), stripped, and packs it as
# dist/KORVA2015-win64.zip and the setup program dist/KORVA2015-setup.exe.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

qt=$(bash scripts/windows/qt-mingw.sh)
bin=build-windows/bin
stage=build-windows/package/KORVA2015
version=$(sed -n 's/^KORVA_VERSION:STRING=//p' build-windows/CMakeCache.txt)

rm -rf "$stage" && mkdir -p "$stage/platforms" "$stage/styles" "$stage/translations" dist
cp "$bin/KORVA2015.exe" "$bin/korva.exe" "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
# The native look of buttons and lists; without it Qt falls back to its own style.
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
for qm in "$qt/translations/qtbase_pt_BR.qm" /usr/share/qt6/translations/qtbase_pt_BR.qm; do
  if [ -f "$qm" ]; then cp "$qm" "$stage/translations/"; break; fi
done
[ -f "$stage/translations/qtbase_pt_BR.qm" ] || { echo "package: no qtbase_pt_BR.qm" >&2; exit 1; }

# Where the DLLs that the programs and plugins import come from: Qt, then the compiler's runtime.
gxx=x86_64-w64-mingw32-g++-posix
search=("$qt/bin"
        "$(dirname "$($gxx -print-file-name=libstdc++-6.dll)")"
        "$(dirname "$($gxx -print-file-name=libwinpthread-1.dll)")")
# DLLs that every 64-bit Windows has; anything else must be in the program folder.
is_system_dll() {
  case "${1,,}" in
    api-ms-win-*|advapi32.dll|authz.dll|comdlg32.dll|d3d9.dll|d3d11.dll|dwmapi.dll|dxgi.dll|\
    gdi32.dll|imm32.dll|kernel32.dll|mpr.dll|msvcrt.dll|netapi32.dll|ole32.dll|oleaut32.dll|\
    shcore.dll|shell32.dll|shlwapi.dll|user32.dll|userenv.dll|uxtheme.dll|version.dll|winmm.dll|\
    winspool.drv|ws2_32.dll|wtsapi32.dll) return 0 ;;
  esac
  return 1
}
imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }

# Copies every imported DLL that is not a system one, until the folder imports nothing missing.
copied=1
while [ "$copied" = 1 ]; do
  copied=0
  while IFS= read -r dll; do
    is_system_dll "$dll" && continue
    [ -n "$(find "$stage" -maxdepth 1 -iname "$dll" -print -quit)" ] && continue
    found=""
    for dir in "${search[@]}"; do
      if [ -f "$dir/$dll" ]; then found="$dir/$dll"; break; fi
    done
    if [ -z "$found" ]; then
      echo "package: $dll is imported but neither in the program folder nor a Windows system DLL" >&2
      exit 1
    fi
    cp "$found" "$stage/"
    copied=1
  done < <(find "$stage" \( -iname '*.exe' -o -iname '*.dll' \) -print0 | xargs -0 -n1 bash -c "$(declare -f imports); imports \"\$0\"" | sort -u)
done

find "$stage" \( -iname '*.exe' -o -iname '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

rm -f dist/KORVA2015-win64.zip
(cd "$(dirname "$stage")" && zip -qr -9 "$root/dist/KORVA2015-win64.zip" KORVA2015)

# The installer's two file lists, written from the folder itself so they cannot drift apart.
lists=build-windows/package
: >"$lists/install.nsh"
: >"$lists/remove.nsh"
while IFS= read -r file; do
  rel=${file#"$stage"/}
  win=${rel//\//\\}
  sub=$(dirname "$rel")
  if [ "$sub" = "." ]; then out='$INSTDIR'; else out="\$INSTDIR\\${sub//\//\\}"; fi
  printf 'SetOutPath "%s"\nFile "%s"\n' "$out" "$root/$file" >>"$lists/install.nsh"
  printf 'Delete "$INSTDIR\\%s"\n' "$win" >>"$lists/remove.nsh"
done < <(find "$stage" -type f | sort)
printf 'SetOutPath "$INSTDIR"\n' >>"$lists/install.nsh"

makensis -V2 -DOUT_FILE="$root/dist/KORVA2015-setup.exe" -DVERSION="$version" \
  -DINSTALL_LIST="$root/$lists/install.nsh" -DREMOVE_LIST="$root/$lists/remove.nsh" \
  scripts/windows/installer.nsi
ls -l dist/KORVA2015-win64.zip dist/KORVA2015-setup.exe
