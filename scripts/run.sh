#!/usr/bin/env bash
# Builds PARALINE (installing what the build needs) and opens it.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
configure_and_build "$ROOT/build/release" -DCMAKE_BUILD_TYPE=Release -DPARALINE_TESTS=OFF
exec "$ROOT/build/release/app/paraline" "$@"
