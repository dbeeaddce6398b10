#!/usr/bin/env bash
# Started where there is no display, the program says so in one line, names
# xvfb-run, and stops with a failure status instead of Qt's own messages.
#   no_display.sh PROGRAM
set -uo pipefail
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" 2>&1)
status=$?
lines=$(printf '%s\n' "$output" | wc -l)
if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || [[ "$output" != *xvfb-run* ]]; then
  echo "expected one line naming xvfb-run and status 1, got status $status and:" >&2
  printf '%s\n' "$output" >&2
  exit 1
fi
echo "no display: $output"
