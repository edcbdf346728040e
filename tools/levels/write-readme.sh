#!/usr/bin/env bash
# Rebuilds content/levels/README.md: the hand-written head of tools/levels/README-head.md,
# then the progression and measured tables printed by build-levels.sh, then the check time.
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
  echo "The minimum of each level and the distinct positions its breadth-first solver reached."
  printf 'Checking all 63 (`pairadise-levels check content/levels/levels.json`, release build) took %.2f s.\n' \
    "$(echo "$end - $start" | bc)"
  echo
  echo "| # | minimum | states |"
  echo "|---|---|---|"
  sed -n '/^Measured/,$p' <<<"$tables" | grep '^|'
} >"$root/content/levels/README.md"
