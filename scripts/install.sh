#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Virelo without its tests and installs it for the desktop: the programs, the
# launcher, the icons, the AppStream description, the help page, the manual pages and the
# licence. The list of installed files is kept with the installation
# (PREFIX/share/virelo/install_manifest.txt), so that scripts/uninstall.sh works also once
# the build folder is gone.
# Usage: bash scripts/install.sh [--build-dir DIR] [PREFIX]
#   PREFIX defaults to /usr/local; asks for sudo when needed. --build-dir installs from a
#   folder that is configured and built already instead of building build-install/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=
if [ "${1:-}" = "--build-dir" ]; then
  build=${2:?--build-dir needs a folder}
  shift 2
fi
prefix=${1:-/usr/local}
case "$prefix" in /*) ;; *) prefix=$PWD/$prefix ;; esac

if [ -z "$build" ]; then
  bash scripts/install-deps.sh
  jobs=$(nproc 2>/dev/null || echo 2)
  # A build folder of its own, so that the test build in build/ keeps its options.
  build=build-install
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVIRELO_TESTS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
  cmake --build "$build" -j"$jobs"
fi

# sudo only when the prefix (or the folder it would be made in) is not ours to write.
existing=$prefix
while [ ! -e "$existing" ]; do existing=$(dirname "$existing"); done
sudo_cmd=()
if [ "$(id -u)" -ne 0 ] && [ ! -w "$existing" ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" cmake --install "$build" --prefix "$prefix"

# The manifest goes with the installation and lists itself (CMake ends its list without a
# line break).
manifest=$prefix/share/virelo/install_manifest.txt
list=$(mktemp)
trap 'rm -f "$list"' EXIT
{ cat "$build/install_manifest.txt"; echo; echo "$manifest"; } | grep -v '^$' >"$list"
"${sudo_cmd[@]}" install -D -m 644 "$list" "$manifest"

# Menus and icon themes notice new files at once when their caches are refreshed.
if command -v update-desktop-database >/dev/null; then
  "${sudo_cmd[@]}" update-desktop-database -q "$prefix/share/applications" || true
fi
if command -v gtk-update-icon-cache >/dev/null; then
  "${sudo_cmd[@]}" gtk-update-icon-cache -q -t "$prefix/share/icons/hicolor" || true
fi
echo "Installed into $prefix; start it from the menu, or run: virelo"
