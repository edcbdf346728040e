#!/usr/bin/env bash
# Fuzzes the save reader for a short while with libFuzzer (clang, ASan + UBSan), seeded with
# a save the game itself wrote. Fails on any crash, leak, sanitizer report or round-trip fault.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${PAIRADISE_BUILD_DIR:-$root/build/test}"
out="$root/build/fuzz-save"
seconds="${PAIRADISE_FUZZ_SECONDS:-20}"
mkdir -p "$out/corpus"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "30-fuzz-save: clang++ is missing (it is in scripts/packages.txt)" >&2
  exit 1
fi

sources=("$root"/progress/nrbf/*.cpp "$root/progress/SaveGameStream.cpp" "$root/tests/fuzz/SaveReaderFuzz.cpp")
binary="$out/save_reader_fuzz"
if [ ! -x "$binary" ] || [ -n "$(find "${sources[@]}" "$root"/progress/nrbf/*.h "$root"/progress/*.h -newer "$binary" 2>/dev/null)" ]; then
  clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I "$root" "${sources[@]}" -o "$binary"
fi

if [ -x "$build/app/pairadise" ]; then
  seed_dir="$(mktemp -d)"
  trap 'rm -rf "$seed_dir"' EXIT
  "$build/app/pairadise" --print-save --data-dir "$seed_dir" >/dev/null
  cp "$seed_dir/saveGame.dat" "$out/corpus/game-save.dat"
fi

"$binary" "$out/corpus" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$out/" 2>&1 | tail -n 12
echo "30-fuzz-save: no faults in ${seconds} s"
