#!/usr/bin/env bash
# Crashes while saving: COUNT times, starts tools/savekill (the game's own save service,
# saving numbered versions of the record in a loop), kills it with SIGKILL at a random moment
# and checks what the next start finds: the version it last announced or the one in flight,
# never another, never a torn record and never a fresh start. Then the disk fills up during
# the write, on a small tmpfs (as root; skipped loudly where mounting is refused) and under
# a file size limit: every save fails with its reason, the old save stays whole and the
# game saves again once there is room.
#   scripts/savekill.sh COUNT [BUILD_DIR]     (BUILD_DIR defaults to build/test)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
count="${1:?usage: scripts/savekill.sh COUNT [BUILD_DIR]}"
build="${2:-${PAIRADISE_BUILD_DIR:-$root/build/test}}"
tool="$build/tools/pairadise-savekill"
game="$build/app/pairadise"
name="savekill"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
for binary in "$tool" "$game"; do
  [ -x "$binary" ] || { echo "$name: $binary was not built" >&2; exit 1; }
done

work="$(mktemp -d)"
mounted=""
cleanup() {
  [ -n "$mounted" ] && umount "$mounted" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
kept="$root/build/savekill-failure"

# Keeps the evidence of a failure and stops.
fail() {
  echo "$name: FAILED: $*" >&2
  rm -rf "$kept"
  mkdir -p "$kept"
  cp -r "$work"/. "$kept"/ 2>/dev/null || true
  echo "$name: the save folder and the saver's output are kept in $kept" >&2
  exit 1
}

# The version a start of the game finds in folder $1 (the saver's own load), or a failure.
version_in() {
  local line
  line="$("$tool" verify "$1" 2>>"$work/verify.err")" || fail "after $2: ${line:-the saver printed nothing}"
  echo "${line#version }"
}

# The game itself must read the same record.
game_agrees() {
  local json
  json="$("$game" --print-save --data-dir "$1" 2>>"$work/game.err")" || fail "pairadise --print-save refused the save after $3"
  grep -q "\"tutorialMask\": *$2[,}]" <<<"$json" || fail "pairadise --print-save does not show version $2 after $3"
}

# --- SIGKILL at random moments --------------------------------------------------------
dir="$work/save"
"$tool" init "$dir" >/dev/null || fail "the first save could not be written"
expected=0
old_kept=0
new_kept=0
left_temporary=0
out="$work/saver.out"
for ((kill = 1; kill <= count; kill++)); do
  # Emptied first, so that no line of the last start is taken for one of this start.
  : >"$out"
  "$tool" loop "$dir" >>"$out" 2>"$work/saver.err" &
  pid=$!
  first=""
  for ((wait = 0; wait < 2000; wait++)); do
    read -r first <"$out" || true
    [ -n "$first" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.005
  done
  [ -z "$first" ] && read -r first <"$out" || true
  case "$first" in
    "loaded $expected") old_kept=$((old_kept + 1)) ;;
    "loaded $((expected + 1))") new_kept=$((new_kept + 1)) ;;
    *) kill -9 "$pid" 2>/dev/null || true
       fail "start $kill found \"${first:-nothing}\"; the last save announced was $expected, the one in flight $((expected + 1))" ;;
  esac
  found="${first#loaded }"
  # A kill at a random moment of the saves that follow, up to about 30 of them on a disk.
  printf -v delay '0.%03d' $((RANDOM % 40))
  sleep "$delay"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -e "$dir/saveGame.dat.tmp" ] && left_temporary=$((left_temporary + 1))
  last="$(grep -E '^(loaded|saved) [0-9]+$' "$out" | tail -n 1)"
  expected="${last##* }"
  [ -n "$expected" ] || fail "kill $kill: the saver announced nothing, not even its load of $found"
  if ((kill % 50 == 0)); then
    echo "$name: $kill kills, last announced save $expected"
  fi
done
final="$(version_in "$dir" "the last kill")"
[ "$final" = "$expected" ] || [ "$final" = "$((expected + 1))" ] ||
  fail "after the last kill the file holds $final; announced $expected"
game_agrees "$dir" "$final" "the last kill"
echo "$name: $count kills, every start found the announced save ($old_kept) or the one in flight ($new_kept);" \
  "$left_temporary kills left a temporary file behind, removed by the next save; $final saves in all"

