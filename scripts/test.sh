#!/usr/bin/env bash
# Builds PARALINE and runs every test twice: once as built for use, once under
# AddressSanitizer and UndefinedBehaviorSanitizer; then the browser page in
# chromium, firefox and WebKit; then what Orca says of the window and of the page; then fuzzes
# the checks and the reader of the saved standing for about a minute in all
# (PARALINE_FUZZ_SECONDS).
# Installs what it needs.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" \
  "${WEB_BUILD_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}" "${ORCA_TEST_PACKAGES[@]}"
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc 2>/dev/null || echo 2)

echo "== Tests"
# Built as scripts/run.sh builds it, so the tests cover the program a pupil runs.
configure_and_build "$ROOT/build/check" -DCMAKE_BUILD_TYPE=Release
ctest --test-dir "$ROOT/build/check" --output-on-failure -j "$jobs"

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
configure_and_build "$ROOT/build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DPARALINE_SANITIZE=ON
ctest --test-dir "$ROOT/build/sanitize" --output-on-failure -j "$jobs" -E '^format$'

echo "== The browser page in Debian's chromium, firefox-esr and WebKitGTK"
# It installs the test tools too. WebKit's browser opens a window: on a
# virtual screen.
build_web
(cd "$ROOT/web" && xvfb-run -a npm test)

# Orca mostly waits on a virtual screen: the fuzzing is built and run beside
# it, into a log read afterwards.
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT
fuzz() {
  configure_and_build "$ROOT/build/fuzz" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPARALINE_FUZZ=ON -DPARALINE_TESTS=OFF >"$found/build" 2>&1 || { cat "$found/build"; return 1; }
  # One after the other, on the one budget: the reader and the lengths' checks
  # are small and quick to cover, so they get a quarter each. New inputs go to
  # scratch folders; the kept corpora are only read.
  local seconds=${PARALINE_FUZZ_SECONDS:-60}
  local standing=$((seconds >= 4 ? seconds / 4 : 1))
  local lengths=$standing
  local checks=$((seconds - standing - lengths >= 1 ? seconds - standing - lengths : 1))
  "$ROOT/build/fuzz/fuzz/fuzz_checks" -max_total_time="$checks" \
    -print_final_stats=1 "$found/new" "$ROOT/fuzz/corpus" >"$found/log" 2>&1 || return 1
  "$ROOT/build/fuzz/fuzz/fuzz_lengths" -max_total_time="$lengths" \
    -print_final_stats=1 "$found/new-lengths" "$ROOT/fuzz/corpus_lengths" \
    >"$found/log-lengths" 2>&1 || return 1
  "$ROOT/build/fuzz/fuzz/fuzz_standing" -max_total_time="$standing" \
    -print_final_stats=1 "$found/new-standing" "$ROOT/fuzz/corpus_standing" \
    >"$found/log-standing" 2>&1
}
mkdir "$found/new" "$found/new-standing" "$found/new-lengths"
fuzz &
fuzzing=$!

echo "== What a blind pupil hears: Orca with the window, and with the page in Firefox and Chromium"
orca_status=0
"$ROOT/tests/orca_all.sh" "$ROOT/build/check/app/paraline" "$ROOT/build/web/web/out/site" || orca_status=$?

echo "== Fuzzing the checks against their second formulation, and the saved standing's reader"
if ! wait $fuzzing; then
  # The log of the last that ran: the checks', the lengths', or the reader's.
  for log in log-standing log-lengths log; do
    if [[ -s "$found/$log" ]]; then
      tail -n 60 "$found/$log"
      break
    fi
  done
  echo "fuzz: FAILED (the failing input is saved as crash-* in $(pwd))"
  exit 1
fi
echo "checks: $(grep -E '^stat::number_of_executed_units' "$found/log")"
echo "lengths: $(grep -E '^stat::number_of_executed_units' "$found/log-lengths")"
echo "standing: $(grep -E '^stat::number_of_executed_units' "$found/log-standing")"
echo "fuzz: no crash, no sanitizer report, no disagreement and nothing read back otherwise"
exit $orca_status
