#!/usr/bin/env bash
# What a blind pupil hears: Orca, the screen reader of Linux desktops, runs
# with a debug log beside PARALINE on a virtual screen with a window manager;
# real key presses work exercise 48213 (D, H, O, Q, Y; not parallel) to the
# end, and the log's SPEECH OUTPUT lines must hold the question, the verdict
# of a wrong step, a hint asked for, the praise, "Bravo !" and the heading of
# the worked solution (and, in the window, each list's name after a pick).
# Each key waits for what Orca says it is ready for, never for a set time.
#   orca.sh window PROGRAM
#   orca.sh firefox|chromium SITE_FOLDER
# Needs orca, xvfb, xauth, openbox, xdotool, x11-xserver-utils, dbus, at-spi2-core; node and the
# browser for the page.
set -uo pipefail
face=$1 target=$(realpath "$2")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
for tool in orca xvfb-run openbox xdotool xmodmap dbus-run-session setsid; do
  if ! command -v "$tool" >/dev/null; then
    echo "orca.sh: $tool is missing; install orca xvfb xauth openbox xdotool x11-xserver-utils dbus at-spi2-core" >&2
    exit 1
  fi
done
work=$(mktemp -d)
trap '[ -n "${PARALINE_ORCA_KEEP:-}" ] && cp -r "$work" "$PARALINE_ORCA_KEEP"; rm -rf "$work"' EXIT

cat >"$work/session.sh" <<'INNER'
#!/usr/bin/env bash
# Inside the virtual screen and its own D-Bus session: Orca, the program,
# the keys of a pupil, then time for Orca to say everything.
set -u
work=$1 face=$2 target=$3 here=$4
export XDG_RUNTIME_DIR=$work HOME=$work
# Every phrase goes to the debug log; no speech server, so nothing can block
# on a machine without sound: the address names a socket where nothing
# listens (speech-dispatcher, asked to start, refuses without sound).
export SPEECHD_ADDRESS=unix_socket:$work/no-speech-server
# Each toolkit talks to the screen reader without asking.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 GNOME_ACCESSIBILITY=1 ACCESSIBILITY_ENABLED=1
# A real window on the virtual screen, whatever the other tests use.
export QT_QPA_PLATFORM=xcb
/usr/libexec/at-spi-bus-launcher --launch-immediately &
openbox >/dev/null 2>&1 &
# Orca's log is written to a terminal of its own, which makes it write each
# line at once: what it says can be waited for.
script -qfec "orca --replace --disable=braille --disable=braille-monitor --debug-file=/dev/tty" \
  "$work/orca.log" </dev/null >"$work/orca.out" 2>&1 &
orca=$!
said=0  # the lines of what Orca said that the awaited phrases have used
heard() { grep -a "SPEECH OUTPUT" "$work/orca.log" 2>/dev/null | tail -n +"$((said + 1))"; }
# await PHRASE: until Orca says it, after what was awaited before (at most two
# minutes, as on a busy machine, after which the check below says what is
# missing).
await() {
  local found
  for _ in $(seq 480); do
    found=$(heard | grep -n -m1 -F -- "$1" | cut -d: -f1)
    if [ -n "$found" ]; then
      said=$((said + found))
      return 0
    fi
    sleep 0.25
  done
  return 0
}
await "Screen reader on."
if ! kill -0 $orca 2>/dev/null; then
  echo "Orca did not start" >"$work/failure"
  exit 0
