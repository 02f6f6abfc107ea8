#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test. The exit code is the result.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)
build=build/test

scripts/format.sh --check
scripts/check-names.sh

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DSUITE_SANITIZE=ON \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"
cmake --build "$build" -j "$jobs"

# play.sh compiles the libraries in batches of neighbouring files; names local to a file that
# clash within a batch break only that build, so its programs are compiled here too (unoptimised:
# the check is that they compile).
cmake -S . -B build/unity -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0" -DSUITE_UNITY=ON \
    -DSUITE_TESTS=OFF -DSUITE_BENCH=OFF
cmake --build build/unity -j "$jobs" --target vondra scenedit campedit

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$jobs"
