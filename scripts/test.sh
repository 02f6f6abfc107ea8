#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs
# every test, then each benchmark once. The exit code is the result.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)
build=build/test

scripts/format.sh --check
scripts/check-names.sh

# A compiler cache, where one is installed, makes the builds after a pull cheap.
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Ninja, where it is installed, keeps every core busy on a first build. A folder keeps the
# generator it was made with, and a generator named in CMAKE_GENERATOR wins.
generator_for() {
    generator=()
    if [ -z "${CMAKE_GENERATOR:-}" ] && [ ! -f "$1/CMakeCache.txt" ] &&
        command -v ninja >/dev/null 2>&1; then
        generator=(-G Ninja)
    fi
}

generator_for "$build"
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug -DSUITE_SANITIZE=ON \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" "${launcher[@]}"
cmake --build "$build" -j "$jobs"

# play.sh compiles the libraries in batches of neighbouring files; names local to a file that
# clash within a batch break only that build, so its programs are compiled here too (unoptimised:
# the check is that they compile).
generator_for build/unity
cmake -S . -B build/unity "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0" \
    -DSUITE_UNITY=ON -DSUITE_TESTS=OFF -DSUITE_BENCH=OFF "${launcher[@]}"
cmake --build build/unity -j "$jobs" --target vondra scenedit campedit

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$jobs"

# Every benchmark runs once, one iteration of each case, so that a benchmark that no longer runs,
# or reports an error, fails here; scripts/bench.sh is the one that measures them.
log="$build/bench/last-run.txt"
for bench in "$build"/bench/*Bench; do
    echo "== ${bench##*/}"
    "$bench" --benchmark_min_time=0 2>&1 | tee "$log"
    if grep -q 'ERROR OCCURRED' "$log"; then
        echo "${bench##*/} reported an error" >&2
        exit 1
    fi
done
