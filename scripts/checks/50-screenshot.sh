#!/usr/bin/env bash
# Checks that the game draws headless from its command line, as players' bug reports and the
# documentation's pictures need: with no display at all, `--screenshot FILE --frames N` must
# save a 1280 x 800 PNG of the Sandbox scene, and a plain start must say there is no display
# and fail rather than run unseen.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${PAIRADISE_BUILD_DIR:-$root/build/test}"
game="$build/app/pairadise"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# Leak reports from the display libraries probing for a display are not the game's.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
export SDL_AUDIODRIVER=dummy

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --lang en --scene Sandbox \
  --screenshot "$out/sandbox.png" --frames 10
# A PNG starts with its signature; the header chunk holds width and height (big-endian).
signature="$(od -An -tx1 -N8 "$out/sandbox.png" | tr -d ' \n')"
size="$(od -An -tx1 -j16 -N8 "$out/sandbox.png" | tr -d ' \n')"
if [[ "$signature" != "89504e470d0a1a0a" || "$size" != "0000050000000320" ]]; then
  echo "50-screenshot: no 1280 x 800 PNG was written (signature $signature, size $size)" >&2
  exit 1
fi

if env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --frames 1 2> "$out/stderr"; then
  echo "50-screenshot: the game started without a display instead of saying so" >&2
  exit 1
fi
if ! grep -q "needs a display" "$out/stderr"; then
  echo "50-screenshot: no clear message without a display; it said: $(cat "$out/stderr")" >&2
  exit 1
fi
echo "50-screenshot: headless screenshot written; no-display start refused with a message"
