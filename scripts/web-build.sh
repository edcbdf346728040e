#!/usr/bin/env bash
# Builds the game for the browser into build/web/site (installing what is missing): the page,
# its manifest, service worker and icons, the game as WebAssembly and its content as one data
# file, each also gzipped for servers that send precompressed files. Any static web host can
# serve that folder as it is. Prints the folder on its last line.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
pairadise_install_packages
pairadise_install_packages "$pairadise_root/scripts/web-packages.txt"
# Debian's emscripten runs its JavaScript tools with Debian's node modules.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

prefix="$(bash "$pairadise_root/scripts/web-sdl-prefix.sh" | tail -1)"
build="${PAIRADISE_WEB_BUILD_DIR:-$pairadise_root/build/web}"
site="$build/site"
jobs="${PAIRADISE_JOBS:-$(( $(nproc 2>/dev/null || echo 2) > 8 ? 8 : $(nproc 2>/dev/null || echo 2) ))}"

# A build configured against another prefix remembers that prefix's libraries: start it over.
if [ "$(cat "$build/.sdl-prefix" 2>/dev/null)" != "$prefix" ]; then
  rm -f "$build/CMakeCache.txt"
  mkdir -p "$build"
  echo "$prefix" > "$build/.sdl-prefix"
fi
emcmake cmake -S "$pairadise_root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DPAIRADISE_TESTS=OFF -DPAIRADISE_BENCHMARKS=OFF -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
cmake --build "$build" --target pairadise -j "$jobs" >&2

rm -rf "$site"
mkdir -p "$site/icons"
cp "$build/app/pairadise.js" "$build/app/pairadise.wasm" "$build/app/pairadise.data" "$site/"
cp "$pairadise_root/web/index.html" "$pairadise_root/web/page.js" "$pairadise_root/web/page.css" \
  "$pairadise_root/web/manifest.webmanifest" "$site/"
cp "$build/content/art/icon/icon.png" "$site/icons/icon-512.png"
rsvg-convert --width 192 --height 192 --output "$site/icons/icon-192.png" \
  "$pairadise_root/content/art/icon/icon.svg"

# The service worker keeps one cache per build: its name is the digest of every file it
# serves, so a new build replaces the old files all at once and an unchanged one costs nothing.
files=(./ index.html page.js page.css manifest.webmanifest icons/icon-192.png icons/icon-512.png
  pairadise.js pairadise.wasm pairadise.data)
version="$(cd "$site" && sha256sum "${files[@]:1}" | sha256sum | cut -c1-16)"
list="$(printf '"%s", ' "${files[@]}")"
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|${list%, }|" "$pairadise_root/web/service-worker.js" \
  > "$site/service-worker.js"

for file in index.html page.js page.css manifest.webmanifest service-worker.js pairadise.js pairadise.wasm pairadise.data; do
  gzip -9 -k -n "$site/$file"
done
echo "web-build: $(du -sh "$site" | cut -f1) in $site" >&2
echo "$site"
