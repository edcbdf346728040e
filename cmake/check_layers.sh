#!/usr/bin/env bash
# Usage: check_layers.sh ROOT LAYER...   (the layers bottom to top, as PAIRADISE_LAYERS)
#
# Every include of a project file in a layer's folder (its subfolders included) must name
# that layer or one below it, however it is spelt: `"x/..."`, `<x/...>` or a path relative
# to the including file such as `"../x/..."`. The test and benchmark folders come above
# every layer, and only the bottom layer includes SDL. Prints each wrong arrow as file:line, in name order, and
# fails if there is one. The build runs it, and so does CTest.
set -euo pipefail

root="${1:?usage: check_layers.sh ROOT LAYER...}"
shift
[ "$#" -gt 0 ] || { echo "check_layers.sh: no layers given" >&2; exit 2; }
[ -d "$root" ] || { echo "check_layers.sh: no folder $root" >&2; exit 2; }

declare -A rank
top=0
for layer in "$@"; do
  rank[$layer]=$top
  top=$((top + 1))
done
rank[tests]=$top
rank[bench]=$top
bottom="$1"

named='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^/">.][^/">]*)/'
relative='^[[:space:]]*#[[:space:]]*include[[:space:]]*"(\.\.?/[^"]*)"'
sdl='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]SDL'
findings=()
for layer in "$@"; do
  [ -d "$root/$layer" ] || continue
  while IFS= read -r hit; do
    file="${hit%%:*}"
    rest="${hit#*:}"
    line="${rest%%:*}"
    text="${rest#*:}"
    where="${file#"$root"/}:$line"
    target=""
    if [[ $text =~ $relative ]]; then
      # The folder the relative path lands in, counted from the root of the tree.
      resolved="$(realpath -m --relative-to="$root" "$(dirname "$file")/${BASH_REMATCH[1]}")"
      target="${resolved%%/*}"
    elif [[ $text =~ $named ]]; then
      target="${BASH_REMATCH[1]}"
    fi
    if [ -n "$target" ] && [ -n "${rank[$target]+set}" ]; then
      if [ "${rank[$target]}" -gt "${rank[$layer]}" ]; then
        findings+=("$where: $layer includes the higher layer $target: $text")
      fi
    elif [ "$layer" != "$bottom" ] && [[ $text =~ $sdl ]]; then
      findings+=("$where: only $bottom includes SDL: $text")
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' \
             --include='*.h' --include='*.hpp' --include='*.inl' --include='*.cpp' --include='*.cc' \
             "$root/$layer" || true)
done

if [ "${#findings[@]}" -gt 0 ]; then
  printf '%s\n' "${findings[@]}" | LC_ALL=C sort -t: -k1,1 -k2,2n
  echo "${#findings[@]} include(s) point up the layers ($*)" >&2
  exit 1
fi
