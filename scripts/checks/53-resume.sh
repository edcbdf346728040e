#!/usr/bin/env bash
# The game closed in the middle of a level keeps it beside the save: the real game in a window
# (under Xvfb) plays two moves of a level by keys and is ended by SIGTERM, as a closed window
# or a logout ends it; it must exit 0 and leave resume.json holding that level after two
# moves with their undo. Closed again at a level's start, nothing is kept.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${PAIRADISE_BUILD_DIR:-$root/build/test}"
game="$build/app/pairadise"
name="53-resume"
supp="$root/scripts/lsan.supp"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

[ -x "$game" ] || { echo "$name: $game was not built" >&2; exit 1; }
for tool in xvfb-run xauth xdotool jq; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    if [ "${CI:-}" = true ]; then
      echo "$name: $tool is missing (scripts/packages-test.txt lists its package)" >&2
      exit 1
    fi
    echo "$name: $tool is missing, so the closed game is not checked"
    exit 0
  fi
done

driver="$(find /usr/lib /usr/lib64 -path '*/dri/swrast_dri.so' 2>/dev/null | head -n 1 || true)"
# play DATA KEYS...: level 10 in a window; the first key closes the first start's tutorial
# page, each further key is a move; then SIGTERM. The game's exit code is the script's.
cat >"$work/play.sh" <<'PLAY'
#!/usr/bin/env bash
set -u
data="$1"
shift
"$GAME" --windowed --size 1280x800 --data-dir "$data" --level 10 >"$data.log" 2>&1 &
pid=$!
for _ in $(seq 1 300); do
  xdotool search --name Pairadise >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 3
for key in "$@"; do
  xdotool key "$key"
  sleep 2
done
kill -TERM "$pid"
wait "$pid"
PLAY
chmod +x "$work/play.sh"
windowed() {
  env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy GAME="$game" \
    LSAN_OPTIONS="suppressions=$supp:print_suppressions=0" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    ${driver:+LD_PRELOAD="$driver"} \
    timeout 120 xvfb-run -a -s "-screen 0 1280x800x24" "$work/play.sh" "$@"
}

mkdir -p "$work/moved" "$work/still"
if ! windowed "$work/moved" Return Right Left; then
  echo "$name: the game did not end cleanly on SIGTERM:" >&2
  tail -n 20 "$work/moved.log" >&2
  exit 1
fi
resume="$work/moved/resume.json"
[ -f "$resume" ] || { echo "$name: closed after two moves, the game kept no resume.json" >&2; exit 1; }
kept="$(jq -c '[.level, .moves, (.history | length)]' "$resume")"
if [ "$kept" != "[10,2,2]" ]; then
  echo "$name: resume.json holds [level, moves, undo positions] $kept, not [10,2,2]" >&2
  exit 1
fi

if ! windowed "$work/still" Return; then
  echo "$name: the game did not end cleanly on SIGTERM at a level's start:" >&2
  tail -n 20 "$work/still.log" >&2
  exit 1
fi
[ ! -e "$work/still/resume.json" ] || { echo "$name: a level closed at its start was kept" >&2; exit 1; }
echo "$name: a level closed in the middle is kept with its moves and undo; one at its start is not"
