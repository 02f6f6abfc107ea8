#!/usr/bin/env bash
# InstallTest.sh <build> <scratch>: installs the build into <scratch>/prefix (a folder with a
# blank in its name, as a player's may have), checks what went where, and starts each program from
# the prefix's bin folder headless, with a scratch data folder, home and profile: the first start
# makes the player's game folder from the installed data, a later one keeps the player's own
# files, and none leaves a lock file in the profile's folder. "--help" and "--version" answer
# without a display.
set -euo pipefail
build=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
prefix="$scratch/the prefix"
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log"

for program in vondra scenedit campedit; do
    [ -x "$prefix/bin/$program" ] || fail "no launcher bin/$program"
    [ -x "$prefix/lib/vondra/$program" ] || fail "no program lib/vondra/$program"
    [ ! -e "$prefix/share/vondra/$program" ] || fail "a copy of $program among the data"
    entry="$prefix/share/applications/$program.desktop"
    # The launcher by its full path, quoted: the desktop need not have <prefix>/bin on PATH.
    grep -qxF "Exec=\"$prefix/bin/$program\" %f" "$entry" ||
        fail "the desktop entry of $program does not start $prefix/bin/$program: $(grep ^Exec "$entry")"
    grep -q "^Icon=$program$" "$entry" || fail "the desktop entry of $program names no icon"
    if command -v desktop-file-validate >/dev/null 2>&1; then
        desktop-file-validate "$entry" || fail "the desktop entry of $program is not valid"
    fi
    for size in 16 32 48 64 128 256; do
        icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$program.png"
        [ -s "$icon" ] || fail "no $size pixel icon for $program"
        # A PNG file: its signature, then the header with the picture's size.
        [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
            fail "$icon is not a PNG file"
        # Width and height, each four bytes, most significant first.
        side="0 0 $((size / 256)) $((size % 256))"
        [ "$(od -An -tu1 -j 16 -N 8 "$icon" | tr -s ' ')" = " $side $side" ] ||
            fail "$icon is not $size pixels square"
    done
done
for data in tarrow.scn main.map main.oob main.pdt sounds.dat vondra.hlp Map Media; do
    [ -e "$prefix/share/vondra/$data" ] || fail "no $data among the installed data"
done

# Asked what they are, the programs answer and end before any window: on a display backend
# without a display, the window could not even be opened.
for program in vondra scenedit campedit; do
    for question in --help --version; do
        answer=$(env -u DISPLAY -u WAYLAND_DISPLAY SUITE_BACKEND=sdl HOME="$scratch/home" \
            XDG_DATA_HOME="$scratch/xdg-asked" SUITE_PROFILE_DIR="$scratch/profile-asked" \
            timeout 60 "$prefix/bin/$program" "$question" 2>&1) ||
            fail "$program $question ended with an error: $answer"
        case "$question" in
        --help) [[ "$answer" == "Usage: $program "* ]] || fail "$program --help printed: $answer" ;;
        --version) [[ "$answer" == *", Version "* ]] || fail "$program --version printed: $answer" ;;
        esac
    done
done

export SUITE_HEADLESS=1
export HOME="$scratch/home"
export XDG_DATA_HOME="$scratch/xdg"
export SUITE_PROFILE_DIR="$scratch/profile"
unset SUITE_BACKEND SUITE_REAL_TIME
mkdir -p "$HOME"
folder="$XDG_DATA_HOME/vondra"
start() {
    local program=$1
    shift
    local status=0
    (cd "$scratch" && timeout 120 "$prefix/bin/$program" "$@") \
        >"$scratch/$program.out" 2>"$scratch/$program.err" || status=$?
    [ "$status" -eq 0 ] || fail "$program ended with $status: $(cat "$scratch/$program.err")"
}

start vondra tarrow.scn
[ -f "$folder/tarrow.scn" ] || fail "the first start made no game folder"
[ -d "$folder/Map" ] || fail "the game folder has no pictures"
[ "$(readlink "$folder/vondra")" = "$prefix/lib/vondra/vondra" ] ||
    fail "the game folder does not hold the game's program"
ls -R "$SUITE_PROFILE_DIR" | grep -q vondra || fail "the game wrote no profile"
# The editors recognise the game by its program in the game folder.
start scenedit
start campedit
ls -R "$SUITE_PROFILE_DIR" >"$scratch/profiles.txt"
locks=$(find "$SUITE_PROFILE_DIR" -name '*.lock')
[ -z "$locks" ] || fail "a program left its profile's lock file: $locks"

# A later start keeps what the player changed and brings back what he removed.
echo "; the player's own line" >>"$folder/corran.scn"
rm "$folder/winter.scn"
start vondra
grep -q "the player's own line" "$folder/corran.scn" || fail "a later start overwrote a file"
[ -f "$folder/winter.scn" ] || fail "a later start did not bring a missing file back"
echo "installed into $prefix; the programs ran from $folder"
