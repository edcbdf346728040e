#!/usr/bin/env bash
# What the game costs while the player does nothing: for the main menu, a level at rest and
# a hidden window (minimised: without a window manager under Xvfb a minimised window is an
# unmapped one), the share of one core used (all threads, and the X server's beside it),
# the wake-ups a second (voluntary and involuntary context switches of every thread) and
# the proportional memory (PSS), over 10 s after a settling time (a level's tutorial page put
# away first). Sound goes to SDL's dummy driver unless SDL_AUDIODRIVER says otherwise, with
# the music on as a new player has it. The game and Xvfb are
# pinned to two cores. When gnome-2048 is installed it is measured the same way, side by
# side, as a yardstick. Needs xvfb and xdotool.
#   bench/idle-cost.sh [BUILD_DIR] [LEVEL]     (default build/release and level 61)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/release}"
level="${2:-61}"
game="$build/app/pairadise"
peer="$(command -v gnome-2048 || true)"
[ -z "$peer" ] && [ -x /usr/games/gnome-2048 ] && peer=/usr/games/gnome-2048
pin=(taskset -c 0,1)
# shellcheck source=bench/pinned-xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/pinned-xvfb.sh"
ticks=$(getconf CLK_TCK)
settle=${IDLE_COST_SETTLE:-5}
seconds=${IDLE_COST_SECONDS:-10}
data="$(mktemp -d)"
xvfb=""
running=""
cleanup() {
  [ -n "$running" ] && kill "$running" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$data"
  true
}
trap cleanup EXIT

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Context switches of every thread alive now.
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { sum += $2 } END { print sum + 0 }'
}
pss_mib() { awk '/^Pss:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/smaps_rollup"; }

start_pinned_xvfb idle-cost
export DISPLAY="$display" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# label, what to do once it settled (hide: unmap the window; dismiss: press Return, which
# puts a level's tutorial page away, and settle again; rest: nothing), then the command.
measure() {
  local label=$1 then=$2
  shift 2
  "${pin[@]}" "$@" >/dev/null 2>&1 &
  running=$!
  sleep "$settle"
  if [ "$then" = dismiss ]; then
    for window in $(xdotool search --onlyvisible --pid "$running" 2>/dev/null); do
      xdotool key --window "$window" Return 2>/dev/null || true
    done
    sleep "$settle"
  fi
  if [ "$then" = hide ]; then
    for window in $(xdotool search --onlyvisible --pid "$running" 2>/dev/null); do
      xdotool windowunmap "$window" 2>/dev/null || true
    done
    sleep 1
  fi
  local cpu0 x0 sw0 cpu1 x1 sw1 pss
  cpu0=$(cpu_ticks "$running")
  x0=$(cpu_ticks "$xvfb")
  sw0=$(switches "$running")
  sleep "$seconds"
  cpu1=$(cpu_ticks "$running")
  x1=$(cpu_ticks "$xvfb")
  sw1=$(switches "$running")
  pss=$(pss_mib "$running")
  kill "$running" 2>/dev/null || true
  wait "$running" 2>/dev/null || true
  running=""
  awk -v label="$label" -v cpu=$((cpu1 - cpu0)) -v x=$((x1 - x0)) -v sw=$((sw1 > sw0 ? sw1 - sw0 : 0)) -v pss="$pss" \
    -v ticks="$ticks" -v seconds="$seconds" 'BEGIN {
      printf "| %s | %.2f %% | %.2f %% | %.0f | %s MiB |\n", label, 100 * cpu / ticks / seconds,
        100 * x / ticks / seconds, sw / seconds, pss }'
}

echo "| Idle, two cores (taskset -c 0,1), Xvfb 1280x800, ${seconds} s | CPU of a core | X server | Wake-ups/s | PSS |"
echo "|---|---|---|---|---|"
game_run=(env HOME="$data" "$game" --windowed --size 1280x800 --data-dir "$data/save")
measure "Pairadise, main menu" rest "${game_run[@]}"
measure "Pairadise, level $level at rest" dismiss "${game_run[@]}" --level "$level"
measure "Pairadise, main menu, window hidden" hide "${game_run[@]}"
if [ -n "$peer" ]; then
  peer_run=(env HOME="$data" XDG_DATA_HOME="$data/share" XDG_CONFIG_HOME="$data/config" GSETTINGS_BACKEND=memory
    "$peer")
  measure "gnome-2048, new game" rest "${peer_run[@]}"
  measure "gnome-2048, window hidden" hide "${peer_run[@]}"
fi
echo
echo "$(nproc) cores on the machine, load average $(cut -d' ' -f1-3 /proc/loadavg) while measured."
