#!/usr/bin/env bash
# Fails when one class, struct or enumeration name is defined in two headers of the same
# namespace: two definitions of one name in one program break the one-definition rule, and a
# link that works does so only by luck.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
mapfile -t headers < <(git ls-files -- '*.h')
duplicates=$(awk '
    FNR == 1 { space = "" }
    /^namespace [A-Za-z_][A-Za-z0-9_:]* *\{/ { space = $2 "::" }
    /^\}  \/\/ namespace/ { space = "" }
    /^(enum (class |struct )?|class |struct )[A-Za-z_][A-Za-z0-9_]*( final)?( *[:{]|$)/ && !/^[^{]*;/ {
        name = ($2 == "class" || $2 == "struct") && $1 == "enum" ? $3 : $2
        sub(/[:{].*/, "", name)
        print space name "\t" FILENAME
    }' "${headers[@]}" | sort | awk -F'\t' '
    $1 == last { if (!shown) print lastfile; print $2; shown = 1; next }
    { last = $1; lastfile = $1 " in " $2; shown = 0 }')
if [ -n "$duplicates" ]; then
    echo "Names defined in more than one header:" >&2
    echo "$duplicates" >&2
    exit 1
fi
