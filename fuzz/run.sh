#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) into build-fuzz/, writes their seeds with the
# tests' transfer builder, and runs each target for a bounded time. Any
# finding fails the run.
#   FUZZ_SECONDS  time per target (default 60)
#   KDV520_JOBS   build jobs at once (default: one per processor)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$top/build-fuzz"
seconds="${FUZZ_SECONDS:-60}"

targets=()
for source in "$top"/fuzz/*_fuzz.cpp; do
  name="$(basename "$source" .cpp)"
  targets+=("${name%_fuzz}")
done

cmake -S "$top" -B "$build" -DCMAKE_CXX_COMPILER="${CXX_FUZZ:-clang++}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKDV520_FUZZ=ON -DKDV520_TESTS=OFF >/dev/null
cmake --build "$build" -j"${KDV520_JOBS:-$(nproc)}" --target make_seeds "${targets[@]/%/_fuzz}"
"$build/fuzz/make_seeds" "$build/seeds"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus" "$build/seeds/$target"
  echo "fuzzing $target for ${seconds}s"
  # A length taken unchecked from the input would ask for far more than 64 MB.
  (cd "$build" && "./fuzz/${target}_fuzz" -max_total_time="$seconds" -malloc_limit_mb=64 -max_len=12000 \
     -print_final_stats=1 "$corpus" "$build/seeds/$target" 2>"$build/$target.log") || {
    tail -60 "$build/$target.log"
    echo "fuzzing $target found a fault" >&2
    exit 1
  }
  tail -12 "$build/$target.log" | grep -E "stat::number_of_executed_units|Done" || true
done
