#!/usr/bin/env bash
# Proves every shipped level: valid records, "moves" equal to the solver's minimum and a
# "solution" that wins in exactly that many moves.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
levels="$root/content/levels/levels.json"
if [ ! -f "$levels" ]; then
  echo "20-levels: $levels is missing: the game cannot be played without its levels" >&2
  exit 1
fi
tool="${PAIRADISE_BUILD_DIR:?PAIRADISE_BUILD_DIR is not set}/tools/pairadise-levels"
if [ ! -x "$tool" ]; then
  echo "20-levels: $tool was not built" >&2
  exit 1
fi
# Only the failing levels and the summary are worth a line in the CI log.
status=0
report="$("$tool" check "$levels" --expect 63)" || status=$?
grep -v ' ok moves=' <<<"$report" || true
exit "$status"
