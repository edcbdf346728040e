#!/usr/bin/env bash
# How often random swipes win a level: a good level is rarely won by chance.
#
#   tools/levels/random-play.sh TOOL FILE INDEX [TRIES] [LENGTH]
#
# Plays TRIES random sequences of LENGTH swipes (default 100 sequences of twice the level's
# minimum) and prints how many of them won. The swipes are seeded by the level index, so the
# figure is the same on every run.
set -euo pipefail
tool="${1:?usage: random-play.sh TOOL FILE INDEX [TRIES] [LENGTH]}"
file="${2:?}"
index="${3:?}"
tries="${4:-100}"
minimum="$("$tool" show "$file" "$index" | sed -n 's/.*, moves \([0-9]*\),.*/\1/p')"
length="${5:-$((2 * minimum))}"
wins=0
RANDOM=$((index + 1))
for ((t = 0; t < tries; t++)); do
  moves=""
  for ((m = 0; m < length; m++)); do moves+=$((RANDOM % 4)); done
  if "$tool" play "$file" "$index" "$moves" | grep -q '^won in'; then wins=$((wins + 1)); fi
done
echo "level $index: $wins of $tries random sequences of $length swipes won (minimum $minimum)"
