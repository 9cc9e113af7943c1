#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Remakes docs/screenshot.png: the main window on the demo folder, drawn on Qt's offscreen
# platform (no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The demo folder has Japanese names: without a font that has their characters the picture
# would show empty boxes. The fonts are needed for the picture only, not to build or test.
if ! dpkg-query -W -f='${Status}' fonts-noto-cjk 2>/dev/null | grep -q "install ok installed"; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends fonts-noto-cjk ||
    { "${sudo_cmd[@]}" apt-get update -q &&
      DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends fonts-noto-cjk; }
fi
bash scripts/build.sh virelo-screenshot -- -DVIRELO_SCREENSHOT=ON
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 scripts/make-demo.py "$work/demo" >/dev/null
mkdir -p docs
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" ./build/virelo-screenshot "$work/qxa.ini" "$work/demo" docs/screenshot.png
echo "docs/screenshot.png"
