#!/usr/bin/env python3
"""Writes the page's copy of the game's data folder, its JSON files without the spaces,
line breaks and comments that only a reader of the files needs.

    web-data.py DATA_DIR OUT_DIR [SKIP ...]

Every file under DATA_DIR lands at the same path under OUT_DIR (which is made afresh),
except the folders named by SKIP (relative to DATA_DIR). A .json file keeps every token as
it is written (strings, numbers and names byte for byte) and loses what lies between them;
other files are copied unchanged. The level scenes are far apart in the page's package, so
gzip cannot share their common text: fewer bytes is what it gets. Fails, naming the file
and where, when a JSON file does not read as JSON (what the game would also refuse).
"""
import json
import os
import shutil
import sys


def compact(text):
    """The text with whitespace and // or /* */ comments outside strings left out."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == '"':
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == '\\' else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif c in ' \t\r\n':
            i += 1
        elif text.startswith('//', i):
            end = text.find('\n', i)
            i = n if end < 0 else end + 1
        elif text.startswith('/*', i):
            end = text.find('*/', i + 2)
            i = n if end < 0 else end + 2
        else:
            j = i
            while j < n and text[j] not in ' \t\r\n"/,:[]{}':
                j += 1
            if j == i:
                j = i + 1
            token = text[i:j]
            # Two bare tokens side by side (a fault the reader reports) must not fuse into one.
            if out and token[0] not in ',:[]{}' and out[-1][-1] not in ',:[]{}"':
                out.append(' ')
            out.append(token)
            i = j
    return ''.join(out)


def line_of(text, pos):
    return f'line {text.count(chr(10), 0, pos) + 1}'


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__.strip())
    data, out, skip = argv[1], argv[2], {os.path.normpath(s) for s in argv[3:]}
    if not os.path.isdir(data):
        sys.exit(f'web-data: no data folder {data}')
    shutil.rmtree(out, ignore_errors=True)
    for folder, dirs, files in os.walk(data):
        rel = os.path.relpath(folder, data)
        dirs[:] = sorted(d for d in dirs if os.path.normpath(os.path.join(rel, d)) not in skip)
        os.makedirs(os.path.join(out, rel), exist_ok=True)
        for name in sorted(files):
            src, dst = os.path.join(folder, name), os.path.join(out, rel, name)
            if not name.endswith('.json'):
                shutil.copyfile(src, dst)
                continue
            with open(src, encoding='utf-8') as h:
                text = h.read()
            try:
                # Read with the comments blanked out, so a fault's place is the file's own.
                json.loads(compact_keep_lines(text))
            except ValueError as e:
                sys.exit(f'web-data: {src}: not valid JSON at {line_of(text, e.pos)}: {e.msg}')
            with open(dst, 'w', encoding='utf-8', newline='') as h:
                h.write(compact(text))


def compact_keep_lines(text):
    """The text with its comments blanked out and everything else where it was."""
    out = list(text)
    i, n = 0, len(text)
    while i < n:
        if text[i] == '"':
            i += 1
            while i < n and text[i] != '"':
                i += 2 if text[i] == '\\' else 1
            i += 1
        elif text.startswith('//', i):
            while i < n and text[i] != '\n':
                out[i] = ' '
                i += 1
        elif text.startswith('/*', i):
            end = text.find('*/', i + 2)
            end = n if end < 0 else end + 2
            for k in range(i, end):
                if text[k] != '\n':
                    out[k] = ' '
            i = end
        else:
            i += 1
    return ''.join(out)


if __name__ == '__main__':
    main(sys.argv)
