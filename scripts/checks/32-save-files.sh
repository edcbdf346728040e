#!/usr/bin/env bash
# Runs the game's save options against the file system's awkward cases: a save the player
# may not read, folders that cannot be written, a pipe or a planted link in the save's place,
# a stale temporary file, a full output. Progress is never lost and a failure is never
# reported as success. Permission cases run as "nobody" (setpriv), since root reads anything.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${PAIRADISE_BUILD_DIR:-$root/build/test}"
game="$build/app/pairadise"
name="32-save-files"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
export SDL_AUDIODRIVER=dummy
failures=0

fail() {
  echo "$name: $*" >&2
  failures=$((failures + 1))
}
# Runs the game with a time limit: a save that blocks must fail the check, not hang it.
run() { timeout 20 "$game" "$@"; }
fresh_dir() {
  local dir
  dir="$(mktemp -d "$work/case-XXXXXX")"
  chmod 755 "$dir"
  echo "$dir"
}
played_save() {
  run --print-save --data-dir "$1" >/dev/null
  # Any bytes that differ from a fresh save will do: the test only asks whether they survive.
  printf 'the player' >>"$1/saveGame.dat"
}

[ -x "$game" ] || { echo "$name: $game was not built" >&2; exit 1; }

# A save the game may not read is left as it is, never replaced, and --print-save says so.
nobody_game=()
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null 2>&1; then
  nobody_game=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
elif [ "$(id -u)" = 0 ]; then
  [ "${CI:-}" = true ] && { echo "$name: setpriv is missing (util-linux); it is needed as root" >&2; exit 1; }
  echo "$name: setpriv is missing, so the unreadable-save cases are skipped"
fi
if [ "$(id -u)" != 0 ] || [ "${#nobody_game[@]}" -gt 0 ]; then
  # "nobody" may not reach the build when it lies in a private folder (a clone in a folder
  # from mktemp -d): it runs a copy of the game and its content from the check's own folder.
  mkdir -p "$work/game"
  cp "$game" "$work/game/pairadise"
  cp -r "$build/content" "$work/game/content"
  chmod -R a+rX "$work/game"
  nobody_game+=("$work/game/pairadise" --content "$work/game/content")
  dir="$(fresh_dir)"
  played_save "$dir"
  before="$(sha256sum <"$dir/saveGame.dat")"
  chmod 600 "$dir/saveGame.dat"
  chmod 777 "$dir"
  if [ "$(id -u)" != 0 ]; then
    chmod 000 "$dir/saveGame.dat"
  fi
  if timeout 20 "${nobody_game[@]}" --print-save --data-dir "$dir" >"$work/out" 2>"$work/err"; then
    fail "--print-save exited 0 on a save it may not read"
  fi
  grep -q "cannot be read" "$work/err" || fail "no reason given for an unreadable save: $(cat "$work/err")"
  [ -s "$work/out" ] && fail "--print-save printed a record that is not the file's"
  [ "$(sha256sum <"$dir/saveGame.dat")" = "$before" ] || fail "an unreadable save was changed"
  compgen -G "$dir/saveGame.dat*.bad" >/dev/null && fail "an unreadable save was kept aside as damaged"
  [ -e "$dir/saveGame.dat.tmp" ] && fail "a temporary file was left beside an unreadable save"
  # The run itself goes on, on a record it does not save.
  timeout 20 "${nobody_game[@]}" --scene Sandbox --data-dir "$dir" --screenshot "$dir/shot.png" \
    >/dev/null 2>&1 || fail "the game did not run beside an unreadable save"
  [ "$(sha256sum <"$dir/saveGame.dat")" = "$before" ] || fail "a run overwrote an unreadable save"
  # Read-only folder: nothing can be written, so nothing printed can be on disk.
  ro="$(fresh_dir)"
  if timeout 20 "${nobody_game[@]}" --print-save --data-dir "$ro" >"$work/out" 2>/dev/null; then
    fail "--print-save exited 0 though no save could be written in a read-only folder"
  fi
fi

