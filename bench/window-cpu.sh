#!/usr/bin/env bash
# What the game's window costs while it sits idle: CPU (share of one core, all threads) and
# memory over 10 seconds, for each scene named, in a window under Xvfb and with SDL's
# offscreen video driver, then the offscreen frame rate (600 frames timed, start-up
# included). Needs xvfb.
#   bench/window-cpu.sh build/release Sandbox "Gallery 6"
set -euo pipefail
build=${1:?usage: bench/window-cpu.sh BUILD_DIR SCENE...}
shift
game="$build/app/pairadise"
ticks=$(getconf CLK_TCK)
seconds=10

# CPU ticks (user + system) of a process so far.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

measure() {  # label, then the command that runs the game in the background
  local label=$1
  shift
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 3
  local before
  before=$(cpu_ticks "$pid")
  sleep "$seconds"
  local after rss
  after=$(cpu_ticks "$pid")
  rss=$(awk '/VmRSS/ {print int($2 / 1024)}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$label: $(( (after - before) * 100 / ticks / seconds ))% of a core, ${rss} MB"
}

display=":$(( 90 + RANDOM % 100 ))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1
for scene in "$@"; do
  measure "$scene, window under Xvfb" env DISPLAY="$display" SDL_AUDIODRIVER=dummy "$game" --scene "$scene"
  measure "$scene, offscreen driver" env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" --scene "$scene"
  start=$(date +%s.%N)
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" --scene "$scene" --frames 600 >/dev/null 2>&1
  end=$(date +%s.%N)
  echo "$scene, offscreen driver: $(echo "600 / ($end - $start)" | bc) frames per second"
done
