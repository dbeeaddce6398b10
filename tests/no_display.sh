#!/usr/bin/env bash
# Started where there is no display to open, the program says so in one French
# line naming xvfb-run, and stops with status 1 instead of Qt's own messages
# and abort: no display at all, an X display that does not exist, a Wayland
# display with no compositor, and the X platform asked for without a display.
# A platform plugin that does not exist is named; a font that is installed is
# not said to be missing.
#   no_display.sh PROGRAM
set -uo pipefail
failed=0
check() {
  local name=$1
  shift
  local output status lines
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$(mktemp -d)" \
    "$@" timeout 20 "$program" 2>&1)
  status=$?
  lines=$(printf '%s\n' "$output" | wc -l)
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || [[ "$output" != "paraline : "*xvfb-run* ]]; then
    echo "$name: expected one line naming xvfb-run and status 1, got status $status and:" >&2
    printf '%s\n' "$output" >&2
    failed=1
  else
    echo "$name: $output"
  fi
}
program=$1
check "no display"
check "no such X display" DISPLAY=:77
check "Wayland without a compositor" WAYLAND_DISPLAY=wayland-77
check "the X platform without a display" QT_QPA_PLATFORM=xcb

# A platform plugin that Qt does not have is named as such, not as a missing
# display.
output=$(env XDG_RUNTIME_DIR="$(mktemp -d)" QT_QPA_PLATFORM=nosuch timeout 20 "$program" 2>&1)
status=$?
if [ "$status" -ne 1 ] || [ "$(printf '%s\n' "$output" | wc -l)" -ne 1 ] || [[ "$output" != *"« nosuch »"* ]]; then
  echo "an unknown platform: expected one line naming it and status 1, got status $status and:" >&2
  printf '%s\n' "$output" >&2
  failed=1
else
  echo "an unknown platform: $output"
fi

# With the font installed, no platform says that it is missing (the minimal
# one has no fonts of its own to match).
output=$(env XDG_RUNTIME_DIR="$(mktemp -d)" QT_QPA_PLATFORM=minimal timeout 5 "$program" 2>&1)
if fc-list | grep -q "Comic Neue" && [[ "$output" == *"Comic"* ]]; then
  echo "the minimal platform: a false word about the font:" >&2
  printf '%s\n' "$output" >&2
  failed=1
fi
exit $failed
