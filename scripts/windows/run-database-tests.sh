#!/usr/bin/env bash
# The Windows build's database tests under Wine, against a private Firebird server of this
# machine on the loopback (with-test-server.sh), through the fbclient.dll built from Debian's
# source (fbclient.sh) beside the test programs: the test programs labelled "server" (their
# fixtures build their databases through such a server), and korva.exe gerar on the demo compared
# with the Linux build (compare-gerar.sh).
# Arguments go to ctest. Run by run-tests.sh, on its display and Wine server.
set -euo pipefail
cd "$(dirname "$0")/../.."

cp "$(bash scripts/windows/fbclient.sh)" build-windows/bin/fbclient.dll

# The Linux program that the Windows one is compared with.
export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER-ccache}
command -v "$CMAKE_CXX_COMPILER_LAUNCHER" >/dev/null || unset CMAKE_CXX_COMPILER_LAUNCHER
cmake -S . -B build -G Ninja >/dev/null
nice -n 10 cmake --build build --target korva >/dev/null

status=0
bash scripts/windows/with-test-server.sh bash -c '
  status=0
  (cd build-windows && ctest --output-on-failure --no-tests=error --timeout 600 -j2 -L server "$@") || status=$?
  bash scripts/windows/compare-gerar.sh build/bin/korva build-windows/bin/korva.exe || status=$?
  exit "$status"' run-database-tests "$@" || status=$?
exit "$status"
