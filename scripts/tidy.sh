#!/usr/bin/env bash
# Runs clang-tidy-14 with the checks of .clang-tidy over the given files, or over every C++ source
# file of the tree, with the compile database of a configured build (build/test, or the folder
# in SUITE_TIDY_BUILD). Files run in parallel (SUITE_TIDY_JOBS, else one per core); each finding
# is printed once, however many files include its header. Fails when a bugprone or performance
# check found something; function-size findings are warnings only.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

tidy=clang-tidy-14
build=${SUITE_TIDY_BUILD:-build/test}
jobs=${SUITE_TIDY_JOBS:-$(nproc 2>/dev/null || echo 2)}

if ! command -v "$tidy" >/dev/null; then
    echo "$tidy is missing. Install it once, then try again:" >&2
    echo "  sudo apt-get install -y --no-install-recommends clang-tidy-14" >&2
    exit 1
fi
if [ ! -f "$build/compile_commands.json" ]; then
    echo "No compile database in $build: configure a build first, for example" >&2
    echo "  cmake -S . -B $build -DCMAKE_BUILD_TYPE=Debug" >&2
    exit 1
fi

if [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(git ls-files -- '*.cpp')
fi
[ ${#files[@]} -eq 0 ] && exit 0

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
trap 'exit 1' INT TERM

# One file a run, its findings into a file of their own, so that parallel runs never interleave.
# g++'s own warning options that clang does not know are not findings.
export tidy build out
printf '%s\n' "${files[@]}" | xargs -P "$jobs" -I{} sh -c \
    '"$tidy" -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option "$1" \
        >"$out/$(printf %s "$1" | tr / _).txt" 2>/dev/null' _ {} || true

python3 - "$out" <<'EOF'
import pathlib, re, sys

out = pathlib.Path(sys.argv[1])
start = re.compile(r"^\S.*:\d+:\d+: (warning|error): .*\[([\w.,-]+)\]$")
seen, blocks = set(), []
for report in sorted(out.glob("*.txt")):
    block = None
    for line in report.read_text(errors="replace").splitlines():
        match = start.match(line)
        if match:
            block = [match.group(2), [line]]
            blocks.append(block)
        elif block is not None:
            block[1].append(line)
failures = warnings = 0
for check, lines in blocks:
    text = "\n".join(lines)
    if text in seen:
        continue
    seen.add(text)
    print(text)
    if check == "readability-function-size":
        warnings += 1
    else:
        failures += 1
print(f"{failures} findings, {warnings} long functions", file=sys.stderr)
sys.exit(1 if failures else 0)
EOF
