#!/usr/bin/env bash
# A private Firebird server of this machine on a free loopback port, for the Windows build's
# database tests under Wine: they reach it as a clerk's workstation reaches an office server.
#
#   firebird-server.sh start DIR   starts it with its configuration, security database (user
#                                  NUVEOBD8, who may create databases) and lock folder in DIR;
#                                  prints "127.0.0.1/PORT" once it accepts connections
#   firebird-server.sh stop DIR    stops the server started in DIR, with its process group
set -euo pipefail

usage() { echo "uso: $0 start|stop DIR" >&2; exit 2; }
[ $# -eq 2 ] || usage
action=$1
dir=$(mkdir -p "$2" && cd "$2" && pwd)

stop() {
  local pid
  pid=$(cat "$dir/server.pid" 2>/dev/null) || return 0
  rm -f "$dir/server.pid"
  kill -TERM -- "-$pid" 2>/dev/null || return 0
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL -- "-$pid" 2>/dev/null || true
}

configure() {
  printf 'RemoteServicePort = %s\nRemoteBindAddress = 127.0.0.1\nServerMode = Super\nSecurityDatabase = %s\nUdfAccess = None\n' \
    "$1" "$dir/security3.fdb" >"$dir/root/firebird.conf"
}

listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

start() {
  local binary=/usr/sbin/firebird installed security=/var/lib/firebird/3.0/system/security3.fdb
  [ -x "$binary" ] || { echo "firebird-server: $binary not found (package firebird3.0-server)" >&2; exit 1; }
  installed=$(dirname "$(dirname "$(ls /usr/lib/*/firebird/3.0/plugins/libEngine12.so 2>/dev/null | head -n 1)")")
  [ "$installed" != . ] || { echo "firebird-server: no Firebird plugins folder with libEngine12.so" >&2; exit 1; }

  # A root folder of its own: links to the installed plugins and messages; the character sets
  # module is not found through a link, so it is copied.
  rm -rf "$dir/root" "$dir/lock" && mkdir -p "$dir/root/intl" "$dir/lock"
  local entry
  for entry in "$installed"/*; do
    case "$(basename "$entry")" in
      intl) cp "$entry"/* "$dir/root/intl/" ;;
      plugins.conf) ln -s "$entry" "$dir/root/" ;;
      *.conf) ;;
      *) ln -s "$entry" "$dir/root/" ;;
    esac
  done
  cp "$security" "$dir/security3.fdb"
  chmod 600 "$dir/security3.fdb"
  printf 'security.db = %s\n{\n  RemoteAccess = false\n}\n' "$dir/security3.fdb" >"$dir/root/databases.conf"

  # The configuration comes first: without it the user would go to the packaged security database.
  export FIREBIRD="$dir/root" FIREBIRD_LOCK="$dir/lock"
  configure 0
  printf "CREATE USER NUVEOBD8 PASSWORD 'vdkx';\nGRANT CREATE DATABASE TO USER NUVEOBD8;\nCOMMIT;\n" >"$dir/user.sql"
  isql-fb -q -b -user SYSDBA -i "$dir/user.sql" "$dir/security3.fdb" >&2

  # A port that nothing answers on; another process may still take it first, so a server that
  # ends before listening is started again on another port.
  local attempt port pid
  for attempt in 1 2 3 4 5; do
    port=$((20000 + RANDOM % 30000))
    listening "$port" && continue
    configure "$port"
    setsid "$binary" >"$dir/server.log" 2>&1 </dev/null &
    pid=$!
    echo "$pid" >"$dir/server.pid"
    for _ in $(seq 300); do
      # Alive before each probe, so that an answer never comes from someone else's server.
      kill -0 "$pid" 2>/dev/null || break
      if listening "$port"; then
        echo "127.0.0.1/$port"
        return 0
      fi
      sleep 0.1
    done
    stop
  done
  echo "firebird-server: the server did not listen on a loopback port: $(cat "$dir/server.log")" >&2
  exit 1
}

case "$action" in
  start) start ;;
  stop) stop ;;
  *) usage ;;
esac
