#!/usr/bin/env python3
"""Compares decoded music with its reference: the log-spectral distance in dB.

For frames of 2048 samples spread over the whole clip, the two spectra (mono, Hann window)
are compared bin by bin in decibels, floored at 90 dB under the reference's loudest bin,
and the root mean square of the differences is averaged over the frames, for the whole band
and for the band above 8 kHz. 0 dB is the same sound; under 1 dB is hard to hear.
  music-quality.py REFERENCE.wav ENCODED.wav
"""
import cmath
import math
import struct
import sys
import wave

FRAME = 2048
FRAMES = 120
FLOOR_DB = 90.0


def mono(path):
    with wave.open(path, "rb") as clip:
        channels, width, rate, count = clip.getnchannels(), clip.getsampwidth(), clip.getframerate(), clip.getnframes()
        raw = clip.readframes(count)
    assert width == 2, "16-bit PCM expected"
    values = struct.unpack(f"<{len(raw) // 2}h", raw)
    return [sum(values[i:i + channels]) / channels for i in range(0, len(values), channels)], rate


def fft(values):
    n = len(values)
    if n == 1:
        return values
    even, odd = fft(values[0::2]), fft(values[1::2])
    turns = [cmath.exp(-2j * math.pi * k / n) * odd[k] for k in range(n // 2)]
    return [even[k] + turns[k] for k in range(n // 2)] + [even[k] - turns[k] for k in range(n // 2)]


def spectrum_db(samples, start):
    window = [samples[start + i] * (0.5 - 0.5 * math.cos(2 * math.pi * i / FRAME)) for i in range(FRAME)]
    return [20 * math.log10(abs(bin_) + 1e-9) for bin_ in fft(window)[: FRAME // 2]]


def main():
    reference, rate = mono(sys.argv[1])
    encoded, _ = mono(sys.argv[2])
    length = min(len(reference), len(encoded)) - FRAME
    high_from = int(8000 * FRAME / rate)
    whole, high = [], []
    for index in range(FRAMES):
        start = index * length // FRAMES
        ours, theirs = spectrum_db(reference, start), spectrum_db(encoded, start)
        floor = max(ours) - FLOOR_DB
        differences = [max(a, floor) - max(b, floor) for a, b in zip(ours, theirs)]
        whole.append(math.sqrt(sum(d * d for d in differences) / len(differences)))
        upper = differences[high_from:]
        high.append(math.sqrt(sum(d * d for d in upper) / len(upper)))
    print(f"{sum(whole) / FRAMES:.2f} {sum(high) / FRAMES:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
