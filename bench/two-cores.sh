#!/usr/bin/env bash
# The figures on a small machine: the game and its measurements pinned to two cores
# (taskset -c 0,1) from a release build, printed as the Markdown table of the README's
# benchmark section: start-up and the idle menu from bench_menu_startup_bench and
# bench_menu_idle_bench, the restart from bench_restart_bench (its frames drawn), the
# frame from bench_game_frame_bench (five repetitions, median); then every other benchmark
# once, each row with its time and label, as a second table. Needs xvfb.
#   bench/two-cores.sh [BUILD_DIR]     (default build/two-cores, configured and built here)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/two-cores}"
pin=(taskset -c 0,1)
# shellcheck source=bench/pinned-xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/pinned-xvfb.sh"
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  true
}
trap cleanup EXIT

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPAIRADISE_TESTS=ON \
  -DPAIRADISE_BENCHMARKS=ON >/dev/null
benchmarks=()
for source in "$root"/bench/*.cpp; do
  benchmarks+=("bench_$(basename "$source" .cpp)")
done
ninja -C "$build" -j 4 pairadise pairadise_content "${benchmarks[@]}" >/dev/null
export SDL_AUDIODRIVER=dummy

# One row per aggregate of a benchmark's CSV output: name without its suffixes, the two
# numbers of its arguments, the time and its unit, the label, and the named counter.
benchmark_rows() {  # aggregate (median, mean; "" for the plain rows), counter or "-"
  awk -F, -v aggregate="_$1" -v counter="$2" '
    NR == 1 { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); column[$i] = i }; next }
    {
      name = $1; gsub(/"/, "", name)
      if (aggregate != "_" && substr(name, length(name) - length(aggregate) + 1) != aggregate) next
      if (aggregate != "_") name = substr(name, 1, length(name) - length(aggregate))
      split(name, parts, "/")
      label = $column["label"]; gsub(/"/, "", label)
      value = (counter in column) ? $column[counter] : ""
      printf "%s %s %s %.3g %s %s|%s\n", parts[1], parts[2], parts[3], $3, $5, value, label
    }'
}

start_pinned_xvfb two-cores
# "first frame | whole run": to the menu's first frame presented, and to the exit.
startup_figures() {
  benchmark_rows "" whole_run_ms | awk '{ split($6, run, "|"); printf "%s %s | %.3g ms\n", $4, $5, run[1] }'
}
startup_window=$("${pin[@]}" env DISPLAY="$display" "$build/bench/bench_menu_startup_bench" \
  --benchmark_format=csv 2>/dev/null | startup_figures)
startup_offscreen=$("${pin[@]}" env SDL_VIDEODRIVER=offscreen "$build/bench/bench_menu_startup_bench" \
  --benchmark_format=csv 2>/dev/null | startup_figures)
idle=$("${pin[@]}" env DISPLAY="$display" "$build/bench/bench_menu_idle_bench" --benchmark_format=csv 2>/dev/null |
  awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); if ($i == "percent_of_a_core") c = i }; next }
           c { printf "%.1f%% of a core\n", $c }')
kill "$xvfb"
xvfb=""

restart=$("${pin[@]}" env SDL_VIDEODRIVER=offscreen "$build/bench/bench_restart_bench" --benchmark_filter='drawn:1' \
  --benchmark_format=csv 2>/dev/null | benchmark_rows "" - | awk '{ print $4 " " $5 }')

frames=$("${pin[@]}" env SDL_VIDEODRIVER=offscreen "$build/bench/bench_game_frame_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null | benchmark_rows median -)

echo "| Measured on two cores (taskset -c 0,1), release build | Figure |"
echo "|---|---|"
echo "| Process start to the main menu's first frame presented, in a window under Xvfb (mean of 20) | ${startup_window% |*} |"
echo "| ... and on to the exit: a second frame, the save and the teardown | ${startup_window#*| } |"
echo "| Process start to the first frame presented with SDL's offscreen video driver | ${startup_offscreen% |*} |"
echo "| ... and on to the exit | ${startup_offscreen#*| } |"
echo "| A level's restart: the request, the old scene torn down, the new one built, its first frame drawn in software at 1280x800 (level 31, mean of 50) | $restart |"
while read -r name first end time unit rest; do
  case "$name" in
    BM_GameFrameAtRest) what="at rest" ;;
    BM_GameFrameDuringMove) what="during a move" ;;
    *) what="$name" ;;
  esac
  echo "| A frame of the game screen on the busiest of levels $first..$((end - 1)) (${rest#*|}), $what (median of 5) | $time $unit |"
done <<<"$frames"
echo "| The idle main menu in a window under Xvfb, all threads, over 10 s | ${idle:-not measured} |"
echo

# A Markdown row per run of a benchmark's CSV output (labels may hold commas).
csv_rows() {  # the benchmark executable's name
  python3 -c '
import csv, sys
for row in csv.DictReader(line for line in sys.stdin if "," in line):
    what = row.get("error_message") or row.get("label") or ""
    print("| %s: %s | %.3g %s | %s |" % (sys.argv[1], row["name"], float(row["real_time"] or 0), row["time_unit"], what))
' "$1"
}

# Every other benchmark, once. A benchmark that fails or gives no CSV says so in its row.
echo "| Every other benchmark, on two cores, once (offscreen video driver) | Time | What |"
echo "|---|---|---|"
for name in "${benchmarks[@]}"; do
  case "$name" in
    bench_menu_startup_bench | bench_menu_idle_bench | bench_restart_bench | bench_game_frame_bench) continue ;;
  esac
  rows=$("${pin[@]}" env SDL_VIDEODRIVER=offscreen "$build/bench/$name" --benchmark_format=csv 2>/dev/null |
    csv_rows "$name" || true)
  echo "${rows:-| $name | did not finish | |}"
done
echo
echo "$(nproc) cores on the machine, load average $(cut -d' ' -f1-3 /proc/loadavg) while measured."
