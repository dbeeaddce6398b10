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
# Inside the virtual screen and its own D-Bus session.
set -u
work=$1 program=$2
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 XDG_RUNTIME_DIR=$work HOME=$work
log=$work/orca.log
/usr/libexec/at-spi-bus-launcher --launch-immediately &
openbox >/dev/null 2>&1 &
sleep 1
orca --disable=braille --disable=braille-monitor --debug-file="$log" >"$work/orca.out" 2>&1 &
heard=0 # SPEECH OUTPUT lines already looked at
spoken() { grep "SPEECH OUTPUT" "$log" 2>/dev/null; }
# hear WHAT TEXT: waits until Orca speaks TEXT, at most 90 s: here, Orca
# sometimes waits half a minute for the accessibility bus after the focus
# moves, and the keys typed meanwhile wait with it.
hear() {
  for _ in $(seq 450); do
    local line
    line=$(spoken | tail -n +"$((heard + 1))" | grep -n -m1 -F -- "$2" | cut -d: -f1)
    if [ -n "$line" ]; then
      heard=$((heard + line))
      echo "ok: $1: $2" >>"$work/results"
      return
    fi
    sleep 0.2
  done
  echo "MISSING: $1: $2" >>"$work/results"
  heard=$(spoken | wc -l)
}
key() { for k in "$@"; do xdotool key "$k"; sleep 0.5; done; }
row() { # the fields of a row, Tab between them
  local first=1
  for t in "$@"; do
    [ $first = 1 ] || key Tab
    first=0
    xdotool type --delay 250 "$t"
  done
}
hear "start" "Screen reader on"
"$program" 48213 >"$work/program.out" 2>&1 &
xdotool search --sync --name '^PARALINE' windowactivate --sync >/dev/null 2>&1
hear "the first field, with the statement" "(HO) et (QY) sont-elles parallèles ? On donne : DO = 75 cm"
key Return
hear "wrong step 1" "notification Non, les points ne sont pas corrects."
row D H Q D O Y; key Return
hear "step 1" "notification Bien ,vous pouvez continuer."
row DH DQ DO DY; key Return
hear "step 2" "notification Bien ,vous pouvez continuer."
row DH DY 192 301 57792 DQ DO 768 75 57600; key Return
hear "step 3" "notification Bien ,vous pouvez continuer."
row DH DQ DO DY; key Tab Down Down
hear "the sign list keeps its name" "Étape 4 : signe entre les deux quotients"
key Return
hear "step 4" "notification Bien. Sélectionnez la bonne affirmation."
key Down space
hear "the choice" "notification Bien ,vous pouvez continuer."
row "(HO)" "(QY)"; key Tab Down Down
hear "the conclusion list keeps its name" "Étape 5 : sont ou ne sont pas parallèles"
key Return
hear "the end" "notification Bravo !"
key Return # "Nouvelle consigne" has the keyboard now
hear "a new exercise" "sont-elles parallèles ?"
kill %4 %3 %2 %1 2>/dev/null
INNER
chmod +x "$work/session.sh"
timeout 900 xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- "$work/session.sh" "$work" "$program" \
  >/dev/null 2>&1

cat "$work/results" 2>/dev/null
failed=0
if [ "$(grep -c '^ok' "$work/results" 2>/dev/null)" != 13 ]; then
  failed=1
  echo "What Orca said:" >&2
  grep "SPEECH OUTPUT" "$work/orca.log" >&2
fi
exit $failed
