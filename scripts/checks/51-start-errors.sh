#!/usr/bin/env bash
# The game binary refuses what it cannot run with at once, with one clear message and exit 2,
# never an abort: a content folder that is empty or lacks a service's template, a screenshot
# that cannot be written (before the first of many frames), a level code that is damaged or
# cannot be won. A screenshot run stops at Ctrl+C
# or SIGTERM and saves nothing. A display that is named but cannot be opened is named in
# the message, with SDL's reason.
set -euo pipefail

name="51-start-errors"
# shellcheck source=scripts/checks/lib/headless-game.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/headless-game.sh"
content="$build/content"
[ -d "$content/prefabs" ] || { echo "$name: $content holds no built content" >&2; exit 1; }

# A content folder like the game's but for one damaged template: links to the real files.
damaged="$work/damaged"
mkdir -p "$damaged/prefabs"
for entry in "$content"/*; do
  [ "$(basename "$entry")" = prefabs ] || ln -s "$entry" "$damaged/"
done
for template in "$content"/prefabs/*; do
  ln -s "$template" "$damaged/prefabs/"
done
rm "$damaged/prefabs/Music Player.json"
printf '{"name": "Music Pl' >"$damaged/prefabs/Music Player.json"

mkdir "$work/empty" "$work/folder.png"
# 30 frames: the menu asks for its music within them. 100000 frames: a refusal only after
# them would run into the guard's 120 s.
expect_refused "an empty content folder" "prefabs/Music Player.json" --content "$work/empty" --frames 30
expect_refused "a damaged music player" "prefabs/Music Player.json" --content "$damaged" --frames 30
long="$work/$(printf 'x%.0s' $(seq 300)).png"
for shot in "$work/missing/shot.png" "$work/folder.png" "$long"; do
  expect_refused "screenshot $(basename "$shot")" "the screenshot cannot be written" --screenshot "$shot" \
    --frames 100000
done

# A level code that cannot be played is refused before anything is drawn: damaged (a wrong
# character, cut short, a hundred thousand characters), or a board with no way to win (a fruit each side
# of a hedgehog, in world 0).
expect_refused "a damaged code" "This code is damaged" --code EhBEBEmLKw --frames 100000
expect_refused "a truncated code" "This code is damaged" --code EhBEBE --frames 100000
expect_refused "a huge code" "This code is damaged" --code "$(head -c 100000 /dev/zero | tr '\0' A)" --frames 100000
expect_refused "an unwinnable code" "No way to win" --code EQiE0QARUT --frames 100000

# Stopped while it draws: the signal becomes SDL's quit once the sound is up, and the run
# ends at the next frame. Sent after a start-up's while, it finds the run in its frames.
set +e
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "$game" --lang en --data-dir "$work/data" \
  --screenshot "$work/stopped.png" --frames 1000000 2>"$work/stderr" >/dev/null &
pid=$!
sleep 5
kill -TERM "$pid"
stopped=""
for _ in $(seq 300); do
  kill -0 "$pid" 2>/dev/null || { stopped=yes; break; }
  sleep 0.1
done
if [ -z "$stopped" ]; then
  kill -KILL "$pid"
  wait "$pid"
  fail "a screenshot run went on for 30 s after SIGTERM"
fi
wait "$pid"
status=$?
set -e
[ "$status" -eq 1 ] || fail "a stopped screenshot run exited $status instead of 1"
grep -q "Stopped after" "$work/stderr" || fail "a stopped screenshot run did not say it stopped"
[ ! -e "$work/stopped.png" ] || fail "a stopped screenshot run saved a picture"

# A display that is named but does not answer (no server on it) is not "no display at all".
set +e
env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:97531 timeout 120 "$game" --lang en --data-dir "$work/data" \
  --frames 1 2>"$work/stderr" >/dev/null
status=$?
set -e
[ "$status" -ne 0 ] || fail "the game started on a display that does not exist"
grep -qF "DISPLAY=:97531 (" "$work/stderr" || fail "a display that cannot be opened is not named with a reason"
if grep -q "no X11 or Wayland session" "$work/stderr"; then fail "a named display was called no session"; fi

echo "$name: bad content, bad screenshot paths, unplayable level codes and a dead display refused with clear messages; SIGTERM stops a screenshot run"
