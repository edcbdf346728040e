#!/usr/bin/env bash
# Prints the codes section of content/levels/README.md: every shipped level's code, to pass on.
#
#   tools/levels/write-codes.sh TOOL
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tool="${1:?usage: write-codes.sh TOOL}"
echo
echo "## Codes"
echo
echo "Each level as a code to pass on: \`pairadise --code CODE\` opens it, proven again"
echo "(\`pairadise-levels code\` prints them, \`pairadise-levels decode\` reads them back)."
echo
echo "| # | world-level | code |"
echo "|---|---|---|"
"$tool" code "$root/content/levels/levels.json" | while read -r index code; do
  echo "| $index | $((index / 21))-$((index % 21 + 1)) | \`$code\` |"
done
