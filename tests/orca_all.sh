#!/usr/bin/env bash
# What Orca says of the window and of the page in Firefox and in Chromium,
# one after the other (a new Orca replaces any other); fails if any fails.
#   orca_all.sh PROGRAM SITE_FOLDER
set -uo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
failed=()
"$here/orca.sh" window "$1" || failed+=(window)
for browser in firefox chromium; do
  "$here/orca.sh" $browser "$2" || failed+=("$browser")
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "orca: FAILED for ${failed[*]}" >&2
  exit 1
fi
echo "orca: the window and the page in Firefox and Chromium said all they must"