# --- The disk fills up during the write -------------------------------------------------
# Expects a save of the next version in $1 to fail with its reason, the file to keep version
# $2 whole and no temporary file to stay behind.
expect_refused_save() {
  local dir=$1 version=$2 what=$3 status=0
  "$tool" loop "$dir" 3 >"$work/full.out" 2>"$work/full.err" || status=$?
  [ "$status" = 1 ] || fail "$what: the save did not fail (exit $status): $(cat "$work/full.out")"
  grep -q "^failed $((version + 1)): .*could not be written" "$work/full.out" ||
    fail "$what: the failure was not reported: $(cat "$work/full.out")"
  grep -q "could not be saved" "$work/full.err" || fail "$what: the game logged no error"
  [ ! -e "$dir/saveGame.dat.tmp" ] || fail "$what: the half-written temporary file stayed behind"
  [ "$(version_in "$dir" "$what")" = "$version" ] || fail "$what: the old save did not survive whole"
}

# Tmpfs: as little room as is left once the disk is full, then a page more each time, up
# to one page short of the save.
if mkdir -p "$work/tmpfs" && mount -t tmpfs -o size=512k,mode=0700 tmpfs "$work/tmpfs" 2>/dev/null; then
  mounted="$work/tmpfs"
  small="$mounted/save"
  "$tool" init "$small" >/dev/null || fail "tmpfs: the first save could not be written"
  size="$(stat -c %s "$small/saveGame.dat")"
  page=4096
  dd if=/dev/zero of="$mounted/filler" bs="$page" 2>/dev/null || true
  full_size="$(stat -c %s "$mounted/filler")"
  for ((free = 0; free * page < size; free++)); do
    truncate -s $((full_size - free * page)) "$mounted/filler"
    expect_refused_save "$small" 0 "tmpfs with $free free pages for a $size-byte save"
  done
  # The game's own --clear-save on the full disk: exit 1 with the reason, the save kept.
  status=0
  "$game" --clear-save --print-save --data-dir "$small" >/dev/null 2>"$work/game-full.err" || status=$?
  [ "$status" = 1 ] || fail "tmpfs: pairadise --clear-save on a full disk exited $status"
  [ "$(version_in "$small" "--clear-save on a full disk")" = 0 ] || fail "tmpfs: --clear-save lost the old save"
  rm "$mounted/filler"
  "$tool" loop "$small" 1 >/dev/null || fail "tmpfs: the save failed with room again"
  [ "$(version_in "$small" "the save with room again")" = 1 ] || fail "tmpfs: the save with room again was not kept"
  echo "$name: tmpfs full during a $size-byte save: every save refused and reported, the old save whole," \
    "and saved again once there was room"
else
  echo "$name: SKIPPED the tmpfs case: mounting a tmpfs is not allowed here (it needs root);" \
    "the file size limit below still fills the disk during the write" >&2
fi

# A file size limit (ulimit -f, in KiB) below the save's size: the write stops part way
# with EFBIG, since SIGXFSZ is ignored as a game on a full quota would see it.
limited="$work/limited"
"$tool" init "$limited" >/dev/null || fail "ulimit: the first save could not be written"
size="$(stat -c %s "$limited/saveGame.dat")"
for ((limit = 0; limit * 1024 < size; limit++)); do
  # The limit holds for every file the saver writes, so its output goes through a pipe.
  status=0
  output="$( (ulimit -f "$limit" && trap '' XFSZ && exec "$tool" loop "$limited" 3 2>&1) )" || status=$?
  [ "$status" = 1 ] || fail "ulimit -f $limit: the save did not fail (exit $status): $output"
  grep -q "^failed 1: .*could not be written" <<<"$output" ||
    fail "ulimit -f $limit: the failure was not reported: $output"
  grep -q "could not be saved" <<<"$output" || fail "ulimit -f $limit: the game logged no error"
  [ ! -e "$limited/saveGame.dat.tmp" ] || fail "ulimit -f $limit: the half-written temporary file stayed behind"
  [ "$(version_in "$limited" "ulimit -f $limit")" = 0 ] || fail "ulimit -f $limit: the old save did not survive whole"
done
"$tool" loop "$limited" 1 >/dev/null || fail "ulimit: the save failed without the limit"
game_agrees "$limited" 1 "the save without the limit"
echo "$name: file size limits of 0..$((limit - 1)) KiB on a $size-byte save: every save refused and reported," \
  "the old save whole"
