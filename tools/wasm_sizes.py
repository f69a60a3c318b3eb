#!/usr/bin/env python3
"""Where the web game's wasm bytes go: each function's code size, by the names of a symbol
map (a link with emcc's --emit-symbol-map writes zedtown.html.symbols beside the page),
summed by library and listed largest first.

  tools/wasm_sizes.py build-web/zedtown.wasm build-web/zedtown.html.symbols [--top N]

A function's library is read from its (demangled) name: sqlite3*, sodium/crypto_*, SDL_*,
Mix_*, ImGui*, bt* (Bullet), the C++ standard library, the game's own namespaces; the rest
falls under 'other'. The sections' sizes are listed too (data, names, ...)."""
import argparse
import re
import subprocess
import sys


def leb(buf, pos):
    value = shift = 0
    while True:
        byte = buf[pos]
        pos += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, pos


def read_name(buf, pos):
    n, pos = leb(buf, pos)
    return buf[pos:pos + n].decode('utf-8', 'replace'), pos + n


SECTIONS = {0: 'custom', 1: 'type', 2: 'import', 3: 'function', 4: 'table', 5: 'memory',
            6: 'global', 7: 'export', 8: 'start', 9: 'element', 10: 'code', 11: 'data',
            12: 'data count'}


def parse(path):
    buf = open(path, 'rb').read()
    if buf[:4] != b'\0asm':
        sys.exit(f'wasm_sizes: {path} is not a wasm module')
    pos, sections, imported, bodies = 8, [], 0, []
    while pos < len(buf):
        sid, pos = leb(buf, pos)
        size, pos = leb(buf, pos)
        start, end = pos, pos + size
        name = SECTIONS.get(sid, f'section {sid}')
        if sid == 0:
            name = 'custom ' + read_name(buf, pos)[0]
        sections.append((name, size))
        if sid == 2:  # imports: functions among them take the first indices
            count, p = leb(buf, pos)
            for _ in range(count):
                _, p = read_name(buf, p)
                _, p = read_name(buf, p)
                kind = buf[p]
                p += 1
                if kind == 0:
                    imported += 1
                    _, p = leb(buf, p)
                elif kind == 1:
                    p += 1
                    flags, p = leb(buf, p)
                    _, p = leb(buf, p)
                    if flags & 1:
                        _, p = leb(buf, p)
                elif kind == 2:
                    flags, p = leb(buf, p)
                    _, p = leb(buf, p)
                    if flags & 1:
                        _, p = leb(buf, p)
                elif kind == 3:
                    p += 2
        elif sid == 10:
            count, p = leb(buf, pos)
            for _ in range(count):
                size_, q = leb(buf, p)
                bodies.append(size_ + (q - p))
                p = q + size_
        pos = end
    return sections, imported, bodies


def demangle(names):
    try:
        out = subprocess.run(['c++filt'], input='\n'.join(names), capture_output=True, text=True,
                             check=True).stdout.splitlines()
        return out if len(out) == len(names) else names
    except (OSError, subprocess.CalledProcessError):
        return names


LIBRARIES = [
    ('sqlite', re.compile(r'^(sqlite3|_sqlite|unix|memdb|pcache|btree|vdbe|where|parse|yy)', re.I)),
    ('libsodium', re.compile(r'^(sodium|crypto_|randombytes|_crypto|escrypt|blake2|argon2|ge25519|fe25519|sc25519|chacha|poly1305|salsa)')),
    ('SDL2', re.compile(r'^(SDL_|Emscripten_|SDL2|hid_|HIDAPI|GLES2_|SW_|Blit)')),
    ('SDL2_mixer', re.compile(r'^(Mix_|_Mix|music_|WAVStream|MIX_)')),
    ('ImGui', re.compile(r'^(ImGui|Im[A-Z]|stb|ImGui_Impl)')),
    ('Bullet', re.compile(r'^(bt|gim|GIM_|Bullet)')),
    ('C++ library', re.compile(r'^(std::|operator new|operator delete|__cxa|__cxx|__gxx|vtable for std|typeinfo)')),
    ('C library', re.compile(r'^(__|_?_?[a-z0-9]+_r$|mem|str|printf|vfprintf|fmt_|pop_arg|qsort|malloc|free|dlmalloc|emscripten_|fwrite|fprintf|snprintf|sscanf|vsnprintf|atoi|strto|wcs|mbs|sn?printf|[a-z]{1,8}f?$)')),
    ('game', re.compile(r'^(zt::|zedtown|.*\bzt::)')),
]


def library_of(name):
    for lib, pattern in LIBRARIES:
        if pattern.search(name):
            return lib
    return 'other'


def read_symbols(path):
    """Function index -> name, from an emcc --emit-symbol-map file."""
    names = {}
    for line in open(path, encoding='utf-8', errors='replace'):
        index, _, name = line.rstrip('\n').partition(':')
        if index.isdigit():
            # The map writes the bytes that a wasm name cannot hold as \XX (hex).
            names[int(index)] = re.sub(r'\\([0-9a-fA-F]{2})', lambda m: chr(int(m.group(1), 16)), name)
    return names


def functions(wasm, symbols):
    """(sections, [(size, readable name)] of the module's own functions in index order)."""
    sections, imported, bodies = parse(wasm)
    names = read_symbols(symbols)
    raw = [names.get(imported + i, f'function {imported + i}') for i in range(len(bodies))]
    return sections, list(zip(bodies, demangle(raw)))


def by_library(funcs):
    totals = {}
    for size, name in funcs:
        lib = library_of(name)
        totals[lib] = totals.get(lib, 0) + size
    return totals


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('wasm')
    ap.add_argument('symbols')
    ap.add_argument('--top', type=int, default=40)
    args = ap.parse_args()
    sections, funcs = functions(args.wasm, args.symbols)
    total = sum(size for size, _ in funcs)
    print('sections (bytes):')
    for name, size in sections:
        print(f'  {size:>9}  {name}')
    print(f'code by library ({total} bytes in {len(funcs)} functions):')
    for lib, size in sorted(by_library(funcs).items(), key=lambda kv: -kv[1]):
        print(f'  {size:>9}  {100 * size / total:5.1f}%  {lib}')
    print(f'largest {args.top} functions:')
    for size, name in sorted(funcs, reverse=True)[:args.top]:
        print(f'  {size:>9}  {name[:150]}')


if __name__ == '__main__':
    main()
