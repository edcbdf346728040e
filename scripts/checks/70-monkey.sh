#!/usr/bin/env bash
# The monkey in the test command: first the proof that a seed replays (two short runs of one
# seed give the same hash of everything done and seen), then about a minute of random play
# on a seed of its own (PAIRADISE_MONKEY_SEED to choose one, PAIRADISE_MONKEY_SECONDS for
# another length). A failure prints the seed and the command that replays it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${PAIRADISE_BUILD_DIR:-$root/build/test}"
monkey="$build/tools/pairadise-monkey"
name="70-monkey"
[ -x "$monkey" ] || { echo "$name: $monkey was not built" >&2; exit 1; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

hash_of() { grep -o 'hash [0-9a-f]*' <<<"$1" | cut -d' ' -f2; }
replay_seed=$(( (RANDOM << 15 | RANDOM) % 1000000 ))
play_replay_seed() { "$monkey" --seed "$replay_seed" --frames 2400 --rescue-every 15 2>&1; }
first="$(play_replay_seed)" || { echo "$first" >&2; exit 1; }
second="$(play_replay_seed)" || { echo "$second" >&2; exit 1; }
if [ -z "$(hash_of "$first")" ] || [ "$(hash_of "$first")" != "$(hash_of "$second")" ]; then
  echo "$name: seed $replay_seed played twice did not repeat itself:" >&2
  echo "$first" >&2
  echo "$second" >&2
  exit 1
fi
echo "$name: seed $replay_seed repeats itself (hash $(hash_of "$first"))"

seed="${PAIRADISE_MONKEY_SEED:-$(( (RANDOM << 15 | RANDOM) % 1000000 ))}"
"$monkey" --seed "$seed" --minutes 60 --wall-seconds "${PAIRADISE_MONKEY_SECONDS:-60}"
