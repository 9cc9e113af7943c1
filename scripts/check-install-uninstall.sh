#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks scripts/install.sh and scripts/uninstall.sh on a scratch prefix, from the built
# tree in build/ (or the folder given): the installation keeps its own list of files, and
# the uninstall, run where no build folder is, removes every installed file and leaves no
# menu or icon cache behind that points at a removed file.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
fail() { echo "install/uninstall check: $*" >&2; exit 1; }

bash scripts/install.sh --build-dir "$build" "$prefix" >/dev/null
manifest=$prefix/share/virelo/install_manifest.txt
[ -f "$manifest" ] || fail "no $manifest"
grep -qx "$prefix/bin/virelo-cli" "$manifest" || fail "the manifest does not list bin/virelo-cli"
grep -qx "$manifest" "$manifest" || fail "the manifest does not list itself"
if command -v update-desktop-database >/dev/null && [ -f "$prefix/share/applications/virelo.desktop" ]; then
  grep -q 'virelo.desktop' "$prefix/share/applications/mimeinfo.cache" || fail "the install did not refresh the menu cache"
fi

# The uninstall runs from a folder without any build folder beside it.
mkdir "$scratch/elsewhere"
cp scripts/uninstall.sh "$scratch/elsewhere/"
(cd "$scratch/elsewhere" && bash ./uninstall.sh "$prefix" >/dev/null)
# Nothing is left: neither an installed file nor a cache that would name one.
left=$(find "$prefix" -type f)
[ -z "$left" ] || fail "left behind: $left"
echo "install and uninstall: every file removed, no cache left behind"
