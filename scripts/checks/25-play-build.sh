#!/usr/bin/env bash
# The play command installs only scripts/packages.txt. This builds the game and its content
# as scripts/play.sh configures them (tests and benchmarks off) with the test-only packages
# made unusable: CMake may not look for GoogleTest or Google Benchmark, and the programs of
# scripts/packages-test.txt are replaced on the PATH by stubs that record any call.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
name="25-play-build"
build="$root/build/play-check"
stubs="$(mktemp -d)"
trap 'rm -rf "$stubs"' EXIT
failures=0
fail() {
  echo "$name: $*" >&2
  failures=$((failures + 1))
}

packages() { grep -v -E '^\s*(#|$)' "$root/scripts/$1"; }
if both="$(comm -12 <(packages packages.txt | sort) <(packages packages-test.txt | sort))" && [ -n "$both" ]; then
  fail "in both package lists: $both"
fi
for option in -DPAIRADISE_TESTS=OFF -DPAIRADISE_BENCHMARKS=OFF; do
  grep -q -- "$option" "$root/scripts/play.sh" || fail "scripts/play.sh does not configure with $option"
done

calls="$stubs/calls.log"
: >"$calls"
for program in clang clang++ clang-14 mcs mono Xvfb xvfb-run xauth jq; do
  printf '#!/bin/sh\necho "%s $*" >> "%s"\nexit 1\n' "$program" "$calls" >"$stubs/$program"
  chmod +x "$stubs/$program"
done

if ! PATH="$stubs:$PATH" cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DPAIRADISE_TESTS=OFF -DPAIRADISE_BENCHMARKS=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$stubs/configure.log" 2>&1; then
  tail -20 "$stubs/configure.log" >&2
  fail "the game does not configure without the test packages"
elif ! PATH="$stubs:$PATH" cmake --build "$build" -j "${PAIRADISE_JOBS:-8}" >"$stubs/build.log" 2>&1; then
  tail -20 "$stubs/build.log" >&2
  fail "the game does not build without the test packages"
else
  grep -q -E '^(GTest|benchmark)_DIR:PATH=/' "$build/CMakeCache.txt" && fail "the play build looked up a test library"
  [ -x "$build/app/pairadise" ] || fail "the play build made no game"
  [ -d "$build/content" ] || fail "the play build made no content"
fi
if [ -s "$calls" ]; then
  fail "the play build ran test-only programs: $(tr '\n' ';' <"$calls")"
fi

[ "$failures" -eq 0 ] && echo "$name: the game and its content build from scripts/packages.txt alone"
exit "$((failures > 0))"
