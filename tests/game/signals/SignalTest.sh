#!/usr/bin/env bash
# SignalTest.sh <game folder> <signal_driver> <scratch>: each program of the game folder, and the
# driver with its question open, runs headless in real time in a copy of the folder with a
# profile of its own; once it waits for the person, a signal is sent. Within a second it must have
# closed (its options written to its profile) and be gone, with exit code 0 and the battle files
# as they were. CLOSE_LIMIT_MS widens the second for the close and EXIT_LIMIT_MS for the
# process's end: a sanitizer build does every step several times slower, and its checks at exit
# take a second of their own on a busy machine.
set -euo pipefail
game=$1
driver=$2
scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch"
LIMIT_MS=${CLOSE_LIMIT_MS:-1000}
EXIT_LIMIT_MS=${EXIT_LIMIT_MS:-$LIMIT_MS}

pid=
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
}
trap cleanup EXIT
fail() {
    echo "FAILED ($case): $*" >&2
    [ -f "$folder/run.err" ] && tail -n 20 "$folder/run.err" >&2
    exit 1
}

# The process's CPU time, or nothing once it is gone.
cpu_time() {
    local stat
    # The process may end between any two reads of its file.
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
    printf '%s\n' "${stat##*) }" | awk '{print $12 + $13, $1}'
}

# Waits until the program sleeps without using the processor: it waits for the person.
wait_idle() {
    local before now
    before=$(cpu_time "$pid")
    for _ in $(seq 600); do
        sleep 0.25
        kill -0 "$pid" 2>/dev/null || fail "the program ended by itself"
        now=$(cpu_time "$pid")
        if [ "$now" = "$before" ] && [ "${now#* }" = S ]; then
            return 0
        fi
        before=$now
    done
    fail "the program never came to rest"
}

wait_file() {
    for _ in $(seq 600); do
        [ -e "$1" ] && return 0
        kill -0 "$pid" 2>/dev/null || fail "the program ended before $1"
        sleep 0.1
    done
    fail "no $1"
}

# run CASE SIGNAL READY PROGRAM ARGS...: READY is "idle" or a file the program writes.
run() {
    case=$1
    local signal=$2 ready=$3
    shift 3
    folder="$scratch/$case"
    mkdir -p "$folder/profile"
    cp -R "$game/." "$folder/"
    (cd "$folder" && exec env SUITE_HEADLESS=1 SUITE_REAL_TIME=1 \
        SUITE_PROFILE_DIR="$folder/profile" "$@" >run.out 2>run.err) &
    pid=$!
    if [ "$ready" = idle ]; then
        wait_idle
    else
        wait_file "$folder/$ready"
    fi
    local start end status=0
    start=$(date +%s%N)
    kill "-$signal" "$pid"
    wait "$pid" || status=$?
    end=$(date +%s%N)
    pid=
    local took=$(((end - start) / 1000000))
    signalled=$((start / 1000000))
    echo "$case: SIG$signal ended it in $took ms with $status"
    [ "$status" -eq 0 ] || fail "SIG$signal gave exit code $status"
    [ "$took" -le "$EXIT_LIMIT_MS" ] || fail "SIG$signal took $took ms"
}

# The options a program writes when its window goes, within the second after the signal.
options_written() {
    # The profile is named after the program file that ran (the game or the driver).
    local profile
    profile=$(grep -l '^beep=' "$folder"/profile/Ostrevane/*.ini 2>/dev/null | head -n 1)
    [ -n "$profile" ] || fail "no options written"
    local written
    written=$(stat -c %.3Y "$profile" | tr -d .)
    echo "$case: the options were written $((written - signalled)) ms after the signal"
    [ $((written - signalled)) -le "$LIMIT_MS" ] || fail "the options came too late"
}

# The battle and scenario files as the folder had them, and no file left half-written.
files_untouched() {
    for file in "$game"/*.scn; do
        cmp -s "$file" "$folder/$(basename "$file")" || fail "$(basename "$file") changed"
    done
    ! ls "$folder" | grep -E '\.(btl|tmp)$|~$' >/dev/null || fail "a file was written"
}

run question TERM driver-ready "$driver" tarrow.scn
options_written
files_untouched
run game INT idle ./vondra tarrow.scn
options_written
files_untouched
run scenario-editor HUP idle ./scenedit
options_written
run campaign-editor TERM idle ./campedit
echo "every program ended on its signal"
