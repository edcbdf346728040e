#!/usr/bin/env bash
# Usage: check_layers_test.sh CHECKER FIXTURE_TREE LAYER...
# The layer check must fail on the fixture tree and name exactly its wrong includes, by
# file and line, as the tree's expected.txt lists them.
set -uo pipefail
checker="$1"
tree="$2"
shift 2

output="$(bash "$checker" "$tree" "$@" 2>/dev/null)"
status=$?
if [ "$status" -ne 1 ]; then
  echo "the layer check ended with status $status on $tree, expected 1 (wrong includes found)"
  exit 1
fi
if ! diff -u "$tree/expected.txt" <(printf '%s\n' "$output"); then
  echo "the layer check reported other includes than $tree/expected.txt lists"
  exit 1
fi
if bash "$checker" "$tree" >/dev/null 2>&1; then
  echo "the layer check passed without a list of layers"
  exit 1
fi
