#!/usr/bin/env bash
# Builds PARALINE and runs every test twice: once as built for use, once under
# AddressSanitizer and UndefinedBehaviorSanitizer; then the browser page in
# chromium, firefox and WebKit; then what Orca says of the window and of the page; then fuzzes
# the checks for about a minute (PARALINE_FUZZ_SECONDS).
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
  # New inputs go to a scratch folder; the kept corpus is only read.
  "$ROOT/build/fuzz/fuzz/fuzz_checks" -max_total_time="${PARALINE_FUZZ_SECONDS:-60}" \
    -print_final_stats=1 "$found/new" "$ROOT/fuzz/corpus" >"$found/log" 2>&1
}
mkdir "$found/new"
fuzz &
fuzzing=$!

echo "== What a blind pupil hears: Orca with the window, and with the page in Firefox and Chromium"
orca_status=0
"$ROOT/tests/orca_all.sh" "$ROOT/build/check/app/paraline" "$ROOT/build/web/web/out/site" || orca_status=$?

echo "== Fuzzing the checks against their second formulation"
if ! wait $fuzzing; then
  tail -n 60 "$found/log"
  echo "fuzz: FAILED (the failing input is saved as crash-* in $(pwd))"
  exit 1
fi
grep -E '^stat::number_of_executed_units' "$found/log"
echo "fuzz: no crash, no sanitizer report and no disagreement"
exit $orca_status
