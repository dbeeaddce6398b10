#!/usr/bin/env bash
# What a blind pupil hears: Orca, the screen reader of Linux desktops, runs
# with a debug log beside the real program on a virtual screen with a window
# manager; real key presses work exercise 48213 (D, H, O, Q, Y; not parallel)
# to the end, and the log's SPEECH OUTPUT lines must hold the question of the
# new exercise, the verdict of a wrong step, the praise, each list's name
# after a pick, and "Bravo !".
#   orca.sh PROGRAM          (needs orca, xvfb, openbox, xdotool, dbus)
set -uo pipefail
program=$(realpath "$1")
for tool in orca xvfb-run openbox xdotool dbus-run-session; do
  if ! command -v "$tool" >/dev/null; then
    echo "orca.sh: $tool is missing; install orca xvfb xauth openbox xdotool dbus at-spi2-core" >&2
    exit 1
  fi
done
work=$(mktemp -d)
trap '[ -n "${PARALINE_ORCA_KEEP:-}" ] && cp -r "$work" "$PARALINE_ORCA_KEEP"; rm -rf "$work"' EXIT

cat >"$work/session.sh" <<'INNER'
#!/usr/bin/env bash
# Inside the virtual screen and its own D-Bus session: the keys of a pupil,
# then time for Orca to say everything.
set -u
work=$1 program=$2
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 XDG_RUNTIME_DIR=$work HOME=$work
/usr/libexec/at-spi-bus-launcher --launch-immediately &
openbox >/dev/null 2>&1 &
sleep 1
orca --disable=braille --disable=braille-monitor --debug-file="$work/orca.log" >"$work/orca.out" 2>&1 &
sleep 8
"$program" 48213 >"$work/program.out" 2>&1 &
xdotool search --sync --name '^PARALINE' windowactivate --sync >/dev/null 2>&1
sleep 3
key() { for k in "$@"; do xdotool key "$k"; sleep 0.5; done; }
row() { # the fields of a row, Tab between them
  local first=1
  for t in "$@"; do
    [ $first = 1 ] || key Tab
    first=0
    xdotool type --delay 250 "$t"
  done
}
key Return                                   # step 1 empty: wrong
row D H Q D O Y; key Return
row DH DQ DO DY; key Return
row DH DY 192 301 57792 DQ DO 768 75 57600; key Return
row DH DQ DO DY; key Tab Down Down Tab shift+Tab  # pick the sign, leave, come back
key Return
key Down space                               # the second choice
row "(HO)" "(QY)"; key Tab Down Down Tab shift+Tab
key Return                                   # "Bravo !"
key Return                                   # "Nouvelle consigne" has the keyboard
# Keys wait in line while Orca is slow: the new exercise's number in the
# title says that the program has had them all.
for _ in $(seq 300); do
  xdotool search --name '^PARALINE' getwindowname 2>/dev/null | grep -qv 48213 && break
  sleep 1
done
sleep 3
# Orca writes its log in blocks: harmless keys make it write out the rest.
for _ in $(seq 40); do xdotool key shift; sleep 0.1; done
sleep 3
kill %4 %3 %2 %1 2>/dev/null
INNER
chmod +x "$work/session.sh"
timeout 900 xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- "$work/session.sh" "$work" "$program" \
  >/dev/null 2>&1

# What Orca must have said, in this order.
expected=(
  "(HO) et (QY) sont-elles parallèles ? On donne : DO = 75 cm"
  "notification Non, les points ne sont pas corrects."
  "notification Bien ,vous pouvez continuer."
  "notification Bien ,vous pouvez continuer."
  "notification Bien ,vous pouvez continuer."
  "Étape 4 : signe entre les deux quotients"
  "≠"
  "Étape 4 : signe entre les deux quotients"
  "notification Bien. Sélectionnez la bonne affirmation."
  "notification Bien ,vous pouvez continuer."
  "Étape 5 : sont ou ne sont pas parallèles"
  "ne sont pas"
  "Étape 5 : sont ou ne sont pas parallèles"
  "notification Bravo !"
  "notification ("
)
grep "SPEECH OUTPUT" "$work/orca.log" 2>/dev/null | sed -E -e "s/^.*SPEECH OUTPUT: '//" -e "s/' ?[[{].*$//" >"$work/said"
failed=0
line=0
for phrase in "${expected[@]}"; do
  found=$(tail -n +"$((line + 1))" "$work/said" | grep -n -m1 -F -- "$phrase" | cut -d: -f1)
  if [ -z "$found" ]; then
    echo "NOT SAID (after line $line): $phrase" >&2
    failed=1
    continue
  fi
  line=$((line + found))
  echo "said, line $line: $(sed -n "${line}p" "$work/said" | cut -c1-150)"
done
if [ $failed -ne 0 ]; then
  echo "All that Orca said:" >&2
  cat -n "$work/said" >&2
fi
exit $failed
