#!/usr/bin/env bash
# Formats every C++ file of the project; with --check only reports files that need it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp')
[ ${#files[@]} -eq 0 ] && exit 0
if [ "${1:-}" = "--check" ]; then
    if ! clang-format --dry-run --Werror "${files[@]}" 2>/dev/null; then
        echo "Some files are not formatted; run scripts/format.sh" >&2
        clang-format --dry-run "${files[@]}" 2>&1 | grep -o '^[^:]*:' | sort -u >&2 || true
        exit 1
    fi
else
    clang-format -i "${files[@]}"
fi
