#!/usr/bin/env python3
"""Cuts the screens' face down to the characters the game draws, for the web page.

    web-font.py FACE OUT DATA_DIR SOURCE_DIR

The characters are printable ASCII (counters, names typed in code, ImGui's '?' for a
missing glyph) and every character of the game's texts: the strings of the scenes and
templates under DATA_DIR and the string literals of the sources under SOURCE_DIR. Fails,
naming the character and a file that shows it, when the face has no glyph for one of them,
and checks that the cut face still has every one of them.
"""
import glob
import json
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def texts_of_data(folder):
    """(character, file) for every character of every string in the JSON files."""
    def walk(v, found, f):
        if isinstance(v, str):
            for c in v:
                found.setdefault(c, f)
        elif isinstance(v, list):
            for x in v:
                walk(x, found, f)
        elif isinstance(v, dict):
            for x in v.values():
                walk(x, found, f)
    found = {}
    for f in sorted(glob.glob(os.path.join(folder, '**', '*.json'), recursive=True)):
        with open(f, encoding='utf-8') as h:
            text = h.read()
        # The build list may carry // comments.
        text = re.sub(r'^\s*//.*$', '', text, flags=re.M)
        try:
            walk(json.loads(text), found, f)
        except ValueError as e:
            sys.exit(f'web-font: {f}: not valid JSON ({e})')
    return found


LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def texts_of_sources(folder):
    found = {}
    for f in sorted(glob.glob(os.path.join(folder, '**', '*.*'), recursive=True)):
        if not f.endswith(('.cpp', '.h')):
            continue
        with open(f, encoding='utf-8') as h:
            for line in h:
                if line.lstrip().startswith('//'):
                    continue
                for m in LITERAL.finditer(line):
                    for c in m.group(1):
                        found.setdefault(c, f)
    return found


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__.strip())
    face, out, data, sources = argv[1:]
    shown = texts_of_data(data)
    for c, f in texts_of_sources(sources).items():
        shown.setdefault(c, f)
    shown = {c: f for c, f in shown.items() if ord(c) >= 0x20 and c != '\x7f'}
    wanted = {chr(c) for c in range(0x20, 0x7F)} | set(shown)

    cmap = TTFont(face)['cmap'].getBestCmap()
    missing = sorted(c for c in wanted if ord(c) not in cmap)
    if missing:
        where = ', '.join(f'U+{ord(c):04X} {c!r} (in {shown.get(c, "ASCII")})' for c in missing)
        sys.exit(f'web-font: {face} has no glyph for {where}')

    options = subset.Options()
    options.hinting = False           # ImGui's rasteriser reads outlines only
    options.layout_features = []      # nor does it shape or kern
    options.drop_tables += ['GSUB', 'GPOS', 'GDEF', 'kern', 'FFTM']
    options.name_IDs = ['*']          # the copyright and licence stay with the face
    options.name_languages = ['*']
    font = TTFont(face)
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=[ord(c) for c in wanted])
    cutter.subset(font)
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    font.save(out)

    kept = TTFont(out)['cmap'].getBestCmap()
    lost = sorted(c for c in wanted if ord(c) not in kept)
    if lost:
        sys.exit('web-font: the cut face lost ' + ', '.join(f'U+{ord(c):04X}' for c in lost))
    print(f'web-font: {os.path.basename(out)}: {len(wanted)} characters, '
          f'{os.path.getsize(face) // 1024} KiB -> {os.path.getsize(out) // 1024} KiB')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
