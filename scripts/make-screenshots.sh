#!/usr/bin/env bash
# Renders the desktop program's main window, the generation window after a run of the demo
# (entity 1, March), its log tab after a sort and a filter, the folder picker and the first page
# of the printed log to PNG files in
# BUILD_DIR/screenshots/, on Qt's offscreen platform, against a throw-away demo installation.
#
# usage: scripts/make-screenshots.sh BUILD_DIR
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "uso: $0 BUILD_DIR" >&2
  exit 2
fi

repo=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "$1" && pwd)
program="$build_dir/bin/korva_screenshots"
if [ ! -x "$program" ]; then
  echo "make-screenshots: programa não encontrado: $program (compile antes com: make build)" >&2
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/korva-demo.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/ARQ2015" "$work/TABDEF" "$work/out"
# The suite reads its INI with Windows line ends.
printf '[NUVEO]\r\nAno=2015\r\nServidor=\r\nCaminho_Base_Dados=%s/\r\n' "$work" > "$work/NUVEO.INI"
"$repo/scripts/create-demo-db.sh" "$work/ARQ2015/NUVEO2015.FDB"
cp "$repo/db/AM_RECEITAS_2015.xml" "$work/TABDEF/AM_RECEITAS_2015.xml"

KORVA_DIR="$work" QT_QPA_PLATFORM=offscreen "$program" "$build_dir/screenshots"
