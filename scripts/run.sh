#!/usr/bin/env bash
# Installs what is missing, builds, and lists the MP3 files of a folder with virelo-cli.
# Without an argument it lists a demo folder of generated, tagged MP3 files.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
if [ $# -eq 0 ]; then
  python3 scripts/make-demo.py demo >/dev/null
  set -- demo
fi
./build/virelo-cli list "$@"
