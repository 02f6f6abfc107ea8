#!/usr/bin/env bash
# Installs what is missing, builds a program and the game folder under build/play, and starts the
# program there: scripts/play.sh [program] [arguments...]. The program is the game unless the
# first word names another (scenedit, campedit, mapview); the game starts on the demo battle
# "tarrow.scn" when no file is given.
#   scripts/play.sh [vondra] [scenario.scn]   starts a new battle from the scenario
#   scripts/play.sh [vondra] -o battle.btl    goes on with a saved battle
# Without -o the game reads any file as a scenario to start, a saved battle too (and asks again
# who plays each side); -o, or File > Open in the game, opens a saved battle as it was left.
# scripts/play.sh --help prints these lines.
set -euo pipefail
if [ "${1:-}" = --help ]; then
    sed -n '2,/^set /{/^#/s/^# \{0,1\}//p}' "${BASH_SOURCE[0]}"
    exit 0
fi
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/setup.sh

program=vondra
case "${1:-}" in
    vondra | scenedit | campedit | mapview)
        program=$1
        shift
        ;;
esac
if [ "$program" = vondra ] && [ $# -eq 0 ]; then
    set -- tarrow.scn
fi

jobs=$(nproc 2>/dev/null || echo 2)
build=build/play
started=$SECONDS
# What the script is doing, with the minutes and seconds since it started: the first build
# compiles every library the program needs and takes minutes.
say() {
    local spent=$((SECONDS - started))
    printf '== play.sh [%d:%02d] %s\n' $((spent / 60)) $((spent % 60)) "$*"
}
# A compiler cache, where one is installed, makes later builds after a pull cheap.
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Ninja compiles a library's files without waiting for the libraries below it, which keeps every
# core busy on a first build; a folder keeps the generator it was made with.
generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then
    generator=(-G Ninja)
fi
# The player's build is the optimised one the benchmarks measure (-O3: the map redraws twice as
# fast as at -O2), with debug information for a backtrace, compiled in batches of files.
say "Configuring $build (optimised, with debug information)"
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O3 -DNDEBUG -g" -DSUITE_UNITY=ON \
    -DSUITE_TESTS=OFF -DSUITE_BENCH=OFF "${launcher[@]}" >/dev/null
# The editors recognise their game by its program in the folder: put it there when it can be
# built.
if [ "$program" != vondra ]; then
    say "Building the game beside $program ($jobs jobs)"
    cmake --build "$build" -j "$jobs" --target vondra_folder >/dev/null 2>&1 || true
fi
# The program's folder target draws the pictures too; one build of both lets the asset generator
# run while the program's own libraries compile.
say "Building $program and the asset generator, and drawing the game folder's pictures ($jobs jobs)"
if ! cmake --build "$build" -j "$jobs" --target "${program}_folder"; then
    echo "No program named $program can be built yet" >&2
    exit 1
fi

say "Starting $program in $build/data"
cd "$build/data"
exec "./$program" "$@"
