#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test: the whole suite, then the core
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz targets
# on their seed corpus (about 95 seconds for the default of 60; FUZZ_SECONDS overrides).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
bash scripts/install-deps.sh

echo "== build and test"
# The benchmarks and the screenshot tool are built too, so that they keep compiling.
bash scripts/build.sh -- -DVIRELO_BENCH=ON -DVIRELO_SCREENSHOT=ON
(cd build && ctest --output-on-failure -j"$jobs")

echo "== installation: files, validators, versions, no build paths; install and uninstall"
bash scripts/check-licence-headers.sh
bash scripts/check-installation.sh build
bash scripts/check-install-uninstall.sh build

echo "== core tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVIRELO_SANITIZE=ON -DVIRELO_WERROR=ON -DVIRELO_BENCH=OFF -DVIRELO_GUI=OFF >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs" -LE cli)

echo "== fuzzing the per-file load, the row decoding and the writes"
bash scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
