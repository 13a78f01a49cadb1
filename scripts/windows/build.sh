#!/usr/bin/env bash
# Cross-builds the programs (and, with --tests, the test programs) for 64-bit Windows into
# build-windows/, against the Qt for MinGW that qt-mingw.sh provides.
set -euo pipefail
cd "$(dirname "$0")/../.."

targets=(korva KORVA2015)
tests=OFF
if [ "${1:-}" = "--tests" ]; then
  tests=ON
  targets=(all)
fi

qt=$(bash scripts/windows/qt-mingw.sh)
export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER-ccache}
export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER-ccache}
command -v "$CMAKE_CXX_COMPILER_LAUNCHER" >/dev/null || unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER

cmake -S . -B build-windows -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$qt" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/scripts/windows/wine-exec.sh;$qt" \
  -DKORVA_BUILD_TESTS="$tests" >/dev/null
nice -n 10 cmake --build build-windows --target "${targets[@]}"
