#!/usr/bin/env bash
# Sets up demo/ at the repository root as a local installation of the suite and
# runs the command-line program against it.
#
# usage: scripts/make-demo.sh BUILD_DIR
#
# Only what is missing is created, so an existing demo/ (and any change made to
# its database) survives a second run:
#   demo/NUVEO.INI                    installation INI (local, fiscal year 2015)
#   demo/ARQ2015/NUVEO2015.FDB        accounting database with the demo data
#   demo/TABDEF/AM_RECEITAS_2015.xml  court revenue table
#   demo/out/                         output folder for the REM files
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "uso: $0 BUILD_DIR" >&2
  exit 2
fi

repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
build_dir=$1
demo="$repo/demo"

mkdir -p "$demo/ARQ2015" "$demo/TABDEF" "$demo/out"

if [ ! -e "$demo/NUVEO.INI" ]; then
  # The suite reads its INI with Windows line ends.
  printf '[NUVEO]\r\nAno=2015\r\nServidor=\r\nCaminho_Base_Dados=%s/\r\n' "$demo" > "$demo/NUVEO.INI"
  echo "make-demo: criado demo/NUVEO.INI"
fi

if [ ! -e "$demo/ARQ2015/NUVEO2015.FDB" ]; then
  "$repo/scripts/create-demo-db.sh" "$demo/ARQ2015/NUVEO2015.FDB"
  echo "make-demo: criado demo/ARQ2015/NUVEO2015.FDB"
fi

if [ ! -e "$demo/TABDEF/AM_RECEITAS_2015.xml" ]; then
  cp "$repo/db/AM_RECEITAS_2015.xml" "$demo/TABDEF/AM_RECEITAS_2015.xml"
  echo "make-demo: criado demo/TABDEF/AM_RECEITAS_2015.xml"
fi

program="$build_dir/bin/korva"
if [ ! -x "$program" ]; then
  echo "make-demo: programa não encontrado: $program (compile antes com: make build)" >&2
  exit 1
fi

export KORVA_DIR="$demo"
"$program" info
echo
echo "make-demo: korva gerar --entidade 1 --mes 01 --pasta demo/out"
status=0
"$program" gerar --entidade 1 --mes 01 --pasta "$demo/out" || status=$?
# Exit status 1 means the run completed and its validation log holds errors: a demo result, not a failure.
if [ "$status" -gt 1 ]; then
  exit "$status"
fi
