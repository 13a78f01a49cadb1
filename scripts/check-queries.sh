#!/usr/bin/env bash
# Runs query texts against a fresh demo database and checks what each returns.
#
# usage: scripts/check-queries.sh QUERY_FILE...
#
# A query file (UTF-8) holds blocks; each block starts with a header line
#   --@ NAME EXPECTATION
# followed by the query text exactly as the program sends it (any number of lines,
# no terminating semicolon). EXPECTATION is one of:
#   entity1  at least one row whose EMPRESA column is 1
#   rows     at least one row
#   empty    no row at all
#   ok       the statement only has to run
# Each query is sent through a WIN1252 connection, as the program sends it.
set -euo pipefail

if [ $# -lt 1 ]; then
  sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi

scripts=$(cd "$(dirname "$0")" && pwd)
isql=${ISQL:-isql-fb}
work=$(mktemp -d /tmp/korva-check.XXXXXX)
trap 'rm -rf "$work"' EXIT

db="$work/NUVEO2015.FDB"
"$scripts/create-demo-db.sh" "$db"

failures=0
checked=0

check_block() {
  local name=$1 expectation=$2 text=$3
  local sql="$work/query.sql" out="$work/out.txt" err="$work/err.txt"
  {
    printf 'SET LIST ON;\nSET COUNT ON;\n'
    printf '%s\n;\n' "$text"
  } | iconv -f UTF-8 -t WINDOWS-1252 > "$sql"

  local status=OK rows=- entity1=-
  if ! "$isql" -q -ch WIN1252 -user NUVEOBD8 -password vdkx "$db" -i "$sql" >"$out" 2>"$err" || [ -s "$err" ]; then
    status=FAIL
  else
    rows=$(sed -n 's/^Records affected: \([0-9]*\).*/\1/p' "$out" | tail -n 1)
    rows=${rows:-0}
    entity1=$(grep -c -E '^EMPRESA +1 *$' "$out" || true)
    case "$expectation" in
      entity1) [ "$entity1" -gt 0 ] || status=FAIL ;;
      rows) [ "$rows" -gt 0 ] || status=FAIL ;;
      empty) [ "$rows" -eq 0 ] || status=FAIL ;;
      ok) ;;
      *) status=FAIL; echo "expectativa desconhecida: $expectation" >"$err" ;;
    esac
  fi
  checked=$((checked + 1))
  printf '%-4s %-36s %-8s linhas=%-5s empresa1=%s\n' "$status" "$name" "$expectation" "$rows" "$entity1"
  if [ "$status" = FAIL ]; then
    failures=$((failures + 1))
    sed 's/^/      /' "$err"
  fi
}

for file in "$@"; do
  echo "== $file"
  name='' expectation='' text=''
  while IFS= read -r line || [ -n "$line" ]; do
    if [[ $line == '--@ '* ]]; then
      if [ -n "$name" ]; then check_block "$name" "$expectation" "$text"; fi
      read -r _ name expectation <<<"$line"
      text=''
    elif [ -n "$name" ]; then
      if [ -z "$text" ]; then text=$line; else text+=$'\n'"$line"; fi
    fi
  done < "$file"
  if [ -n "$name" ]; then check_block "$name" "$expectation" "$text"; fi
done

echo "$checked consultas, $failures com falha"
[ "$failures" -eq 0 ]
