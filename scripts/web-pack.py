#!/usr/bin/env python3
"""Packs the game's content folder into the parts a web page fetches.

The first part holds what the menu and the first world need and is in before the game
starts; every later part is fetched after the game's first picture, in the order given
here, and each file of it lands in the game's folder when its part is in. A part's data is
its files one after another; parts.js tells the page each part's size and where each file
lies in it.

Only one size of each background ships: a phone's screen draws them finer than the smaller
copies the desktop keeps for its window.
"""
import argparse
import fnmatch
import json
import os
import shutil
import subprocess
import sys
import tempfile

# Later parts, in the order the page fetches them: the trophies' pictures (an achievement
# may pop up on the first level's win), the first music, the other worlds' art (with the
# sandbox, a scene for the game's developers) and the rest of the music. Whatever no pattern
# takes is in "game", and so are the names in FIRST.
LATER_PARTS = [
    ("trophies", ["art/achievements/*"]),
    ("music", ["music/MusicMenu.*", "music/Music0.*"]),
    ("worlds", ["art/world1/*", "art/world2/*", "art/backgrounds/world1.*", "art/backgrounds/world2.*",
                "art/sandbox/*"]),
    ("music-more", ["music/*"]),
]
# The stand-in of every achievement not yet won, on the menu's list and in the pop-up.
FIRST = ["art/achievements/locked.*"]
# The page has its own icons: a window's icon means nothing in a browser.
LEFT_OUT = ["art/backgrounds/*@*.*", "art/icon/*"]
# Files the page keeps an empty place for until their part is in (engine/audio/AudioClip.h).
ARRIVING = ["music/*"]


# The first part's larger pictures are compressed harder for the page: optipng keeps every
# pixel, colour type and bit depth (-nx) and only finds a smaller encoding, about a fifth off
# the backgrounds. The desktop's content keeps the faster build.
RECOMPRESS_FROM_BYTES = 20000


def first_part_bytes(path):
    with open(path, "rb") as source:
        original = source.read()
    if not path.endswith(".png") or len(original) < RECOMPRESS_FROM_BYTES or not shutil.which("optipng"):
        return original
    with tempfile.TemporaryDirectory() as scratch:
        smaller = os.path.join(scratch, "smaller.png")
        done = subprocess.run(["optipng", "-quiet", "-o1", "-nx", "-out", smaller, path], check=False)
        if done.returncode != 0 or not os.path.exists(smaller):
            return original
        with open(smaller, "rb") as result:
            recompressed = result.read()
    return recompressed if len(recompressed) < len(original) else original


def matches(name, patterns):
    return any(fnmatch.fnmatchcase(name, pattern) for pattern in patterns)


def content_files(folder):
    names = []
    for directory, _, files in os.walk(folder):
        for file in files:
            names.append(os.path.relpath(os.path.join(directory, file), folder).replace(os.sep, "/"))
    return sorted(names)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("content", help="the built content folder")
    parser.add_argument("site", help="the site folder to write the parts into")
    parser.add_argument("--mount", default="/content", help="where the game finds its content")
    options = parser.parse_args()

    parts = {"game": []}
    for name, _ in LATER_PARTS:
        parts[name] = []
    for file in content_files(options.content):
        if matches(file, LEFT_OUT):
            continue
        later = (name for name, patterns in LATER_PARTS if matches(file, patterns))
        part = "game" if matches(file, FIRST) else next(later, "game")
        parts[part].append(file)

    listing = []
    for name in ["game"] + [name for name, _ in LATER_PARTS]:
        data_name = f"{name}.data"
        offset = 0
        files = []
        with open(os.path.join(options.site, data_name), "wb") as data:
            for file in parts[name]:
                path = os.path.join(options.content, file)
                if name == "game":
                    bytes_ = first_part_bytes(path)
                else:
                    with open(path, "rb") as source:
                        bytes_ = source.read()
                data.write(bytes_)
                files.append([f"{options.mount}/{file}", offset, offset + len(bytes_)])
                offset += len(bytes_)
        listing.append({"name": name, "data": data_name, "bytes": offset, "files": files,
                        "arriving": [path for path, _, _ in files if matches(path[len(options.mount) + 1:], ARRIVING)]})
        print(f"web-pack: {name}: {len(files)} files, {offset} bytes", file=sys.stderr)

    with open(os.path.join(options.site, "parts.js"), "w") as out:
        out.write("// The content's parts (scripts/web-pack.py): the first is in before the game starts.\n")
        out.write(f"window.pairadiseParts = {json.dumps(listing, separators=(',', ':'))};\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
