#!/usr/bin/env bash
# `korva gerar` on the demo data, once by the Linux build on a local installation and once by the
# Windows build under Wine on a server installation (the test server of KORVA_TEST_SERVER, reached
# over the loopback as an office server): the REM files, the validation log, the report and the
# exit status must come out the same.
#
# usage: compare-gerar.sh LINUX_KORVA WINDOWS_KORVA_EXE
# environment: KORVA_TEST_SERVER and KORVA_TEST_SERVER_FOLDER as the test fixtures read them,
# WINEPREFIX.
set -euo pipefail

[ $# -eq 2 ] || { echo "uso: $0 LINUX_KORVA WINDOWS_KORVA_EXE" >&2; exit 2; }
linux_korva=$1
windows_korva=$2
repo=$(cd "$(dirname "$0")/../.." && pwd)
: "${KORVA_TEST_SERVER:?}" "${KORVA_TEST_SERVER_FOLDER:?}"
export WINEDEBUG=-all

work=$(mktemp -d "$KORVA_TEST_SERVER_FOLDER/compare-gerar-XXXXXX")
trap 'rm -rf "$work"' EXIT
for side in linux windows; do
  mkdir -p "$work/$side/ARQ2015" "$work/$side/TABDEF" "$work/$side/out"
  cp "$repo/db/AM_RECEITAS_2015.xml" "$work/$side/TABDEF/"
done
# The folder as the Windows program sees it.
windows_dir="$(winepath -w "$work/windows")\\"
# One database made by the embedded engine before the server sees either copy.
FIREBIRD_LOCK="$work/lock" bash "$repo/scripts/create-demo-db.sh" "$work/linux/ARQ2015/NUVEO2015.FDB" >/dev/null
cp "$work/linux/ARQ2015/NUVEO2015.FDB" "$work/windows/ARQ2015/"
rm -rf "$work/lock"

printf '[NUVEO]\r\nAno=2015\r\nServidor=\r\nCaminho_Base_Dados=%s/\r\n' "$work/linux" >"$work/linux/NUVEO.INI"
printf '[NUVEO]\r\nAno=2015\r\nServidor=%s\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%s/\r\nDiretorio_Servidor=%s\r\n' \
  "$KORVA_TEST_SERVER" "$work/windows" "$windows_dir" >"$work/windows/NUVEO.INI"

set +e
KORVA_DIR="$work/linux" "$linux_korva" gerar --entidade 1 --mes 01 --pasta "$work/linux/out" \
  >"$work/linux.out" 2>"$work/linux.err"
linux_status=$?
KORVA_DIR="$windows_dir" wine "$windows_korva" gerar --entidade 1 --mes 01 --pasta "${windows_dir}out" \
  >"$work/windows.out" 2>"$work/windows.err"
windows_status=$?
set -e

failures=0
differ() { echo "compare-gerar: $*" >&2; failures=$((failures + 1)); }

[ "$linux_status" = "$windows_status" ] ||
  differ "exit status $windows_status on Windows, $linux_status on Linux: $(cat "$work/windows.err")"
[ "$linux_status" -le 1 ] || differ "the Linux run failed ($linux_status): $(cat "$work/linux.err")"
if ! diff -r "$work/linux/out" "$work/windows/out" >"$work/out.diff"; then
  differ "the REM files differ: $(head -c 2000 "$work/out.diff")"
fi
[ -n "$(ls "$work/linux/out")" ] || differ "the Linux run wrote no REM file"
# The log stamps each message with the time of the run.
stamps() { sed -E 's/ (DATA|HORA)="[^"]*"//g' "$1"; }
if ! diff <(stamps "$work/linux/LOG_ERROS.XML") <(stamps "$work/windows/LOG_ERROS.XML") >"$work/log.diff"; then
  differ "LOG_ERROS.XML differs: $(head -c 2000 "$work/log.diff")"
fi
# The report as the user reads it; a Windows console ends its lines with CR LF.
if ! diff "$work/linux.out" <(tr -d '\r' <"$work/windows.out") >"$work/report.diff"; then
  differ "the report differs: $(head -c 2000 "$work/report.diff")"
fi

if [ "$failures" -gt 0 ]; then
  echo "compare-gerar: FAILED ($failures differences)" >&2
  exit 1
fi
echo "compare-gerar: the Windows build under Wine gave the Linux build's $(ls "$work/linux/out" | wc -l) REM files, log, report and exit status ($linux_status)"
