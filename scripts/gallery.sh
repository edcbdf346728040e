#!/usr/bin/env bash
# Builds the game and renders every page of the gallery headless into a folder:
#   scripts/gallery.sh [FOLDER] [FRAMES]   (defaults: build/gallery, 40 frames per page)
# Page N is the scene "Gallery N"; FRAMES chooses the moment of its animations.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
pairadise_install_packages
build_dir="$pairadise_root/build/release"
pairadise_configure_and_build "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPAIRADISE_TESTS=OFF -DPAIRADISE_BENCHMARKS=OFF
out="${1:-$pairadise_root/build/gallery}"
frames="${2:-40}"
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
page=1
while "$build_dir/app/pairadise" --scene "Gallery $page" --screenshot "$out/gallery-$page.png" \
    --frames "$frames" 2>/dev/null; do
  echo "$out/gallery-$page.png"
  page=$((page + 1))
done
[ "$page" -gt 1 ] || { echo "gallery: no page could be rendered" >&2; exit 1; }
