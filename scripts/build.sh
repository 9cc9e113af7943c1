#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds Virelo in build/ (Release with debug info, warnings as errors).
# Usage: bash scripts/build.sh [TARGET...] [-- CMAKE-OPTION...]
# Without targets it builds everything the configuration holds; options after "--" go to
# the configuration (such as -DVIRELO_BENCH=ON) and stay in build/ for later runs.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
targets=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do targets+=(--target "$1"); shift; done
[ $# -gt 0 ] && shift
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIRELO_WERROR=ON "$@" >/dev/null
cmake --build build -j"$jobs" "${targets[@]}"