# Nothing on disk: a folder that cannot be made, /proc, a full disk (when one can be made).
blocker="$work/blocker"
: >"$blocker"
for data in "$blocker/save" /proc/pairadise-save; do
  if run --print-save --data-dir "$data" >/dev/null 2>&1; then
    fail "--print-save exited 0 though nothing could be written in $data"
  fi
done

# Output that cannot be written is an error, not a silent success.
dir="$(fresh_dir)"
if run --print-save --data-dir "$dir" >/dev/full 2>/dev/null; then
  fail "--print-save exited 0 writing to a full output"
fi
if run --scene Sandbox --screenshot /dev/full --data-dir "$dir" 2>/dev/null; then
  fail "--screenshot /dev/full exited 0"
fi

# A pipe, or a link to one, in the save's place is damage: kept aside, not waited on.
for kind in pipe link; do
  dir="$(fresh_dir)"
  if [ "$kind" = pipe ]; then
    mkfifo "$dir/saveGame.dat"
  else
    mkfifo "$dir/elsewhere"
    ln -s "$dir/elsewhere" "$dir/saveGame.dat"
  fi
  status=0
  run --print-save --data-dir "$dir" >"$work/out" 2>/dev/null || status=$?
  [ "$status" = 124 ] && fail "a $kind in place of the save hung the game"
  [ "$status" = 0 ] || fail "--print-save exited $status on a $kind in place of the save"
  [ -e "$dir/saveGame.dat.bad" ] || [ -L "$dir/saveGame.dat.bad" ] || fail "a $kind was not kept aside"
  [ -f "$dir/saveGame.dat" ] && [ ! -L "$dir/saveGame.dat" ] || fail "no fresh save replaced a $kind"
done

# A link planted at the temporary name is never followed.
dir="$(fresh_dir)"
echo precious >"$work/victim"
ln -s "$work/victim" "$dir/saveGame.dat.tmp"
run --print-save --data-dir "$dir" >/dev/null 2>&1 || fail "--print-save failed beside a planted link"
[ "$(cat "$work/victim")" = precious ] || fail "a link at the temporary name had its target overwritten"
[ -e "$dir/saveGame.dat.tmp" ] || [ -L "$dir/saveGame.dat.tmp" ] && fail "the planted link was left"

# --clear-save: the fresh save replaces the old one whole, or the old one stays and it fails.
dir="$(fresh_dir)"
played_save "$dir"
before="$(sha256sum <"$dir/saveGame.dat")"
mkdir "$dir/saveGame.dat.tmp"
if run --clear-save --print-save --data-dir "$dir" >/dev/null 2>&1; then
  fail "--clear-save --print-save exited 0 though the fresh save could not be written"
fi
if run --clear-save --scene Sandbox --screenshot "$work/shot.png" --data-dir "$dir" >/dev/null 2>&1; then
  fail "--clear-save exited 0 though the fresh save could not be written"
fi
[ "$(sha256sum <"$dir/saveGame.dat")" = "$before" ] || fail "a failed clear lost the old save"
rmdir "$dir/saveGame.dat.tmp"
# Without --print-save the clear happens too, and the game then runs.
run --clear-save --scene Sandbox --screenshot "$work/shot.png" --data-dir "$dir" >/dev/null 2>&1 ||
  fail "--clear-save did not go on to run the game"
fresh="$(fresh_dir)"
run --print-save --data-dir "$fresh" >/dev/null
cmp -s "$dir/saveGame.dat" "$fresh/saveGame.dat" || fail "--clear-save without --print-save did not clear"
# A stale temporary file from a crash is removed by the next save.
echo stale >"$dir/saveGame.dat.tmp"
run --clear-save --print-save --data-dir "$dir" >/dev/null 2>&1 || fail "a stale temporary file failed the save"
[ -e "$dir/saveGame.dat.tmp" ] && fail "a stale temporary file was left"

if [ "$failures" -gt 0 ]; then
  exit 1
fi
echo "$name: unreadable, unwritable, pipe, link, stale and full-output cases all behave"
