#!/usr/bin/env bash
# Rebuilds content/levels/README.md: the hand-written head of tools/levels/README-head.md,
# then the progression and measured tables printed by build-levels.sh with how often random
# swipes win each level, then the check time, then every level's code.
#
#   tools/levels/write-readme.sh TOOL
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tool="${1:?usage: write-readme.sh TOOL}"
tables="$("$root/tools/levels/build-levels.sh" "$tool" 2>/dev/null)"
start=$(date +%s.%N)
"$tool" check "$root/content/levels/levels.json" --expect 63 >/dev/null
end=$(date +%s.%N)
{
  cat "$root/tools/levels/README-head.md"
  echo
  echo "## Progression"
  echo
  echo "| # | world-level | idea | mechanics | minimum |"
  echo "|---|---|---|---|---|"
  sed -n '/^Progression/,/^Measured/p' <<<"$tables" | grep '^|'
  echo
  echo "## Measured"
  echo
  echo "The minimum of each level, the distinct positions its breadth-first solver reached, and how"
  echo "many of 100 random sequences of twice the minimum swipes win it (tools/levels/random-play.sh)."
  printf 'Checking all 63 (`pairadise-levels check content/levels/levels.json`, release build) took %.2f s.\n' \
    "$(echo "$end - $start" | bc)"
  echo
  echo "| # | minimum | states | random wins |"
  echo "|---|---|---|---|"
  sed -n '/^Measured/,$p' <<<"$tables" | grep '^|' | while read -r row; do
    index="$(cut -d'|' -f2 <<<"$row" | tr -d ' ')"
    wins="$("$root/tools/levels/random-play.sh" "$tool" "$root/content/levels/levels.json" "$index" 100 |
      sed 's/.*: \([0-9]*\) of.*/\1/')"
    echo "$row $wins |"
  done
  "$root/tools/levels/write-codes.sh" "$tool"
} >"$root/content/levels/README.md"
