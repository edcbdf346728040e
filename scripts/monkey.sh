#!/usr/bin/env bash
# Plays the game with seeded random input for MINUTES of wall time: one seed after another
# (SEED only, when given), PAIRADISE_MONKEY_JOBS at once (1). Each seed plays up to
# PAIRADISE_MONKEY_GAME_MINUTES (10) of game time. Prints every seed with the screens it
# visited and how often it reached the congratulation after the last level, stops at the
# first failure and prints the command that replays it.
#   scripts/monkey.sh 60          an hour of seeds from a random start
#   scripts/monkey.sh 5 1234      seed 1234 for up to five minutes
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
minutes="${1:?usage: scripts/monkey.sh MINUTES [SEED]}"
seed="${2:-}"
build="${PAIRADISE_BUILD_DIR:-$root/build/test}"
jobs="${PAIRADISE_MONKEY_JOBS:-1}"
game_minutes="${PAIRADISE_MONKEY_GAME_MINUTES:-10}"
monkey="$build/tools/pairadise-monkey"
if [ ! -x "$monkey" ]; then
  echo "monkey: $monkey was not built (build the sanitizer build first: scripts/test.sh)" >&2
  exit 2
fi
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
logs="$root/build/monkey-logs"
mkdir -p "$logs"

deadline=$(( $(date +%s) + $(awk -v m="$minutes" 'BEGIN { printf "%d", m * 60 }') ))
next_seed="${seed:-$(( (RANDOM << 15 | RANDOM) % 1000000 ))}"
failed=0

# Runs one seed until its game time is played or the wall clock runs out; its output is
# kept in build/monkey-logs/seed-N.log.
play() {
  local s="$1" left=$(( deadline - $(date +%s) ))
  [ "$left" -lt 1 ] && left=1
  if "$monkey" --seed "$s" --minutes "$game_minutes" --wall-seconds "$left" >"$logs/seed-$s.log" 2>&1; then
    grep -E '^monkey: (seed .*frames|screen|levels|reached)' "$logs/seed-$s.log" || true
  else
    echo "monkey: seed $s FAILED (log: $logs/seed-$s.log)"
    tail -n 40 "$logs/seed-$s.log"
    return 1
  fi
}

while [ "$(date +%s)" -lt "$deadline" ] && [ "$failed" -eq 0 ]; do
  pids=()
  for _ in $(seq "$jobs"); do
    play "$next_seed" & pids+=("$!")
    [ -n "$seed" ] && break
    next_seed=$(( next_seed + 1 ))
  done
  for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
  done
  [ -n "$seed" ] && break
done
exit "$failed"
