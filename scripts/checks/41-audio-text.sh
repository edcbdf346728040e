#!/usr/bin/env bash
# Checks the texts, the sound effects and the music:
# - every language table is a flat JSON object of non-empty strings with exactly the keys of
#   "en", and every achievement text has its title line, a line feed and a description;
# - every sound id has its built clip, a readable clip of at most 2 seconds;
# - every music clip is 60 to 120 seconds long (soxi).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${PAIRADISE_BUILD_DIR:-$root/build/test}"
failures=0
fail() { echo "41-audio-text: $*" >&2; failures=$((failures + 1)); }

text_dir="$root/content/text"
reference="$text_dir/en.json"
languages=(en de fr es pl)
achievement_count=24

shape='type == "object" and ([.[] | select(type != "string" or length == 0)] | length == 0)'
for lang in "${languages[@]}"; do
  file="$text_dir/$lang.json"
  if [ ! -f "$file" ]; then
    fail "$lang: $file is missing"
    continue
  fi
  if ! jq -e "$shape" "$file" >/dev/null 2>&1; then
    fail "$lang: not a flat object of non-empty strings"
    continue
  fi
  missing="$(jq -r --slurpfile en "$reference" '($en[0] | keys) - keys | .[]' "$file")"
  extra="$(jq -r --slurpfile en "$reference" 'keys - ($en[0] | keys) | .[]' "$file")"
  [ -z "$missing" ] || fail "$lang: missing keys: $(echo $missing)"
  [ -z "$extra" ] || fail "$lang: keys that \"en\" does not have: $(echo $extra)"
  achievements="$(jq '[keys[] | select(startswith("achievement."))] | length' "$file")"
  [ "$achievements" -eq "$achievement_count" ] ||
    fail "$lang: $achievements achievement texts, expected $achievement_count"
  malformed="$(jq -r 'to_entries[] | select((.key | startswith("achievement.")) and
      (.value | test("^[^\n]+\n[^\n]+$") | not)) | .key' "$file")"
  [ -z "$malformed" ] || fail "$lang: not 'title, line feed, description': $(echo $malformed)"
done

# The audio is only built once the content pipeline is part of the tree.
if [ ! -f "$root/content/CMakeLists.txt" ]; then
  echo "41-audio-text: content/CMakeLists.txt is not in this tree yet; built audio not checked"
else
  content="$build/content"
  mapfile -t sounds < <(grep -v '^\s*$' "$root/content/sound/ids.txt")
  [ "${#sounds[@]}" -eq 12 ] || fail "content/sound/ids.txt names ${#sounds[@]} sounds, expected 12"
  for id in "${!sounds[@]}"; do
    clip="$content/sound/${sounds[$id]}.ogg"
    if [ ! -s "$clip" ]; then
      fail "sound id $id (${sounds[$id]}): $clip was not built"
    elif ! seconds="$(soxi -D "$clip" 2>/dev/null)" ||
        ! awk -v s="$seconds" 'BEGIN { exit !(s > 0 && s <= 2) }'; then
      fail "sound id $id (${sounds[$id]}): $clip is not a clip of up to 2 s"
    fi
  done
  for name in MusicMenu Music0 Music1 Music2; do
    clip="$content/music/$name.ogg"
    if [ ! -s "$clip" ]; then
      fail "music $name: $clip was not built"
      continue
    fi
    seconds="$(soxi -D "$clip")"
    awk -v s="$seconds" 'BEGIN { exit !(s >= 60 && s <= 120) }' ||
      fail "music $name lasts $seconds s, expected 60 to 120 s"
  done
fi

if [ "$failures" -gt 0 ]; then
  echo "41-audio-text: $failures problem(s)" >&2
  exit 1
fi
echo "41-audio-text: texts, sounds and music are complete"
