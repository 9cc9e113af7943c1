#!/usr/bin/env bash
# Remakes docs/screenshot.png: the main window on the demo folder, drawn on Qt's offscreen
# platform (no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh virelo-screenshot -- -DVIRELO_SCREENSHOT=ON
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 scripts/make-demo.py "$work/demo" >/dev/null
mkdir -p docs
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" ./build/virelo-screenshot "$work/qxa.ini" "$work/demo" docs/screenshot.png
echo "docs/screenshot.png"
