#!/usr/bin/env bash
# Builds PARALINE and runs every test twice: once as built for use, once under
# AddressSanitizer and UndefinedBehaviorSanitizer. Installs what it needs.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" clang-format qt6-base-private-dev \
  desktop-file-utils appstream lintian dpkg-dev file
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc 2>/dev/null || echo 2)

echo "== Tests"
configure_and_build "$ROOT/build/check" -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir "$ROOT/build/check" --output-on-failure -j "$jobs"

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
configure_and_build "$ROOT/build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DPARALINE_SANITIZE=ON
ctest --test-dir "$ROOT/build/sanitize" --output-on-failure -j "$jobs" -E '^format$'
