#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and starts Virelo on a folder of MP3 files. Without an
# argument it opens a demo folder of generated, tagged MP3 files. Without a display it
# says so and prints the folder's ID3v1.1 list with virelo-cli instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Only the two programs: the tests and benchmarks are for scripts/test.sh.
bash scripts/build.sh virelo virelo-cli
if [ $# -eq 0 ]; then
  python3 scripts/make-demo.py demo >/dev/null
  set -- demo
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): the desktop program" >&2
  echo "cannot open a window here. The same folder through virelo-cli:" >&2
  exec ./build/virelo-cli list "$@"
fi
# The program run from the build folder finds its help page and icon in the build
# folder's copy of the installed data.
VIRELO_DATA_DIR="$PWD/build/share/virelo" exec ./build/virelo "$@"
