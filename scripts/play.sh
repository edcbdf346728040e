#!/usr/bin/env bash
# Builds the game (installing what is missing) and starts it. Arguments go to the game.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
pairadise_install_packages
build_dir="$pairadise_root/build/release"
pairadise_configure_and_build "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPAIRADISE_TESTS=OFF -DPAIRADISE_BENCHMARKS=OFF
exec "$build_dir/app/pairadise" "$@"
