#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
# New inputs go to <build>/corpus/<target>; the committed seeds in fuzz/corpus/<target> are only read.
# A crash stops the run; its input is kept in <build>/crashes/<target>/ to become a regression test.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${1:-build-fuzz}"
seconds="${FUZZ_SECONDS:-30}"
fuzzers=(fuzz_ret fuzz_ini fuzz_caminhodb fuzz_datapacket)

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKORVA_FUZZ=ON -DKORVA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build_dir" --target "${fuzzers[@]}"

for fuzzer in "${fuzzers[@]}"; do
  mkdir -p "$build_dir/corpus/$fuzzer" "$build_dir/crashes/$fuzzer"
  echo "fuzz: $fuzzer for ${seconds} s"
  log="$build_dir/$fuzzer.log"
  status=0
  "$build_dir/bin/$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build_dir/crashes/$fuzzer/" "$build_dir/corpus/$fuzzer" "fuzz/corpus/$fuzzer" \
    >"$log" 2>&1 || status=$?
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
  if [ "$status" -ne 0 ]; then
    grep -E '(==[0-9]+==|SUMMARY|broken:|Test unit written)' "$log" >&2 || true
    echo "fuzz: $fuzzer found a crash; the input is in $build_dir/crashes/$fuzzer/ (log: $log)" >&2
    exit 1
  fi
done
echo "fuzz: all targets ran ${seconds} s without a crash"