fi
case $face in
  window)
    "$target" 48213 >"$work/program.out" 2>&1 &
    ;;
  firefox|chromium)
    node "$here/../web/serve.mjs" "$target" 0 >"$work/serve.out" 2>&1 &
    for _ in $(seq 50); do grep -q http "$work/serve.out" && break; sleep 0.2; done
    base="$(grep -o 'http://[^ ]*' "$work/serve.out")"
    # browse PROFILE URL: the browser alone on the screen, at an address.
    browse() {
      mkdir -p "$work/$1"
      if [ "$face" = firefox ]; then
        # A new profile's first-run tabs (the privacy notice, the welcome
        # page, which fail offline) would take the reader's attention from
        # the page while it loads.
        cat >"$work/$1/user.js" <<'PREFS'
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.policy.dataSubmissionPolicyBypassNotification", true);
user_pref("datareporting.policy.firstRunURL", "");
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.startup.firstrunSkipsHomepage", true);
user_pref("startup.homepage_welcome_url", "");
user_pref("startup.homepage_welcome_url.additional", "");
user_pref("browser.shell.checkDefaultBrowser", false);
PREFS
        firefox-esr --new-instance --no-remote --profile "$work/$1" --kiosk "$2" >>"$work/program.out" 2>&1 &
      else
        chromium --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
          --disable-component-update --disable-sync --disable-quic --disable-features=Translate --lang=fr \
          --force-renderer-accessibility \
          --user-data-dir="$work/$1" --kiosk "$2" >>"$work/program.out" 2>&1 &
      fi
      browser=$!
    }
    browse first "$base#48213"
    ;;
esac
xdotool search --sync --name '^PARALINE – exercice' windowactivate --sync >/dev/null 2>&1
await "(HO) et (QY) sont-elles parallèles ?"
key() { for k in "$@"; do xdotool key "$k"; sleep 0.5; done; }
row() { # the fields of a row, Tab between them
  local first=1
  for t in "$@"; do
    [ $first = 1 ] || key Tab
    first=0
    xdotool type --delay 250 "$t"
  done
}
# Step 1 empty, "valider" pressed: wrong. (Return in an empty field only
# moves on to the next one.)
key Tab Tab Tab Tab Tab Tab Return shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
await "Non, les points ne sont pas corrects."
# A hint: "Un indice" comes just before the first field (after the commands).
key shift+Tab Return
await "Cherchez le point commun"
key Tab
# Typed in small letters: refused, and said how to type it.
row d h q d o y; key Return
await "En majuscules : D."
key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
for t in D H Q D O Y; do
  key ctrl+a
  xdotool type --delay 250 "$t"
  [ "$t" = Y ] || key Tab
done
key Return
await "Bien ,vous pouvez continuer."
row DH DQ DO DY; key Return
await "Bien ,vous pouvez continuer."
row DH DY 192 301 57792 DQ DO 768 75 57600; key Return
await "Bien ,vous pouvez continuer."
if [ "$face" = window ]; then
  # Each item picked is listened to before the next key, as a pupil does:
  # a second Down on the heels of the first may be heard only as the list's
  # value later.
  row DH DQ DO DY; key Tab Down
  await "="
  key Down
  await "≠"
  key Tab shift+Tab                          # leave, come back
  await "Étape 4 : signe entre les deux quotients"
  key Return
  key Down space                             # the second choice
  row "(HO)" "(QY)"; key Tab Down
  await "sont"
  key Down
  await "ne sont pas"
  key Tab shift+Tab
else
  # xdotool types a sign that no key has through a key it maps for an
  # instant, too short for Chromium: the sign gets a key of its own.
  xmodmap -e "keycode 248 = notequal"
  row DH DQ DO DY; key Tab notequal Return
  # Down goes to the second choice, Space makes it: in focus mode through
  # the page's keys, in browse mode (where Orca may land on a choice) through
  # Orca's, which reads the next line and activates it. The page then takes
  # the keyboard to the conclusion; Tab and back lets Orca follow into focus
  # mode whichever mode it was in.
  key Down space Tab shift+Tab
  row "(HO)" "(QY)"; key Tab; xdotool type --delay 100 "ne sont pas"
fi
key Return                                   # "Bravo !"
await "Bravo !"
# "Voir la correction", after "Quitter".
key Tab Tab Return
await "Correction de l'exercice n°"
# The second kind in a window of its own (a browser anew at its address):
# its question and figure in words, a row accepted (Return going on to what
# is empty, then validating), a ratio refused with its reason.
if [ "$face" = window ]; then
  "$target" longueurs-12 >>"$work/program.out" 2>&1 &
