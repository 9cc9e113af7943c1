#!/usr/bin/env bash
# Removes the files that scripts/install.sh installed, as listed by CMake in
# build-install/install_manifest.txt (CMake ends it without a line break), and the help
# page's folder, which is Virelo's alone.
set -euo pipefail
cd "$(dirname "$0")/.."
manifest=build-install/install_manifest.txt
if [ ! -f "$manifest" ]; then
  echo "No $manifest: nothing was installed from this folder (or the build folder was removed)." >&2
  exit 1
fi
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  while IFS= read -r file || [ -n "$file" ]; do
    if [ -e "$file" ] && [ ! -w "$(dirname "$file")" ]; then sudo_cmd=(sudo); break; fi
  done <"$manifest"
fi
while IFS= read -r file || [ -n "$file" ]; do
  if [ -e "$file" ] || [ -L "$file" ]; then
    "${sudo_cmd[@]}" rm -f -- "$file"
    echo "removed $file"
  fi
  # The help page's folder belongs to Virelo alone.
  case "$file" in
    */share/doc/virelo/*) "${sudo_cmd[@]}" rmdir --ignore-fail-on-non-empty -- "$(dirname "$file")" 2>/dev/null || true ;;
  esac
done <"$manifest"
