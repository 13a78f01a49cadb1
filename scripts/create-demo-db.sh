#!/usr/bin/env bash
# Creates an accounting database at TARGET (a path ending in .FDB that must not exist yet),
# owned by the suite's fixed user, with db/schema.sql and db/demo-data.sql loaded.
# Uses the embedded engine: the caller needs write access to the folder and to
# Firebird's lock folder (/tmp/firebird by default).
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "uso: $0 ARQUIVO.FDB" >&2
  exit 2
fi

target=$1
repo=$(cd "$(dirname "$0")/.." && pwd)
isql=${ISQL:-isql-fb}
user=NUVEOBD8
password=vdkx

if ! command -v "$isql" >/dev/null 2>&1; then
  echo "create-demo-db: $isql não encontrado (pacote firebird3.0-utils)" >&2
  exit 1
fi
if [ -e "$target" ]; then
  echo "create-demo-db: $target já existe" >&2
  exit 1
fi
case "$target" in
  *\'*) echo "create-demo-db: caminho com aspas simples não é aceito: $target" >&2; exit 1 ;;
esac

mkdir -p "$(dirname "$target")"
created=0
cleanup() {
  if [ "$created" -eq 0 ]; then rm -f "$target"; fi
}
trap cleanup EXIT

# isql reports SQL errors on stderr but may still exit 0; treat any output there as failure.
run_isql() {
  local errors
  errors=$("$isql" -q -bail "$@" 2>&1 >/dev/null) || { echo "$errors" >&2; return 1; }
  if [ -n "$errors" ]; then echo "$errors" >&2; return 1; fi
}

echo "CREATE DATABASE '$target' USER '$user' PASSWORD '$password' DEFAULT CHARACTER SET WIN1252;" \
  | run_isql
run_isql -ch UTF8 -user "$user" -password "$password" "$target" -i "$repo/db/schema.sql"
run_isql -ch UTF8 -user "$user" -password "$password" "$target" -i "$repo/db/demo-data.sql"
created=1
