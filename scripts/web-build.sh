#!/usr/bin/env bash
# Builds the game for the browser into build/web/site (installing what is missing): the page,
# its words, manifest, service worker and icons, the game as WebAssembly and its content in
# parts (scripts/web-pack.py: the first before the game starts, the rest while it plays),
# each also gzipped for servers that send precompressed files. Any static web host can serve
# that folder as it is. Prints the folder on its last line.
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
cp "$build/app/pairadise.js" "$build/app/pairadise.wasm" "$site/"
cp "$pairadise_root/web/index.html" "$pairadise_root/web/page.js" "$pairadise_root/web/page.css" \
  "$pairadise_root/web/manifest.webmanifest" "$site/"
python3 "$pairadise_root/scripts/web-pack.py" "$build/content" "$site"
echo "window.pairadiseWasmBytes = $(stat -c %s "$site/pairadise.wasm");" >> "$site/parts.js"
# The page's own words (a failed start, the loading bar) come before any content does.
python3 - "$pairadise_root/content/text" > "$site/page-texts.js" <<'PY'
import json, pathlib, sys
tables = {}
for table in sorted(pathlib.Path(sys.argv[1]).glob("*.json")):
    texts = json.loads(table.read_text(encoding="utf-8"))
    tables[table.stem] = {key: text for key, text in texts.items() if key.startswith("page.")}
print("// The page's words in every language (content/text, the keys page.*).")
print("window.pairadisePageTexts = " + json.dumps(tables, ensure_ascii=False, separators=(",", ":")) + ";")
PY
cp "$build/content/art/icon/icon.png" "$site/icons/icon-512.png"
rsvg-convert --width 192 --height 192 --output "$site/icons/icon-192.png" \
  "$pairadise_root/content/art/icon/icon.svg"
python3 "$pairadise_root/scripts/web-maskable-icon.py" "$pairadise_root/content/art/icon/icon.svg" > "$build/maskable.svg"
for size in 192 512; do
  rsvg-convert --width $size --height $size --output "$site/icons/maskable-$size.png" "$build/maskable.svg"
done

# The service worker keeps one cache per build: its name is the digest of every file it
# serves, so a new build replaces the old files all at once and an unchanged one costs nothing.
later=()
while IFS= read -r part; do later+=("$part"); done < <(cd "$site" && ls ./*.data | sed 's|^\./||' | grep -v '^game\.data$')
files=(./ index.html page.js page.css page-texts.js parts.js manifest.webmanifest icons/icon-192.png
  icons/icon-512.png icons/maskable-192.png icons/maskable-512.png pairadise.js pairadise.wasm game.data)
version="$(cd "$site" && sha256sum "${files[@]:1}" "${later[@]}" | sha256sum | cut -c1-16)"
list="$(printf '"%s", ' "${files[@]}")"
later_list="$(printf '"%s", ' "${later[@]}")"
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|${list%, }|" -e "s|@LATER@|${later_list%, }|" \
  "$pairadise_root/web/service-worker.js" > "$site/service-worker.js"

(cd "$site" && gzip -9 -k -n index.html page.js page.css page-texts.js parts.js manifest.webmanifest \
  service-worker.js pairadise.js pairadise.wasm ./*.data)
echo "web-build: $(du -sh "$site" | cut -f1) in $site" >&2
echo "$site"
