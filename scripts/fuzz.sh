#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs the per-file load for the given number of seconds (default 60) and the row
# decoding's comparison with TagLib for half as long, on the seed corpus in fuzz/corpus.
# New inputs go to temporary folders; crashes are left in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=$(nproc 2>/dev/null || echo 2)
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIRELO_FUZZ=ON \
  -DVIRELO_TESTS=OFF -DVIRELO_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-fuzz --target fuzz-load-file fuzz-id3v2-rows -j"$jobs"
work=$(mktemp -d)
rows=$(mktemp -d)
trap 'rm -rf "$work" "$rows"' EXIT
cd build-fuzz
./fuzz/fuzz-load-file -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$work" ../fuzz/corpus
./fuzz/fuzz-id3v2-rows -max_total_time="$(( (seconds + 1) / 2 ))" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$rows" ../fuzz/corpus
