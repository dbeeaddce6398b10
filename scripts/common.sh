# Shared by run.sh and test.sh: installs the Debian packages the build needs
# when they are missing, and knows where the sources are.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# ensure_packages PACKAGE...: installs the missing ones with apt-get when run
# as root; otherwise prints the one command to run and stops.
ensure_packages() {
  local missing=()
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "Some packages are missing; install them with:" >&2
    echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
}

# The Debian packages of each purpose, in this one place.
# To build the program:
BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev libgl-dev)
# For the program to look and read as it should: its font, Qt's platform
# plugins, and Qt's own texts (a field's right-click menu) in French.
RUN_PACKAGES=(fonts-comic-neue qt6-qpa-plugins qt6-translations-l10n)
# For the tests: the house style, Qt's accessibility interface, the package
# checks, clang with libFuzzer for the fuzzing, and poppler's tools to read
# the teacher's sheet back.
TEST_PACKAGES=(clang-format qt6-base-private-dev desktop-file-utils appstream lintian dpkg-dev file
  clang libclang-rt-14-dev poppler-utils)

# The browser face: emscripten to build it (with its Node.js), and fonttools
# (with brotli for WOFF2) to keep only the font's characters the page uses; to test it,
# every engine: chromium, firefox-esr, and WebKitGTK's driver and browser
# (which need a virtual screen); poppler's tools read the printed sheet back.
WEB_BUILD_PACKAGES=(emscripten fonttools python3-brotli)
WEB_TEST_PACKAGES=(chromium firefox-esr webkit2gtk-driver xvfb xauth poppler-utils)
# What a blind pupil hears: Orca on a virtual screen, with the window and
# with the page in Firefox and Chromium.
ORCA_TEST_PACKAGES=(orca at-spi2-core dbus xvfb xauth openbox xdotool x11-xserver-utils firefox-esr)

# configure_and_build DIR [CMAKE OPTION...]
configure_and_build() {
  local dir=$1
  shift
  cmake -S "$ROOT" -B "$dir" -G Ninja -Wno-dev "$@" >/dev/null
  cmake --build "$dir"
}

# build_web: the session in WebAssembly and the page around it, in
# build/web/web/out (site/ to serve, paraline.html the single file).
build_web() {
  ensure_packages "${WEB_BUILD_PACKAGES[@]}" fonts-comic-neue
  # The page's bundler and the page's test tools, at the versions the lock
  # file names; never a browser of their own (playwright-core and
  # puppeteer-core download none).
  command -v npm >/dev/null || ensure_packages npm
  (cd "$ROOT/web" && npm ci --no-audit --no-fund --loglevel=error)
  # emscripten's tools look for their Node.js modules where Debian puts them,
  # whichever Node.js runs them.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  # Built for size: a phone downloads and compiles it, and its work is tiny
  # (-Oz with link-time optimisation and the small allocator: a tenth less to
  # download than -Os alone).
  emcmake cmake -S "$ROOT" -B "$ROOT/build/web" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_CXX_FLAGS_MINSIZEREL="-Oz -DNDEBUG -flto" -DCMAKE_EXE_LINKER_FLAGS="-sMALLOC=emmalloc" \
    -DPARALINE_WEB=ON >/dev/null
  cmake --build "$ROOT/build/web"
}
