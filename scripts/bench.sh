#!/usr/bin/env bash
# Builds PARALINE for use and measures its start-up (to the first painted
# frame) and peak memory against an empty Qt window, and its response to a
# "valider" press. Usage: scripts/bench.sh [ROUNDS]
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
configure_and_build "$ROOT/build/release" -DCMAKE_BUILD_TYPE=Release -DPARALINE_TESTS=OFF
cmake --build "$ROOT/build/release" --target bench
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
"$ROOT/build/release/bench/startup_bench" "$@"
