#!/usr/bin/env bash
# Builds the fuzz tree with clang (libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs one target, or every target of fuzz/ in turn, for SECONDS each (600 unless given).
#   scripts/fuzz.sh TARGET|all [SECONDS]
# FUZZ_JOBS sets the workers (all cores unless given). Each target starts from its seeds in
# fuzz/corpus/<target>/; what it finds goes to build/fuzz/corpus/<target>/, and a crash leaves
# its input in build/fuzz/crashes/. Small inputs that add coverage may be copied into the seeds.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/setup.sh
suite_packages=(clang libclang-rt-14-dev)
suite_install

if [ $# -lt 1 ]; then
    echo "usage: scripts/fuzz.sh TARGET|all [SECONDS]" >&2
    exit 2
fi
target=$1
seconds=${2:-600}
jobs=${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}
build=build/fuzz

if [ "$target" = all ]; then
    mapfile -t names < <(find fuzz -maxdepth 1 -name '*Fuzz.cpp' -printf '%f\n' | sed 's/\.cpp$//' | sort)
else
    if [ ! -f "fuzz/$target.cpp" ]; then
        echo "No fuzz target fuzz/$target.cpp" >&2
        exit 2
    fi
    names=("$target")
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_FUZZ=ON \
    -DSUITE_SANITIZE=ON -DSUITE_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target "${names[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/crashes"
for name in "${names[@]}"; do
    echo "== $name, $seconds s on $jobs workers"
    # Absolute paths: a target may change its working folder before the corpus is read.
    work="$PWD/$build/corpus/$name"
    seeds="$PWD/fuzz/corpus/$name"
    mkdir -p "$work" "$seeds"
    parallel=()
    if [ "$jobs" -gt 1 ]; then
        parallel=(-fork="$jobs")
    fi
    "$build/fuzz/$name" "${parallel[@]}" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$PWD/$build/crashes/$name-" "$work" "$seeds"
done
