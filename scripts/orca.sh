#!/usr/bin/env bash
# Builds PARALINE and works an exercise with the keyboard under Orca, the
# screen reader, on a virtual screen; prints what Orca said that matters.
# Takes a few minutes. Installs what it needs.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" orca at-spi2-core dbus xvfb xauth openbox \
  xdotool
configure_and_build "$ROOT/build/release" -DCMAKE_BUILD_TYPE=Release -DPARALINE_TESTS=OFF
exec "$ROOT/tests/orca.sh" "$ROOT/build/release/app/paraline"