else
  kill "$browser" 2>/dev/null
  browse second "$base#longueurs-12"
fi
xdotool search --sync --name '^PARALINE – calcul de longueurs' windowactivate --sync >/dev/null 2>&1
{
  await "Calculer DH et SV"
  for t in "(HS)" "(MV)" D "(HM)" "(SV)"; do xdotool type --delay 150 "$t"; key Return; done
  await "Bien ,vous pouvez continuer."
  for t in DH DM DS DV HM SV; do xdotool type --delay 150 "$t"; key Return; done
  await "Dans un rapport, les deux longueurs se correspondent"
}
INNER
chmod +x "$work/session.sh"
# Everything it starts is in one session of processes, ended whole.
setsid timeout --kill-after=10 480 xvfb-run -a -s "-screen 0 1280x1024x24" \
  dbus-run-session -- "$work/session.sh" "$work" "$face" "$target" "$here" >/dev/null 2>&1 &
leader=$!
wait $leader
pkill -KILL -s "$leader" 2>/dev/null

if [ -e "$work/failure" ]; then
  echo "orca.sh ($face): $(cat "$work/failure"); it said:" >&2
  cat "$work/orca.out" >&2
  exit 1
fi

# What Orca must have said, in this order.
if [ "$face" = window ]; then
  expected=(
    "(HO) et (QY) sont-elles parallèles ? On donne : DO = 75 cm"
    "notification Non, les points ne sont pas corrects."
    "Cherchez le point commun aux deux droites"
    "En majuscules : D."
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
    "Correction de l'exercice n°"
    "Calculer DH et SV (arrondir au dixième si nécessaire).|Deux droites sécantes en D. Sur l'une, les points H, D et S"
    "notification Bien ,vous pouvez continuer."
    "notification Dans un rapport, les deux longueurs se correspondent"
  )
else
  # The question comes from the live region; the lengths with it when Orca
  # is quick enough to hear the first field take the keyboard.
  expected=(
    "(HO) et (QY) sont-elles parallèles ?"
    "Non, les points ne sont pas corrects."
    "Cherchez le point commun aux deux droites"
    "En majuscules : D."
    "Bien ,vous pouvez continuer."
    "Bien ,vous pouvez continuer."
    "Bien ,vous pouvez continuer."
    "Bien. Sélectionnez la bonne affirmation."
    "Bien ,vous pouvez continuer."
    "Bravo !"
    "Correction de l'exercice n°"
    "Calculer DH et SV (arrondir au dixième si nécessaire)."
    "Bien ,vous pouvez continuer."
    "Dans un rapport, les deux longueurs se correspondent"
  )
fi
grep -a "SPEECH OUTPUT" "$work/orca.log" 2>/dev/null | tr -d '\r' | sed -E -e "s/^.*SPEECH OUTPUT: '//" -e "s/' ?[[{].*$//" >"$work/said"
failed=0
line=0
for phrase in "${expected[@]}"; do
  # "a|b": a, and b said with it.
  first=${phrase%%|*}
  found=$(tail -n +"$((line + 1))" "$work/said" | grep -n -F -- "$first" | cut -d: -f1 | while read -r n; do
    text=$(tail -n +"$((line + 1))" "$work/said" | sed -n "${n}p")
    rest=$phrase all=1
    while [[ "$rest" == *"|"* ]]; do
      rest=${rest#*|}
      [[ "$text" == *"${rest%%|*}"* ]] || all=0
    done
    [ $all = 1 ] && { echo "$n"; break; }
  done)
  if [ -z "$found" ]; then
    echo "NOT SAID ($face, after line $line): $phrase" >&2
    failed=1
    continue
  fi
  line=$((line + found))
  echo "said ($face), line $line: $(sed -n "${line}p" "$work/said" | cut -c1-150)"
done
if [ $failed -ne 0 ]; then
  echo "All that Orca said ($face):" >&2
  cat -n "$work/said" >&2
fi
exit $failed
