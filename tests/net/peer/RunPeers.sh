#!/usr/bin/env bash
# Two net_peer programs play one battle, each in a game folder and with a profile of its own;
# the run then compares what they ended with.
#   RunPeers.sh VARIANT NET_PEER GAME_FOLDER SCENARIO WORK
# VARIANT:
#   loopback       host and caller play the whole scenario over a loopback session, and
#                  neither drops a message of the other's;
#   compare-dumps  the two dumps a loopback run left in WORK are byte-identical, and so are
#                  the dumps of each phase when the run traced them;
#   caller-killed  the caller is killed on its own turn: the host is told it left, and ends;
#   host-killed    the host is killed on the caller's turn: the caller is told the link is lost;
#   signalled      the host gets SIGTERM while both wait with the link open: within a second it
#                  has written its options (EXIT_LIMIT_MS bounds its end, for the sanitizers'
#                  checks at exit), and the caller is told the link is lost;
#   email          two players' folders A and B exchange an enciphered e-mail game, one turn
#                  each way per hand-over; one copy comes with CR LF line ends and a mail header,
#                  one reading with a wrong key opens nothing, A bids and B declines;
#   hotseat        one folder, both chairs: each player is called in turn, the file stays plain;
#   btx            the host saves its enciphered battle on the caller's turn; both start again
#                  from it: with the caller's key both have the saved battle, with another key
#                  the host cannot read it and opens nothing.
# Every wait is for a file or a process, bounded by PATIENCE seconds.
set -u

variant=$1
peer=$2
game=$3
scenario=$4
work=$5
PATIENCE=${PATIENCE:-200}

fail() {
    echo "FAIL ($variant): $*" >&2
    for who in host caller; do
        if [[ -f $work/$who/peer.log ]]; then
            echo "--- $who log" >&2
            tail -n 20 "$work/$who/peer.log" >&2
        fi
        if [[ -f $work/$who/peer-texts.txt ]]; then
            echo "--- $who texts" >&2
            cat "$work/$who/peer-texts.txt" >&2
        fi
    done
    exit 1
}

pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill -9 "$pid" 2>/dev/null
    done
}
trap cleanup EXIT
trap "exit 1" INT TERM

