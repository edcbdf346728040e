#!/usr/bin/env bash
# The game binary opens the puzzle of a day and the endless road from the command line, and
# refuses what cannot be played with one clear message and exit 2: a day that is no day, a
# day not yet come by the player's clock, an endless number below 1 or beyond the road won
# so far. A board that opens is drawn (a screenshot of it), and the road opens further once
# daily.json says the numbers before it were won.
set -euo pipefail

name="53-daily-start"
# shellcheck source=scripts/checks/lib/headless-game.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/headless-game.sh"

expect_drawn() {
  local what="$1"
  shift
  rm -f "$work/shot.png"
  run --screenshot "$work/shot.png" --frames 40 "$@"
  [ "$status" -eq 0 ] || fail "$what: exit $status instead of 0"
  [ -s "$work/shot.png" ] || fail "$what: no picture was drawn"
}

# Two days ahead, so that a midnight between here and the game's own look at the clock
# cannot make it today.
future="$(date -d '+2 days' +%F)"
expect_refused "a day that never was" "option --daily needs a day YYYY-MM-DD" --daily 2027-02-30
expect_refused "a day in words" "option --daily needs a day YYYY-MM-DD" --daily tomorrow
expect_refused "a day to come" "the puzzle of $future is not out yet" --daily "$future"
expect_refused "endless 0" "option --endless needs a number of the endless road, 1 or more" --endless 0
expect_refused "endless 99 on a fresh save" "endless level 99 is not open yet: the endless road is open up to 1" \
  --endless 99
[ ! -e "$work/data/daily.json" ] || fail "a refused start wrote daily.json"

expect_drawn "today's puzzle" --daily
expect_drawn "a past day's puzzle" --daily 2026-12-27
expect_drawn "the first endless level" --endless 1

data="$work/played"
mkdir -p "$data"
printf '{"endless": {"highest": 4, "stars": [3, 3, 2, 3]}}\n' >"$data/daily.json"
expect_drawn "the endless level after the highest won" --endless 5
expect_refused "beyond the road won" "the endless road is open up to 5" --endless 6

echo "$name: dailies and endless levels open from the command line; bad days, days to come and closed numbers refused"
