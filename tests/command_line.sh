#!/usr/bin/env bash
# The command line: an exercise number opens that exercise; --help and
# --version answer on standard output with status 0; anything else is said in
# one French line on standard error, with status 2, and no window.
#   command_line.sh PROGRAM
set -uo pipefail
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM  # needs no display
failed=0
for arguments in "-5x" "abc" "0" "1000000" "048213" "-5" "12 34" "autre-12" "12-sans-aide-sans-aide" "12 --sans-aide 34" "$(head -c 3000 /dev/zero | tr '\0' 9)"; do
  # shellcheck disable=SC2086  # "12 34" is two arguments
  output=$(timeout 10 "$1" $arguments 2>&1 >/dev/null)
  status=$?
  lines=$(printf '%s\n' "$output" | wc -l)
  if [ "$status" -ne 2 ] || [ "$lines" -ne 1 ] || [[ "$output" != "paraline : "* ]] ||
    [ "${#output}" -gt 200 ]; then
    echo "for '${arguments:0:20}': expected one short line and status 2, got status $status and:" >&2
    printf '%s\n' "$output" >&2
    failed=1
  else
    echo "${arguments:0:20} -> $output"
  fi
done
for option in --help -h --version; do
  output=$(timeout 10 "$1" "$option" 2>/dev/null)
  status=$?
  case $option in --version) expected="paraline [0-9]*" ;; *) expected="Utilisation : paraline*" ;; esac
  # shellcheck disable=SC2053  # a pattern
  if [ "$status" -ne 0 ] || [[ "$output" != $expected ]]; then
    echo "for $option: expected status 0 and '$expected', got status $status and:" >&2
    printf '%s\n' "$output" >&2
    failed=1
  else
    echo "$option -> $(printf '%s\n' "$output" | head -n 1)"
  fi
done
exit $failed
