#!/usr/bin/env bash
# Measures what the web build's lighter music encoding costs: renders every tune as the
# content build does, encodes it at the desktop's and the web's Vorbis quality, and prints
# each encoding's size, bitrate and its log-spectral distance from a near-lossless render
# (scripts/music-quality.py), over the whole band and above 8 kHz (where a low bitrate gives
# way first). Listen to the files it leaves with any player: ls "$out".
#   scripts/music-quality.sh [QUALITY...]   (default: 3, the desktop's, and 1, the web's)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
qualities=("$@")
[ ${#qualities[@]} -gt 0 ] || qualities=(3 1)
out="${PAIRADISE_MUSIC_QUALITY_DIR:-$root/build/music-quality}"
mkdir -p "$out"

printf '%-10s %-8s %9s %7s %9s %11s\n' tune quality bytes kbit/s "LSD dB" "LSD>8k dB"
for abc in "$root"/content/music/*.abc; do
  name="$(basename "$abc" .abc)"
  for quality in 10 "${qualities[@]}"; do
    cmake -DABC2MIDI="$(command -v abc2midi)" -DFLUIDSYNTH="$(command -v fluidsynth)" -DSOX="$(command -v sox)" \
      -DOGGENC="$(command -v oggenc)" -DOGG_QUALITY="$quality" -DSOUNDFONT=/usr/share/sounds/sf2/FluidR3_GM.sf2 \
      -DSOURCE="$abc" -DOUTPUT="$out/$name-q$quality.ogg" -DWORK_DIR="$out/work-$name" \
      -P "$root/content/music/render.cmake" >/dev/null
    oggdec -Q -o "$out/$name-q$quality.wav" "$out/$name-q$quality.ogg"
  done
  # The render at quality 10 stands for the unencoded one: Vorbis at its best is transparent.
  reference="$out/$name-q10.wav"
  seconds="$(soxi -D "$reference")"
  for quality in "${qualities[@]}"; do
    bytes="$(stat -c %s "$out/$name-q$quality.ogg")"
    read -r whole high < <(python3 "$root/scripts/music-quality.py" "$reference" "$out/$name-q$quality.wav")
    printf '%-10s %-8s %9d %7.0f %9s %11s\n' "$name" "q$quality" "$bytes" \
      "$(awk -v b="$bytes" -v s="$seconds" 'BEGIN { print b * 8 / s / 1000 }')" "$whole" "$high"
  done
done
