#!/usr/bin/env bash
# Builds content/levels/levels.json from the drawn levels of tools/levels/levels.txt.
#
#   tools/levels/build-levels.sh TOOL [SOURCE] [OUTPUT]
#
# TOOL is the built pairadise-levels. The boards, looks and scenery come from SOURCE; the
# "moves" and "solution" of every record come from `TOOL solve`, never from the source. The
# floor pictures of mud and arrows and the markers of walls are laid from the board codes, so no
# such tile is ever left invisible. Scenery that would overlap the board, another piece of
# scenery or the screen edge is dropped with a warning. The measured table (minimum and solver
# states of each level) is printed at the end for content/levels/README.md.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tool="${1:?usage: build-levels.sh TOOL [SOURCE] [OUTPUT]}"
source_file="${2:-$root/tools/levels/levels.txt}"
output="${3:-$root/content/levels/levels.json}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

awk -f "$root/tools/levels/levels-from-text.awk" "$source_file" >"$work/unsolved.json"
"$tool" solve "$work/unsolved.json" --max-states 20000000 >"$work/solved.txt"

if grep -v ' moves=' "$work/solved.txt" >&2; then
  echo "build-levels: the levels above have no solution" >&2
  exit 1
fi

# Records are one a line, so the solver's line i fills line i + 2 of the document.
awk 'NR == FNR { split($2, m, "="); split($3, s, "="); moves[$1] = m[2]; sol[$1] = s[2]; next }
     /\{"dimx"/ { i = n++; sub(/"moves":0,"solution":\[\]/, "\"moves\":" moves[i] ",\"solution\":[" sol[i] "]") }
     { print }' "$work/solved.txt" "$work/unsolved.json" >"$output"

"$tool" check "$output" --expect 63 | grep -v ' ok moves=' || true

echo "Progression (index, world-level, idea, mechanics, minimum):"
awk 'NR == FNR { split($2, m, "="); moves[$1] = m[2]; next }
     $1 == "world" { world = $2 }
     $1 == "level" { if (n) print line " | " moves[n - 1] " |"; sub(/^level /, ""); idea = $0
                     line = sprintf("| %d | %d-%d | %s", n, world, n % 21 + 1, idea); n++ }
     $1 == "mech" { sub(/^mech /, ""); line = line " | " $0 }
     END { if (n) print line " | " moves[n - 1] " |" }' "$work/solved.txt" "$source_file"
echo "Measured (index, minimum, states explored):"
awk '{ split($2, m, "="); split($NF, s, "="); printf "| %d | %d | %s |\n", $1, m[2], s[2] }' "$work/solved.txt"