# A game folder: the generated game folder's data and pictures without its programs, the
# scenario, and a scratch profile beside it.
make_folder() {
    local folder=$work/$1
    mkdir -p "$folder"
    for entry in "$game"/*; do
        case $(basename "$entry") in
            vondra | scenedit | campedit | mapview) ;;
            *) cp -r "$entry" "$folder/" ;;
        esac
    done
    cp "$scenario" "$folder/"
    mkdir -p "$folder/profile"
}

# start WHO [VARIABLE=VALUE...] SCRIPT ARGS...: runs net_peer in WHO's folder, with what the
# run writes there from an earlier run removed; its pid goes to pid_WHO.
start() {
    local who=$1
    shift
    local vars=()
    while [[ $1 == *=* ]]; do
        vars+=("$1")
        shift
    done
    rm -f "$work/$who"/peer-*
    (cd "$work/$who" && exec env SUITE_HEADLESS=1 SUITE_PROFILE_DIR="$work/$who/profile" \
        "${vars[@]}" "$peer" "$@" >peer.log 2>&1) &
    pids+=($!)
    printf -v "pid_$who" '%s' $!
}

# await_file FILE [PATTERN]: until the file exists (and holds a line matching PATTERN).
await_file() {
    local file=$1 pattern=${2:-}
    local waited=0
    while :; do
        if [[ -f $file ]] && { [[ -z $pattern ]] || grep -q -- "$pattern" "$file"; }; then
            return 0
        fi
        ((waited++ > PATIENCE * 20)) && return 1
        sleep 0.05
    done
}

# finish WHO: waits for the program to end; fails unless it answered 0.
finish() {
    local who=$1 pid_name="pid_$1"
    wait "${!pid_name}"
    local code=$?
    ((code == 0)) || fail "$who exited with $code"
}

no_error_boxes() {
    local who=$1
    if grep -E '^box: [^:]*Error[^:]*:' "$work/$who/peer-texts.txt"; then
        fail "$who saw an error box"
    fi
}

if [[ $variant == compare-dumps ]]; then
    trap - EXIT
    cmp "$work/host/peer-dump.txt" "$work/caller/peer-dump.txt" || {
        diff "$work/host/peer-dump.txt" "$work/caller/peer-dump.txt" >&2
        fail "the dumps differ"
    }
    # With NET_PEER_TRACE each copy left a dump per phase: the first that differs tells where
    # the copies parted.
    for dump in "$work"/host/peer-dump-*.txt; do
        [[ -e $dump ]] || break
        other=$work/caller/$(basename "$dump")
        [[ -f $other ]] || fail "the caller has no $(basename "$dump")"
        cmp -s "$dump" "$other" || {
            diff "$dump" "$other" >&2
            fail "the dumps differ at $(basename "$dump")"
        }
    done
    echo "ok ($variant)"
    exit 0
fi

rm -rf "$work"
mkdir -p "$work"
make_folder host
make_folder caller
port=$("$peer" free-port) || fail "no free port"
for who in host caller; do
    SUITE_PROFILE_DIR="$work/$who/profile" "$peer" set-port "$port" || fail "profile of $who"
done

# start_pair HOST_VARIABLES... -- CALLER_VARIABLES... -- HOST_ARGS...: the host, and once it
# listens, the caller.
start_pair() {
    local host_vars=() caller_vars=()
    while [[ $1 != -- ]]; do
        host_vars+=("$1")
        shift
    done
    shift
    while [[ $1 != -- ]]; do
        caller_vars+=("$1")
        shift
    done
    shift
    start host "${host_vars[@]}" host "$@"
    await_file "$work/host/peer-mode.txt" || fail "the host never hosted"
    start caller "${caller_vars[@]}" caller -c
}

# mail FROM TO [mangled]: the battle file of FROM's folder becomes TO's, once as a mail program
# may deliver it: CR LF line ends and a header line before the marker.
mail() {
    if [[ ${3:-} == mangled ]]; then
        { printf 'From: a@example.org\n'; cat "$work/$1/battle.bte"; } | sed 's/$/\r/' \
            >"$work/$2/battle.bte"
    else
        cp "$work/$1/battle.bte" "$work/$2/battle.bte"
    fi
}

# hand_over WRITER READER: what the writer had after saving is what the reader has on loading.
hand_over() {
    cmp "$work/$1/peer-dump.txt" "$work/$2/peer-loaded-dump.txt" ||
        fail "$2's battle on loading is not $1's after saving"
}

# turn WHO VARIABLES... -- ARGS...: one e-mail turn of WHO, which ends with the file written.
turn() {
    local who=$1
    shift
    local vars=()
    while [[ $1 != -- ]]; do
        vars+=("$1")
        shift
    done
    shift
    start "$who" NET_PEER_ENCRYPT=1 "${vars[@]}" pbem "$@"
    finish "$who"
    no_error_boxes "$who"
    grep -q '^box: PBEM Message: Battle file is ready to be E-Mailed to your opponent$' \
        "$work/$who/peer-texts.txt" || fail "$who wrote no file to mail"
}

replayed() {
    grep -q '^box: Replay Message: End of Battle Replay$' "$work/$1/peer-texts.txt" ||
        fail "$1's replay did not end"
}

if [[ $variant == email ]]; then
    rm -rf "$work"
    mkdir -p "$work"
    make_folder A
    make_folder B
    name=$(basename "$scenario")
    # Three turns, so that the files go three times each way.
    for who in A B; do
        sed -i '3s/ [0-9]*$/ 3/' "$work/$who/$name"
    done
    turn A NET_PEER_KEY=alpha -- -e "$name"
    mail A B mangled
    turn B NET_PEER_KEY=bravo NET_PEER_REPLAY=yes -- -o -e battle.bte
    hand_over A B
    replayed B
    # B had no key yet: the file asked none on reading, the write asked B's own.
    [[ $(grep -c '^dialog: KeyDialog$' "$work/B/peer-texts.txt") == 1 ]] ||
        fail "B was not asked its key once, when writing"
    mail B A
    # A wrong key: nothing is opened, the file stays for the next try.
    start A NET_PEER_ENCRYPT=1 NET_PEER_KEY=wrong pbem -o -e battle.bte
    finish A
    grep -q '^box: File Read Error: Error reading battle file$' "$work/A/peer-texts.txt" ||
        fail "A read the file with a wrong key"
    [[ ! -f $work/A/peer-loaded-dump.txt ]] || fail "A opened a battle with a wrong key"
    # A offers to end the game at a level; B is warned and declines.
    turn A NET_PEER_KEY=alpha NET_PEER_REPLAY=yes NET_PEER_BID=1 -- -o -e battle.bte
    hand_over B A
    replayed A
    grep -q '^dialog: BidDialog$' "$work/A/peer-texts.txt" || fail "A placed no bid"
    mail A B
    turn B NET_PEER_KEY=bravo NET_PEER_REPLAY=no NET_PEER_RESPOND=decline -- -o -e battle.bte
    hand_over A B
    grep -q '^box: [^:]*: Your opponent has placed a PBEM termination bid$' \
        "$work/B/peer-texts.txt" || fail "B was not told of the bid"
    grep -q '^dialog: RespondDialog$' "$work/B/peer-texts.txt" || fail "B did not answer the bid"
    mail B A
    turn A NET_PEER_KEY=alpha NET_PEER_REPLAY=yes -- -o -e battle.bte
    hand_over B A
    replayed A
    mail A B
    turn B NET_PEER_KEY=bravo NET_PEER_REPLAY=yes -- -o -e battle.bte
    hand_over A B
    replayed B
    echo "ok ($variant)"
    exit 0
fi

if [[ $variant == hotseat ]]; then
    rm -rf "$work"
    mkdir -p "$work"
    make_folder seat
    # Both players at one screen, the computer in each chair; the encryption is on and still
    # never used for the hot seat's file.
    start seat NET_PEER_ENCRYPT=1 NET_PEER_REPLAY=yes hotseat -t "$(basename "$scenario")"
    finish seat
    no_error_boxes seat
    for side in American British; do
        grep -q "^box: Hot-Seat Play: Ready for $side player\$" "$work/seat/peer-texts.txt" ||
            fail "the $side player was never called to the chair"
    done
    grep -q '^box: Command Report: Time limit reached in scenario$' "$work/seat/peer-texts.txt" ||
        fail "the scenario never ended"
    [[ -s $work/seat/battle.btt ]] || fail "no hot-seat file"
    if grep -q PEMX "$work/seat/battle.btt"; then
        fail "the hot-seat file is enciphered"
    fi
    echo "ok ($variant)"
    exit 0
fi

if [[ $variant == btx ]]; then
    start_pair "NET_PEER_SAVE_AT=1 1 0" -- -- -h "$(basename "$scenario")"
    finish host
    finish caller
    [[ -s $work/host/battle.btx && -s $work/host/peer-saved-dump.txt ]] ||
        fail "the host saved no battle"
    cp "$work/host/peer-saved-dump.txt" "$work/saved-dump.txt"
    # The caller's key: both have the saved battle.
    start_pair NET_PEER_PLAY=0 -- NET_PEER_END_AT_ARRIVAL=1 -- -h -o battle.btx
    finish caller
    finish host
    for who in host caller; do
        cmp "$work/saved-dump.txt" "$work/$who/peer-dump.txt" ||
            fail "$who's battle is not the saved one"
        no_error_boxes "$who"
    done
    # Another key: the host reads nothing and ends at the error.
    start_pair NET_PEER_PLAY=0 -- NET_PEER_KEY=another -- -h -o battle.btx
    finish host
    finish caller
    grep -q '^box: File Read Error: Error reading battle file$' "$work/host/peer-texts.txt" ||
        fail "the host read the battle with another key"
    [[ ! -f $work/host/peer-state.txt && ! -f $work/caller/peer-state.txt ]] ||
        fail "a battle was opened with another key"
    echo "ok ($variant)"
    exit 0
fi

if [[ $variant == signalled ]]; then
    # Both wait in the network game, the connection open; SIGTERM ends the host as its close
    # would, within a second and with its options written, and the caller hears it left.
    start_pair NET_PEER_PLAY=0 -- NET_PEER_PLAY=0 -- -h "$(basename "$scenario")"
    await_file "$work/caller/peer-state.txt" || fail "the battle never reached the caller"
    sleep 0.5
    started=$(date +%s%N)
    kill -TERM "$pid_host"
    finish host
    took=$((($(date +%s%N) - started) / 1000000))
    ((took <= ${EXIT_LIMIT_MS:-1000})) || fail "the host took $took ms to end"
    grep -q '^beep=' "$work/host/profile/Ostrevane/vondra.ini" ||
        fail "the host wrote no options"
    written=$(stat -c %.3Y "$work/host/profile/Ostrevane/vondra.ini" | tr -d .)
    (((written - started / 1000000) <= 1000)) || fail "the host closed too late"
    finish caller
    grep -q '^box: .*: Connection to other players has been lost$' \
        "$work/caller/peer-texts.txt" || fail "the caller was not told that the host left"
    echo "ok ($variant: the host ended in $took ms)"
    exit 0
fi

start_pair -- -- -h "$(basename "$scenario")"

case $variant in
    loopback)
        finish host
        finish caller
        [[ -s $work/host/peer-dump.txt && -s $work/caller/peer-dump.txt ]] ||
            fail "a dump is missing"
        grep -q '^box: Command Report: Time limit reached in scenario$' \
            "$work/host/peer-texts.txt" "$work/caller/peer-texts.txt" ||
            fail "the scenario never ended"
        grep -q '^box: .*: You are the Commander for your side$' "$work/caller/peer-texts.txt" ||
            fail "the caller was never made commander"
        for who in host caller; do
            if grep -q 'Connection to other players has been lost' "$work/$who/peer-texts.txt"; then
                fail "$who lost the connection"
            fi
            no_error_boxes "$who"
            # Honest play: every battle message the other copy sent was one this copy's rules
            # could have made.
            dropped=$(grep -c "^Dropped '" "$work/$who/peer.log")
            echo "$who dropped $dropped messages"
            [[ $dropped == 0 ]] || fail "$who dropped a message of honest play"
        done
        ;;
    caller-killed)
        # The caller's own turn: side 1 to move.
        await_file "$work/caller/peer-state.txt" '^1 ' || fail "the caller never had its turn"
        kill -9 "$pid_caller"
        wait "$pid_caller" 2>/dev/null
        finish host
        grep -q "^box: .*: Player 'Caller' has left the game$" "$work/host/peer-texts.txt" ||
            fail "the host was not told that the caller left"
        no_error_boxes host
        ;;
    host-killed)
        await_file "$work/caller/peer-state.txt" '^1 ' || fail "the caller never had its turn"
        kill -9 "$pid_host"
        wait "$pid_host" 2>/dev/null
        finish caller
        grep -q '^box: .*: Connection to other players has been lost$' \
            "$work/caller/peer-texts.txt" || fail "the caller was not told that the link is lost"
        ;;
    *)
        fail "unknown variant"
        ;;
esac
echo "ok ($variant)"
