#!/usr/bin/env bash
# The save file against .NET's own BinaryFormatter (Mono): Mono must read a save the game
# wrote and write the same record byte for byte; the game must read what Mono writes, both
# in the default form and with member types only when needed, and keep the file as it is.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${PAIRADISE_BUILD_DIR:-$root/build/test}"
game="$build/app/pairadise"
out="$root/build/interop-save"

if ! command -v mcs >/dev/null 2>&1 || ! command -v mono >/dev/null 2>&1; then
  # CI installs scripts/packages.txt, so there a missing Mono is a fault, not a skip.
  if [ "${CI:-}" = "true" ]; then
    echo "31-save-interop: FAILED, Mono is not installed (mono-mcs and mono-runtime in scripts/packages.txt)" >&2
    exit 1
  fi
  echo "31-save-interop: SKIPPED, Mono is not installed (mono-mcs and mono-runtime in scripts/packages.txt)"
  exit 0
fi
if [ ! -x "$game" ]; then
  echo "31-save-interop: the game is not built at $game" >&2
  exit 1
fi

mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "31-save-interop: $*" >&2
  exit 1
}

# The assembly is named like the game's library, so Mono writes the same library record.
mcs -nologo -out:"$out/Pairadise.exe" "$root/tests/interop/SaveInterop.cs"

mkdir "$work/fresh"
"$game" --print-save --data-dir "$work/fresh" >/dev/null
mono "$out/Pairadise.exe" check-fresh "$work/fresh/saveGame.dat" "$work/mono-fresh.dat" ||
  fail "Mono could not read the save the game wrote"
cmp "$work/fresh/saveGame.dat" "$work/mono-fresh.dat" ||
  fail "the game's save differs from what Mono writes for the same record"

mono "$out/Pairadise.exe" write-played "$work/default.dat" "$work/types-when-needed.dat" >"$work/expected.json"
for form in default types-when-needed; do
  mkdir "$work/$form"
  cp "$work/$form.dat" "$work/$form/saveGame.dat"
  "$game" --print-save --data-dir "$work/$form" >"$work/$form.json" 2>"$work/$form.log"
  diff -u "$work/expected.json" "$work/$form.json" || fail "the game read Mono's $form file differently"
  cmp -s "$work/$form.dat" "$work/$form/saveGame.dat" || fail "the game changed Mono's $form file"
  [ ! -s "$work/$form.log" ] || fail "the game logged while reading Mono's $form file: $(cat "$work/$form.log")"
done
echo "31-save-interop: Mono and the game read each other's save files (both forms), byte-identical output"
