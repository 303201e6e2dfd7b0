#!/usr/bin/env bash
# Installs what is missing, builds the program and its tests with AddressSanitizer
# and UndefinedBehaviorSanitizer, and runs every test offscreen. A sanitizer
# report fails the run.
#   KDV520_JOBS  build and test jobs at once (default: one per processor)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${KDV520_JOBS:-$(nproc)}"
export KDV520_JOBS="$jobs"
"$top/scripts/install-dependencies.sh"
# The house rules first: includes run down the floors, Qt only in platform/,
# every test under its folder.
"$top/scripts/check-house.sh"

build="$top/build-tests"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DKDV520_SANITIZE=ON -DKDV520_BENCH=ON >/dev/null
cmake --build "$build" -j"$jobs"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$top/tests/lsan.supp"
ctest --test-dir "$build" --output-on-failure -j"$jobs"
# Once more under a Hungarian user locale: numbers keep their point in every
# text, sorting follows the locale, nothing depends on English system texts.
LC_ALL=hu_HU.UTF-8 LANG=hu_HU.UTF-8 ctest --test-dir "$build" --output-on-failure -j"$jobs"

if [ -x "$top/fuzz/run.sh" ]; then
  "$top/fuzz/run.sh"
fi
