#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Removes what scripts/install.sh installed into PREFIX (default /usr/local), as listed in
# PREFIX/share/virelo/install_manifest.txt, which the install kept with the installation (the
# build folder is not needed). Virelo's own folders go when they are empty, and the menu's
# and the icon theme's caches are refreshed, so that neither points at removed files.
# Usage: bash scripts/uninstall.sh [PREFIX]
set -euo pipefail
prefix=${1:-/usr/local}
prefix=${prefix%/}
manifest=$prefix/share/virelo/install_manifest.txt
if [ ! -f "$manifest" ]; then
  echo "No $manifest: Virelo was not installed into $prefix by scripts/install.sh." >&2
  exit 1
fi
files=()
while IFS= read -r file || [ -n "$file" ]; do
  [ -n "$file" ] && files+=("$file")
done <"$manifest"

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  for file in "${files[@]}"; do
    if [ -e "$file" ] && [ ! -w "$(dirname "$file")" ]; then sudo_cmd=(sudo); break; fi
  done
fi
for file in "${files[@]}"; do
  if [ -e "$file" ] || [ -L "$file" ]; then
    "${sudo_cmd[@]}" rm -f -- "$file"
    echo "removed $file"
  fi
done
# These folders belong to Virelo alone.
for folder in "$prefix/share/virelo" "$prefix/share/licenses/virelo"; do
  if [ -d "$folder" ]; then "${sudo_cmd[@]}" rmdir --ignore-fail-on-non-empty -- "$folder"; fi
done

# The caches are rebuilt from what is left; a cache with nothing left to describe goes too.
applications=$prefix/share/applications
if [ -d "$applications" ]; then
  if compgen -G "$applications/*.desktop" >/dev/null || compgen -G "$applications/*/*.desktop" >/dev/null; then
    if command -v update-desktop-database >/dev/null; then
      "${sudo_cmd[@]}" update-desktop-database -q "$applications" || true
    fi
  else
    "${sudo_cmd[@]}" rm -f -- "$applications/mimeinfo.cache"
  fi
fi
hicolor=$prefix/share/icons/hicolor
if [ -d "$hicolor" ]; then
  if [ -n "$(find "$hicolor" -type f ! -name icon-theme.cache ! -name index.theme -print -quit)" ]; then
    if command -v gtk-update-icon-cache >/dev/null; then
      "${sudo_cmd[@]}" gtk-update-icon-cache -q -t "$hicolor" || true
    fi
  else
    "${sudo_cmd[@]}" rm -f -- "$hicolor/icon-theme.cache"
  fi
fi
echo "Virelo is removed from $prefix"
