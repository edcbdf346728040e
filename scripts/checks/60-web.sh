#!/usr/bin/env bash
# Checks the web build in a real browser: builds it (the SDL prefix is cached between runs,
# see scripts/web-sdl-prefix.sh), then Debian's Chromium, headless, with touch and Chrome's
# own audio rule, loads it from a local server at a phone's size: sound by touch, back on the
# menu, level 0 by key and swipe, a reload and an offline start, the first visit's bytes on a
# slow network, saving that fails, bad links and a missing .wasm (tests/web/browser-test.mjs).
# Its measurements are printed as "measured: ...".
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/scripts/setup.sh"
pairadise_install_packages "$root/scripts/web-packages.txt"
command -v npm >/dev/null 2>&1 || pairadise_install_packages "$root/scripts/web-npm-packages.txt"

# puppeteer-core at the locked version, with no browser of its own.
tests="$root/tests/web"
if [ ! -f "$tests/node_modules/.package-lock.json" ] ||
  ! cmp -s "$tests/package-lock.json" "$tests/node_modules/.pairadise-lock"; then
  (cd "$tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  cp "$tests/package-lock.json" "$tests/node_modules/.pairadise-lock"
fi

site="$(bash "$root/scripts/web-build.sh" | tail -1)"
# The game screen takes swipes once it feeds its swipe handler; until then only keys play.
swipe=optional
if grep -q "SwipeHandler" "$root/screen/GameController.cpp" 2>/dev/null; then
  swipe=required
fi
node "$tests/browser-test.mjs" "$site" --swipe "$swipe"
