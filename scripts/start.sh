#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it from the build tree.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-dependencies.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKDV520_TESTS=OFF >/dev/null
cmake --build "$top/build" --target kdv520 -j"$(nproc)"
exec "$top/build/kdv520" "$@"
