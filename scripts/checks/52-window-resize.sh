#!/usr/bin/env bash
# The game in a real window (under Xvfb, where it draws in software into the window's own
# surface) survives being resized through dozens of sizes in quick steps and fullscreen
# switched on and off by F11 and Alt+Enter, then exits 0 when closed.
#
# It runs the optimised build: the sanitizer's allocator never hands a freed surface's
# address out again, so the debug build cannot show a painter left drawing into a surface
# SDL has replaced. PAIRADISE_RELEASE_BUILD_DIR names a release build to use; by default the
# one scripts/test.sh makes (build/test-release), built here when its game is missing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
release="${PAIRADISE_RELEASE_BUILD_DIR:-$root/build/test-release}"
game="$release/app/pairadise"
name="52-window-resize"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for tool in xvfb-run xauth xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    if [ "${CI:-}" = true ]; then
      echo "$name: $tool is missing (scripts/packages-test.txt lists its package)" >&2
      exit 1
    fi
    echo "$name: $tool is missing, so no window is resized"
    exit 0
  fi
done

if [ ! -x "$game" ]; then
  echo "$name: building the release game in $release"
  if [ ! -f "$release/build.ninja" ]; then
    cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPAIRADISE_WERROR=ON \
      -DPAIRADISE_TESTS=ON -DPAIRADISE_BENCHMARKS=ON >"$work/configure.log"
  fi
  cmake --build "$release" --target pairadise >"$work/build.log" || { tail -n 40 "$work/build.log" >&2; exit 1; }
fi

# Runs inside the virtual display: starts the game, waits for its window, resizes it, switches
# fullscreen both ways, closes it (SDL turns SIGTERM into the window's close) and exits with
# the game's status.
cat >"$work/session.sh" <<'SESSION'
set -u
game="$1" work="$2"
"$game" --windowed --size 960x600 --lang en --data-dir "$work/data" >"$work/game.log" 2>&1 &
pid=$!
window=""
for _ in $(seq 100); do
  window="$(xdotool search --name '^Pairadise$' 2>/dev/null | head -n 1)" && [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "no game window appeared" >>"$work/game.log"
  kill "$pid" 2>/dev/null
  wait "$pid"
  exit 100
fi
sleep 1
xdotool windowfocus "$window" 2>/dev/null
alive() { kill -0 "$pid" 2>/dev/null; }
# A window edge dragged out and back: 20 pixels a step, a step every 50 ms.
for width in $(seq 480 20 1240) $(seq 1240 -20 480); do
  alive || break
  xdotool windowsize "$window" "$width" $((width * 5 / 8)) 2>/dev/null
  sleep 0.05
done
# Sizes far apart, one straight after another.
for size in "320 200" "1280 800" "640 900" "1100 300" "200 200" "1280 480" "700 700" "960 600"; do
  alive || break
  # shellcheck disable=SC2086
  xdotool windowsize "$window" $size 2>/dev/null
  sleep 0.02
done
for keys in F11 F11 alt+Return alt+Return F11 alt+Return F11 alt+Return F11 F11; do
  alive || break
  xdotool windowfocus "$window" 2>/dev/null
  xdotool key "$keys"
  sleep 0.3
done
sleep 0.5
kill -TERM "$pid" 2>/dev/null
wait "$pid"
SESSION

set +e
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout 180 \
  xvfb-run -a -s "-screen 0 1280x800x24" bash "$work/session.sh" "$game" "$work"
status=$?
set -e
if [ "$status" -ne 0 ]; then
  echo "$name: the resized game exited with $status instead of 0:" >&2
  tail -n 40 "$work/game.log" >&2
  exit 1
fi
echo "$name: the game survives resizing and fullscreen switches in a real window, and exits 0"
