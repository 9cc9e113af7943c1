#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs, out of the given number of seconds (default 60), the per-file load for three
# quarters, the row decoding's comparison with TagLib for a third and the ID3v2 and ID3v1
# writes for half, on the seed corpus in fuzz/corpus (for the writes each file follows the
# bytes that choose a field and its new text).
# New inputs go to temporary folders; crashes are left in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=$(nproc 2>/dev/null || echo 2)
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIRELO_FUZZ=ON \
  -DVIRELO_TESTS=OFF -DVIRELO_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-fuzz --target fuzz-load-file fuzz-id3v2-rows fuzz-id3v2-write -j"$jobs"
work=$(mktemp -d)
rows=$(mktemp -d)
writes=$(mktemp -d)
write_seeds=$(mktemp -d)
trap 'rm -rf "$work" "$rows" "$writes" "$write_seeds"' EXIT
# Each seed file with a field (title, artist, year, genre) and a text of three pieces.
for seed in fuzz/corpus/*; do
  for field in 0 1 3 6; do
    { printf "\\$(printf '%03o' "$field")\\003abc"; cat "$seed"; } > "$write_seeds/$field-$(basename "$seed")"
  done
done
cd build-fuzz
./fuzz/fuzz-load-file -max_total_time="$(( seconds * 3 / 4 ))" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$work" ../fuzz/corpus
./fuzz/fuzz-id3v2-rows -max_total_time="$(( (seconds + 2) / 3 ))" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$rows" ../fuzz/corpus
# Each write is flushed to disk; in memory (where the machine has it) that costs nothing.
shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm="${TMPDIR:-/tmp}"
TMPDIR="$shm" ./fuzz/fuzz-id3v2-write -max_total_time="$(( (seconds + 1) / 2 ))" -max_len=65536 -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 "$writes" "$write_seeds"
