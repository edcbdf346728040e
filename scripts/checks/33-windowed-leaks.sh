#!/usr/bin/env bash
# The sanitizer-built game, run in a window (under Xvfb): it must exit 0, so leak reports
# from system libraries are suppressed (scripts/lsan.supp); yet the suppressions must hide
# nothing of ours: every pattern names a system library that no symbol or file of the game
# matches, and a windowed program of our own that leaks still fails under them.
#
# The software OpenGL driver that SDL's renderer loads is unloaded when the display closes;
# what it had cached then looks leaked, and its frames no longer have names to suppress them
# by (they land in whatever is mapped there later). Loaded ahead of the game, it stays until
# the end, its caches stay reachable, and nothing needs hiding.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${PAIRADISE_BUILD_DIR:-$root/build/test}"
game="$build/app/pairadise"
name="33-windowed-leaks"
supp="$root/scripts/lsan.supp"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

[ -x "$game" ] || { echo "$name: $game was not built" >&2; exit 1; }
for tool in xvfb-run xauth nm g++ pkg-config; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    if [ "${CI:-}" = true ]; then
      echo "$name: $tool is missing (scripts/packages.txt lists its package)" >&2
      exit 1
    fi
    echo "$name: $tool is missing, so no windowed run is checked"
    exit 0
  fi
done

# The suppressions: library names only, and none of them matches the game.
patterns="$(sed -n 's/^leak://p' "$supp")"
[ -n "$patterns" ] || { echo "$name: $supp holds no leak suppressions" >&2; exit 1; }
nm -C --defined-only "$game" | awk '{ $1 = ""; $2 = ""; print }' >"$work/symbols"
(cd "$root" && git ls-files 2>/dev/null || find . -type f) >"$work/files"
while IFS= read -r pattern; do
  if [[ "$pattern" != *.so* ]]; then
    echo "$name: suppression \"$pattern\" does not name a shared library" >&2
    exit 1
  fi
  if [[ "$(basename "$game")" == *"$pattern"* ]] || grep -qF -- "$pattern" "$work/symbols" "$work/files"; then
    echo "$name: suppression \"$pattern\" matches the game's own code" >&2
    exit 1
  fi
done <<<"$patterns"

driver="$(find /usr/lib /usr/lib64 -path '*/dri/swrast_dri.so' 2>/dev/null | head -n 1 || true)"
windowed() {
  env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
    LSAN_OPTIONS="suppressions=$supp:print_suppressions=0" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0:detect_leaks=1" \
    ${driver:+LD_PRELOAD="$driver"} \
    timeout 120 xvfb-run -a -s "-screen 0 1280x800x24" "$@"
}

if ! windowed "$game" --windowed --scene Sandbox --frames 30 --data-dir "$work/data" >"$work/game.log" 2>&1; then
  echo "$name: a windowed run of the game failed:" >&2
  tail -n 40 "$work/game.log" >&2
  exit 1
fi

# shellcheck disable=SC2046
g++ -std=c++20 -g -O0 -fsanitize=address -fno-omit-frame-pointer "$root/tests/sanitizer/LeakyWindow.cpp" \
  $(pkg-config --cflags --libs sdl2) -o "$work/leaky-window"
if windowed "$work/leaky-window" >"$work/leaky.log" 2>&1; then
  echo "$name: a windowed program's own leak passed under the suppressions" >&2
  exit 1
fi
if ! grep -q "ForgetOneAllocation" "$work/leaky.log"; then
  echo "$name: the leak check did not name the leaking function:" >&2
  tail -n 40 "$work/leaky.log" >&2
  exit 1
fi
echo "$name: a windowed run exits 0, and a leak of our own still fails under the suppressions"
