#!/usr/bin/env bash
# Builds the game (installing what is missing) and starts it. Arguments go to the game.
#   scripts/play.sh --web [PORT]   builds the browser version and serves it on this machine
#                                   (default port 8080), printing the address to open.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
if [ "${1:-}" = "--web" ]; then
  site="$(bash "$pairadise_root/scripts/web-build.sh" | tail -1)"
  exec python3 "$pairadise_root/scripts/web-serve.py" "$site" --port "${2:-8080}"
fi
pairadise_install_packages
build_dir="$pairadise_root/build/release"
pairadise_configure_and_build "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPAIRADISE_TESTS=OFF -DPAIRADISE_BENCHMARKS=OFF
exec "$build_dir/app/pairadise" "$@"
