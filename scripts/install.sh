#!/usr/bin/env bash
# Builds Virelo without its tests and installs it for the desktop: the programs, the
# launcher, the icons, the AppStream description, the help page and the manual page.
# Usage: bash scripts/install.sh [PREFIX]   (default /usr/local; asks for sudo when needed)
# bash scripts/uninstall.sh removes exactly what was installed.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=${1:-/usr/local}
jobs=$(nproc 2>/dev/null || echo 2)
bash scripts/install-deps.sh

# A build folder of its own, so that the test build in build/ keeps its options.
cmake -S . -B build-install -DCMAKE_BUILD_TYPE=Release -DVIRELO_TESTS=OFF -DVIRELO_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build build-install -j"$jobs"

# sudo only when the prefix (or the folder it would be made in) is not ours to write.
existing=$prefix
while [ ! -e "$existing" ]; do existing=$(dirname "$existing"); done
sudo_cmd=()
if [ "$(id -u)" -ne 0 ] && [ ! -w "$existing" ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" cmake --install build-install

# Menus and icon themes notice new files at once when their caches are refreshed.
if command -v update-desktop-database >/dev/null; then
  "${sudo_cmd[@]}" update-desktop-database -q "$prefix/share/applications" || true
fi
if command -v gtk-update-icon-cache >/dev/null; then
  "${sudo_cmd[@]}" gtk-update-icon-cache -q -t "$prefix/share/icons/hicolor" || true
fi
echo "Installed into $prefix; start it from the menu, or run: virelo"
