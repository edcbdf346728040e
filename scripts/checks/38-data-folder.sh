#!/usr/bin/env bash
# The game binary chooses its data folder by the XDG rules in odd environments: an empty or
# relative XDG_DATA_HOME is ignored, the default is ~/.local/share, and where no folder can be
# made the game says so and plays without saving, never falling back to the current folder
# (or, for an empty variable, to the root).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${PAIRADISE_BUILD_DIR:-$root/build/test}"
game="$build/app/pairadise"
name="38-data-folder"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
failures=0

fail() {
  echo "$name: $*" >&2
  failures=$((failures + 1))
}

[ -x "$game" ] || { echo "$name: $game was not built" >&2; exit 1; }

# Runs the game from an empty folder of its own with the given environment; the rest of the
# arguments go to the game. Prints the folder.
run_in() {
  local here
  here="$(mktemp -d "$work/cwd-XXXXXX")"
  (cd "$here" && env "$@" >"$here.out" 2>"$here.err") || echo "exit $?" >"$here.status"
  echo "$here"
}

home="$work/home"
mkdir -p "$home"
: >"$work/file"
expected="$home/.local/share/Pairadise/Pairadise/saveGame.dat"

# Each case: what it is, then the environment; the save goes to the default folder.
while IFS='|' read -r what variables; do
  rm -rf "$home/.local"
  # shellcheck disable=SC2086
  here="$(run_in -u XDG_DATA_HOME HOME="$home" $variables timeout 60 "$game" --print-save)"
  [ -e "$here.status" ] && fail "$what: --print-save failed: $(cat "$here.err")"
  [ -s "$expected" ] || fail "$what: no save at $expected"
  [ -z "$(ls -A "$here")" ] || fail "$what: files were made in the current folder: $(ls -A "$here")"
done <<'CASES'
XDG_DATA_HOME unset|
XDG_DATA_HOME empty|XDG_DATA_HOME=
XDG_DATA_HOME relative|XDG_DATA_HOME=data
CASES
[ -e /Pairadise ] && fail "an empty XDG_DATA_HOME made /Pairadise"

# An absolute XDG_DATA_HOME is the base, made if need be.
here="$(run_in XDG_DATA_HOME="$work/xdg" HOME="$home" timeout 60 "$game" --print-save)"
[ -s "$work/xdg/Pairadise/Pairadise/saveGame.dat" ] || fail "an absolute XDG_DATA_HOME was not used: $(cat "$here.err")"

# No folder can be made: the game plays without saving and says so once, on screen and in
# the log; --print-save has nothing to print.
while IFS='|' read -r what variables; do
  # shellcheck disable=SC2086
  here="$(run_in -u XDG_DATA_HOME $variables timeout 60 "$game" --screenshot "$work/shot.png" --frames 20)"
  [ -e "$here.status" ] && fail "$what: the game did not play: $(cat "$here.err")"
  [ "$(grep -c "There is no folder for the save" "$here.err")" = 1 ] ||
    fail "$what: the missing folder was not told once: $(cat "$here.err")"
  [ -z "$(ls -A "$here")" ] || fail "$what: files were made in the current folder: $(ls -A "$here")"
  # shellcheck disable=SC2086
  here="$(run_in -u XDG_DATA_HOME $variables timeout 60 "$game" --print-save)"
  [ -e "$here.status" ] || fail "$what: --print-save exited 0 with no folder to save in"
  [ -s "$here.out" ] && fail "$what: --print-save printed a save that is nowhere"
  [ -z "$(ls -A "$here")" ] || fail "$what: --print-save made files in the current folder: $(ls -A "$here")"
done <<CASES
a home that does not exist|HOME=/nonexistent
no home|-u HOME
XDG_DATA_HOME under a file|XDG_DATA_HOME=$work/file/data HOME=$home
CASES
[ -e /nonexistent ] && fail "a missing home folder was made"

if [ "$failures" -gt 0 ]; then
  exit 1
fi
echo "$name: the data folder follows the XDG rules, and without one the game says so and saves nothing"
