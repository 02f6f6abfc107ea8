#!/usr/bin/env bash
# Builds an optimised tree and runs every benchmark of bench/ (or those named as arguments).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/setup.sh
build=build/bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSUITE_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"
if [ $# -gt 0 ]; then
    names=("$@")
else
    mapfile -t names < <(find "$build/bench" -maxdepth 1 -type f -name '*Bench' -printf '%f\n' | sort)
fi
for name in "${names[@]}"; do
    echo "== $name"
    "$build/bench/$name" --benchmark_min_time=0.2
done
