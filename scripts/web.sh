#!/usr/bin/env bash
# Builds the browser page and serves it on this machine only (127.0.0.1),
# printing its address; the single file is build/web/web/out/paraline.html.
#   scripts/web.sh [PORT]
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}"
build_web
echo "Single file, to open from disk or put on a web space: $ROOT/build/web/web/out/paraline.html"
exec node "$ROOT/web/serve.mjs" "$ROOT/build/web/web/out/site" "${1:-8000}"
