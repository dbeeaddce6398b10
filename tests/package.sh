#!/usr/bin/env bash
# What a technician installs: `cmake --install` puts valid desktop and
# AppStream files in place, the .deb passes lintian without error, and the
# program unpacked from the .deb starts.
#   package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

DESTDIR="$scratch/install" cmake --install "$build" --prefix /usr >/dev/null
share="$scratch/install/usr/share"
# The id the build gave the program: every file is named after it.
id=$(sed -n 's/^PARALINE_APP_ID:INTERNAL=//p' "$build/CMakeCache.txt")
desktop-file-validate "$share/applications/$id.desktop"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml"
grep -qx "Icon=$id" "$share/applications/$id.desktop"
for side in 16 24 32 48 64 128 192 256 512; do
  test -f "$share/icons/hicolor/${side}x${side}/apps/$id.png"
done

(cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/deb" >/dev/null)
deb=$(ls "$scratch"/deb/paraline_*.deb)
lintian --fail-on error "$deb" 2>/dev/null
dpkg-deb --field "$deb" Depends | grep -q 'fonts-comic-neue'
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6'

# Installed by dpkg into a scratch root (its dependencies are this machine's,
# not the scratch root's), then still running after two seconds: it started
# and waits for the pupil.
root="$scratch/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends --force-script-chrootless --force-not-root -i "$deb" >/dev/null 2>&1
dpkg --root="$root" -s paraline | grep -q '^Status: install ok installed'
status=0
QT_QPA_PLATFORM=offscreen timeout 2 "$root/usr/bin/paraline" 2>/dev/null || status=$?
if [ "$status" -ne 124 ]; then
  echo "the packaged program stopped with status $status" >&2
  exit 1
fi
echo "package: install, desktop entry, metainfo, lintian and start all fine"
