#!/usr/bin/env bash
# Builds PARALINE and its page, and works an exercise with the keyboard under
# Orca, the screen reader, on a virtual screen: in the window, then in the
# page with Firefox and with Chromium; prints what Orca said that matters.
# Takes about six minutes. Installs what it needs.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}" \
  "${ORCA_TEST_PACKAGES[@]}"
configure_and_build "$ROOT/build/release" -DCMAKE_BUILD_TYPE=Release -DPARALINE_TESTS=OFF
build_web
exec "$ROOT/tests/orca_all.sh" "$ROOT/build/release/app/paraline" "$ROOT/build/web/web/out/site"
