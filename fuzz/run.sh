#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer), writes their seeds with the tests' transfer
# builder, and runs each target for a bounded time. Any finding fails the run.
#   FUZZ_SECONDS  time per target (default 60)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$top/build-fuzz"
seconds="${FUZZ_SECONDS:-60}"
mkdir -p "$build"

cxx="${CXX_FUZZ:-clang++}"
flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -I"$top" -I"$top/tests"
       -fno-sanitize-recover=undefined -Wall -Wextra -Werror=format)
# The measurement code and the few platform sources it needs; no toolkit.
sources=(
  "$top"/measurement/*.cpp
  "$top/platform/WString.cpp" "$top/platform/WCodePage.cpp" "$top/platform/WFilePath.cpp"
  "$top/platform/WAtomicFile.cpp"
  "$top/fuzz/FuzzStubs.cpp"
)

"$cxx" "${flags[@]}" -o "$build/make_seeds" "$top/fuzz/make_seeds.cpp" "$top/tests/support/TransferBuilder.cpp"
"$build/make_seeds" "$build/seeds"

for target in transfer result_file; do
  "$cxx" "${flags[@]}" -fsanitize=fuzzer,address,undefined -o "$build/${target}_fuzz" \
    "$top/fuzz/${target}_fuzz.cpp" "${sources[@]}"
done

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
for target in transfer result_file; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  echo "fuzzing $target for ${seconds}s"
  # A length taken unchecked from the input would ask for far more than 64 MB.
  (cd "$build" && "./${target}_fuzz" -max_total_time="$seconds" -malloc_limit_mb=64 -max_len=12000 \
     -print_final_stats=1 "$corpus" "$build/seeds/$target" 2>"$build/$target.log") || {
    tail -60 "$build/$target.log"
    echo "fuzzing $target found a fault" >&2
    exit 1
  }
  tail -12 "$build/$target.log" | grep -E "stat::number_of_executed_units|Done" || true
done
