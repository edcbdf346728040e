#!/usr/bin/env bash
# Fuzzes the readers of the game's JSON content and of level codes with libFuzzer (clang, ASan +
# UBSan), each for a short while and side by side: the level document, the animation
# controllers, the templates, the player's settings file and the level codes (tests/fuzz). Each starts from its seeds in
# tests/fuzz/corpus/<target> and from what earlier runs found (build/fuzz-content/corpus/
# <target>). Fails on any crash, leak, hang, sanitizer report or broken round trip; the
# input that did it is kept in build/fuzz-content/ and replays with:
#   build/fuzz/tests/fuzz/<target>_fuzz FILE
#   PAIRADISE_FUZZ_SECONDS=600 bash scripts/checks/36-fuzz-content.sh    (ten minutes each)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
name="36-fuzz-content"
build="$root/build/fuzz"
out="$root/build/fuzz-content"
seconds="${PAIRADISE_FUZZ_SECONDS:-12}"
targets=(level_document animation_controller template settings level_code)

if ! command -v clang++ >/dev/null 2>&1; then
  echo "$name: clang++ is missing (it is in scripts/packages.txt)" >&2
  exit 1
fi

# Its own build: every library instrumented for coverage, optimised a little for speed.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE= \
    -DCMAKE_CXX_FLAGS="-O1 -g" -DPAIRADISE_SANITIZE=ON -DPAIRADISE_FUZZ=ON \
    -DPAIRADISE_TESTS=OFF -DPAIRADISE_BENCHMARKS=OFF >/dev/null
fi
jobs="$(nproc 2>/dev/null || echo 2)"
((jobs > 6)) && jobs=6
mkdir -p "$out"
if ! ninja -C "$build" -j "$jobs" "${targets[@]/%/_fuzz}" >"$out/build.log" 2>&1; then
  echo "$name: the fuzz targets did not build with clang:" >&2
  grep -E 'error|FAILED' -A3 "$out/build.log" | head -n 30 >&2
  exit 1
fi

# The templates find sprites, fonts, levels and sounds in the test build's content, if built.
content="${PAIRADISE_BUILD_DIR:-$root/build/test}/content"
[ -d "$content" ] && export PAIRADISE_FUZZ_CONTENT="$content"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

pids=()
for target in "${targets[@]}"; do
  mkdir -p "$out/corpus/$target"
  dict=()
  [ -f "$root/tests/fuzz/$target.dict" ] && dict=(-dict="$root/tests/fuzz/$target.dict")
  "$build/tests/fuzz/${target}_fuzz" "$out/corpus/$target" "$root/tests/fuzz/corpus/$target" \
    "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$out/$target-" >"$out/$target.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  if wait "${pids[$i]}"; then
    stats="$(grep -E '^#[0-9]+.*(DONE|cov:)' "$out/$target.log" | tail -n 1 | sed -E 's/^#[0-9]+[[:space:]]+[A-Z]+[[:space:]]+//')"
    echo "$name: $target: no faults in $seconds s ($(grep -E '^stat::number_of_executed_units' "$out/$target.log" | awk '{print $2}') runs; $stats)"
  else
    failed=1
    echo "$name: $target FAILED; its log is $out/$target.log:" >&2
    grep -E 'ERROR|SUMMARY|Test unit written|==[0-9]+==' "$out/$target.log" | head -n 20 >&2
  fi
done
exit "$failed"
