#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer (installing what
# is missing: the game's packages and the tests' own), runs them headless, then runs every
# check in scripts/checks/ in name order.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
pairadise_install_packages
pairadise_install_packages "$pairadise_root/scripts/packages-test.txt"

export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy
# Leaks the system's libraries keep to the end are not the game's (see the file).
export LSAN_OPTIONS="suppressions=$pairadise_root/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export PAIRADISE_BUILD_DIR="$pairadise_root/build/test"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
pairadise_configure_and_build "$PAIRADISE_BUILD_DIR" -DCMAKE_BUILD_TYPE=Debug \
  -DPAIRADISE_SANITIZE=ON -DPAIRADISE_WERROR="$werror" -DPAIRADISE_BENCHMARKS=ON

jobs="$(nproc 2>/dev/null || echo 2)"
ctest --test-dir "$PAIRADISE_BUILD_DIR" --output-on-failure -j "$jobs"

for check in "$pairadise_root"/scripts/checks/*.sh; do
  [ -e "$check" ] || continue
  echo "== $(basename "$check")"
  bash "$check"
done

# The optimised build warns of things the debug build cannot see, so CI builds it too, tests
# and benchmarks included, with warnings as errors. It shares no objects with the build
# above (about two minutes on eight cores without ccache).
if [ "${CI:-}" = "true" ]; then
  echo "== release build, warnings as errors"
  pairadise_configure_and_build "$pairadise_root/build/test-release" -DCMAKE_BUILD_TYPE=Release \
    -DPAIRADISE_WERROR=ON -DPAIRADISE_TESTS=ON -DPAIRADISE_BENCHMARKS=ON
  # The sanitizer's allocator hides how the system's holds memory: the memory check runs
  # again with the allocator a player's game has.
  echo "== memory check, release build"
  "$pairadise_root/build/test-release/tests/app/memory_tests"
fi
