#!/usr/bin/env bash
# Runs a command with a private Firebird server of this machine on the loopback, named in the
# environment the way the test fixtures read it (tests/support/TestServer.h): the Windows test
# programs under Wine then keep their databases on this side, opened by that server, and reach
# them as a clerk's workstation reaches an office server. The server stops when the command ends.
#
# usage: with-test-server.sh COMMAND [ARGUMENT...]
set -euo pipefail

[ $# -ge 1 ] || { echo "uso: $0 COMANDO [ARGUMENTO...]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/korva/wine64}
export WINEDEBUG=-all

folder=$(mktemp -d /tmp/korva-test-server-XXXXXX)
cleanup() {
  bash "$here/firebird-server.sh" stop "$folder/server"
  rm -rf "$folder"
}
trap cleanup EXIT

KORVA_TEST_SERVER=$(bash "$here/firebird-server.sh" start "$folder/server")
mkdir "$folder/shared"
export KORVA_TEST_SERVER
export KORVA_TEST_SERVER_FOLDER="$folder/shared"
# The same folder as the Windows programs see it through Wine's drive of the root.
KORVA_TEST_SHARED_FOLDER=$(winepath -w "$folder/shared")
export KORVA_TEST_SHARED_FOLDER
echo "with-test-server: Firebird on $KORVA_TEST_SERVER, files in $KORVA_TEST_SERVER_FOLDER ($KORVA_TEST_SHARED_FOLDER)" >&2

status=0
"$@" || status=$?
exit "$status"
