#!/usr/bin/env bash
# Runs a program on a virtual X display. Exit code 77 (reported by ctest as skipped) when no
# virtual display server is installed.
set -euo pipefail
if command -v xvfb-run >/dev/null 2>&1 && command -v xauth >/dev/null 2>&1; then
    exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$@"
fi
if command -v Xvfb >/dev/null 2>&1; then
    for display in $(seq 90 140); do
        [ -e "/tmp/.X${display}-lock" ] && continue
        Xvfb ":${display}" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
        server=$!
        for _ in $(seq 50); do
            [ -e "/tmp/.X11-unix/X${display}" ] && break
            sleep 0.1
        done
        status=0
        DISPLAY=":${display}" "$@" || status=$?
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
        exit "$status"
    done
    echo "No free display for Xvfb" >&2
    exit 1
fi
echo "Xvfb is not installed: the SDL2 smoke test is skipped" >&2
exit 77
