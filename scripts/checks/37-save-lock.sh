#!/usr/bin/env bash
# Two copies of the game on one save: the second refuses to start, with a clear message and a
# non-zero exit, while --print-save still reads the save; and a first copy killed with SIGKILL
# leaves no lock behind, so the next start plays. (Two copies used to both write the whole
# record on exit, so closing the idle one wiped what the other had won.)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${PAIRADISE_BUILD_DIR:-$root/build/test}"
game="$build/app/pairadise"
name="37-save-lock"
work="$(mktemp -d)"
first=""
cleanup() {
  if [ -n "$first" ]; then
    kill -9 "$first" 2>/dev/null || true
    wait "$first" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
failures=0

fail() {
  echo "$name: $*" >&2
  failures=$((failures + 1))
}
run() { timeout 60 "$game" "$@"; }

[ -x "$game" ] || { echo "$name: $game was not built" >&2; exit 1; }

# Starts the first copy on the menu for far longer than the check needs, and waits for its
# first save: the lock is taken before it.
start_first() {
  "$game" --data-dir "$1" --windowed --frames 1000000 >"$work/first.out" 2>"$work/first.err" &
  first=$!
  for _ in $(seq 1 300); do
    [ -s "$1/saveGame.dat" ] && return 0
    kill -0 "$first" 2>/dev/null || break
    sleep 0.1
  done
  echo "$name: the first copy did not start: $(cat "$work/first.err")" >&2
  exit 1
}

dir="$work/save"
start_first "$dir"
before="$(sha256sum <"$dir/saveGame.dat")"

status=0
run --data-dir "$dir" --level 0 --windowed --frames 30 >/dev/null 2>"$work/second.err" || status=$?
[ "$status" != 0 ] || fail "a second copy on the same save started (exit 0)"
[ "$status" = 124 ] && fail "a second copy on the same save hung instead of refusing"
grep -q "Pairadise is already running with this save" "$work/second.err" ||
  fail "the second copy did not say why it stopped: $(cat "$work/second.err")"
status=0
run --data-dir "$dir" --clear-save --print-save >/dev/null 2>"$work/clear.err" || status=$?
[ "$status" != 0 ] || fail "--clear-save wrote over the save of a running copy"
grep -q "already running" "$work/clear.err" || fail "--clear-save did not say why it refused: $(cat "$work/clear.err")"
[ "$(sha256sum <"$dir/saveGame.dat")" = "$before" ] || fail "a refused copy changed the save"

# Reading the save is harmless while the game runs.
run --data-dir "$dir" --print-save >"$work/printed" 2>"$work/print.err" ||
  fail "--print-save failed while the game runs: $(cat "$work/print.err")"
grep -q '"levelSave"' "$work/printed" || fail "--print-save printed no save while the game runs"
[ "$(sha256sum <"$dir/saveGame.dat")" = "$before" ] || fail "--print-save changed the save of a running copy"

# Another folder is another save: a copy on it plays alongside.
run --data-dir "$work/other" --windowed --frames 30 >/dev/null 2>"$work/other.err" ||
  fail "a copy on another folder did not run beside the first: $(cat "$work/other.err")"

kill -0 "$first" 2>/dev/null || fail "the first copy ended before the check was done: $(cat "$work/first.err")"
kill -9 "$first"
wait "$first" 2>/dev/null || true
first=""
[ -e "$dir/pairadise.lock" ] || fail "the lock file is missing after the crash"
run --data-dir "$dir" --windowed --frames 30 >/dev/null 2>"$work/after.err" ||
  fail "after a kill -9 of the first copy the game did not start: $(cat "$work/after.err")"

if [ "$failures" -gt 0 ]; then
  exit 1
fi
echo "$name: a second copy refuses, --print-save reads, a killed copy leaves no stale lock"
