#!/usr/bin/env bash
# Runs a program on the X display of $DISPLAY with a window manager started for it, as a desktop
# has one. Exit code 77 (reported by ctest as skipped) when none is installed.
set -euo pipefail
if ! command -v openbox >/dev/null 2>&1; then
    echo "No window manager is installed: the test is skipped" >&2
    exit 77
fi
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
status=0
"$@" || status=$?
kill "$manager" 2>/dev/null || true
wait "$manager" 2>/dev/null || true
exit "$status"
