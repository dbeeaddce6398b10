#!/usr/bin/env bash
# Builds PARALINE for use and measures its start-up (to the first painted
# frame) and peak memory against an empty Qt window, and its response to a
# "valider" press. With "web", the same for the browser page against a static
# page with the same controls (also on a throttled phone), then Lighthouse.
# Usage: scripts/bench.sh [web] [ROUNDS]
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

if [ "${1:-}" = web ]; then
  shift
  ensure_packages "${BUILD_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
  build_web # installs the tools of bench.mjs too
  node "$ROOT/web/bench.mjs" "$@"
  # Lighthouse, pinned apart from the tests' tools, which do not need it.
  (cd "$ROOT/web/lighthouse" && npm ci --no-audit --no-fund --loglevel=error)
  exec node "$ROOT/web/lighthouse/run.mjs" "$ROOT/build/web/web/out/site"
fi

ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
configure_and_build "$ROOT/build/release" -DCMAKE_BUILD_TYPE=Release -DPARALINE_TESTS=OFF
cmake --build "$ROOT/build/release" --target bench
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
"$ROOT/build/release/bench/startup_bench" "$@"
