#!/usr/bin/env bash
# A picture of the Windows main window as a clerk sees it: KORVA2015.exe of the program folder
# that `make windows` lays out, run under Wine on an X display with a window manager, against
# the demo data on a private loopback Firebird server (a server installation in NUVEO.INI) with
# the fbclient.dll that fbclient.sh builds.
#
# usage: scripts/windows/screenshot.sh [OUT.png]   (default docs/screenshots/main-window-windows.png)
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
here="$repo/scripts/windows"
program="$repo/build-windows/package/KORVA2015/KORVA2015.exe"
export WINEDEBUG=-all

# Inside with-test-server.sh: the demo installation on the server, the program and the picture.
if [ "${1:-}" = "--inside" ]; then
  out=$2
  fbclient=$(bash "$here/fbclient.sh")
  work=$(mktemp -d "$KORVA_TEST_SERVER_FOLDER/screenshot-XXXXXX")
  app=""
  trap 'if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
  mkdir -p "$work/ARQ2015" "$work/TABDEF"
  cp "$repo/db/AM_RECEITAS_2015.xml" "$work/TABDEF/"
  FIREBIRD_LOCK="$work/lock" bash "$repo/scripts/create-demo-db.sh" "$work/ARQ2015/NUVEO2015.FDB" >/dev/null
  rm -rf "$work/lock"
  windows_dir="$(winepath -w "$work")\\"
  printf '[NUVEO]\r\nAno=2015\r\nServidor=%s\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%s/\r\nDiretorio_Servidor=%s\r\nDLL=%s\r\n' \
    "$KORVA_TEST_SERVER" "$work" "$windows_dir" "$(winepath -w "$fbclient")" >"$work/NUVEO.INI"

  KORVA_DIR="$windows_dir" wine "$program" >"$work/program.log" 2>&1 &
  app=$!
  # The main window is up once its caption is on the display; its first query takes a moment more.
  shown() { [[ $(xwininfo -root -tree 2>/dev/null) == *'"NUVEO 8.0 - '* ]]; }
  for _ in $(seq 120); do
    shown && break
    sleep 0.5
  done
  if ! shown; then
    echo "screenshot: the main window did not appear; the program said: $(cat "$work/program.log")" >&2
    exit 1
  fi
  sleep 5
  mkdir -p "$(dirname "$out")"
  # The whole screen, cut to the window and its frame (the bare desktop around it is one colour).
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmcrop 2>/dev/null | pnmtopng >"$out"
  echo "screenshot: $out"
  exit 0
fi

out=$(realpath -m "${1:-$repo/docs/screenshots/main-window-windows.png}")
[ -f "$program" ] || { echo "screenshot: no $program (run make windows first)" >&2; exit 1; }
missing=()
for p in openbox x11-apps x11-utils netpbm; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A Wine prefix of its own, first started on this display: a prefix whose Wine server came up
# without a display (or on another one) shows no windows here.
export WINEPREFIX="${XDG_CACHE_HOME:-$HOME/.cache}/korva/wine64-screenshot"
mkdir -p "$WINEPREFIX"
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
wm=""
cleanup() {
  wineserver -k 2>/dev/null || true
  for pid in $wm $xvfb; do kill "$pid" 2>/dev/null || true; done
  rm -f "$display_file"
}
trap cleanup EXIT
for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$display_file")
openbox >/dev/null 2>&1 &
wm=$!
wine wineboot --init >/dev/null 2>&1

bash "$here/with-test-server.sh" bash "$0" --inside "$out"
