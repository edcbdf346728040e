#!/usr/bin/env python3
"""Writes the game's icon as a maskable one to standard output.

A phone cuts an installed game's icon to its own shape (a circle, a squircle) and may cut
into any part beyond the middle 80 %. The icon's scenery (sky and grass) fills the whole
square, its rounded frame goes, and its figures shrink into that middle.
"""
import re
import sys

SAFE_SHARE = 0.8
# The middle of the figures, in the icon's own units (256 across).
CENTRE = (128, 130)


def main():
    svg = open(sys.argv[1], encoding="utf-8").read()
    start = svg.index('<g clip-path="url(#sq)">')
    end = svg.index("</g>", start) + len("</g>")
    frame = re.search(r'<rect x="8" y="8"[^>]*fill="none"[^>]*/>', svg)
    if frame is None:
        sys.exit("web-maskable-icon: the icon's frame was not found")
    scenery = svg[start:end].replace(' clip-path="url(#sq)"', "")
    x, y = CENTRE
    figures = f'<g transform="translate({x} {y}) scale({SAFE_SHARE}) translate({-x} {-y})">{svg[end:frame.start()]}</g>'
    sys.stdout.write(svg[:start] + scenery + figures + "</svg>\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
