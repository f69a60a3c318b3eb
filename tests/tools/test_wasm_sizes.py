"""tools/wasm_sizes.py reads a module's function sizes past its imports of every kind and
names them by the symbol map, escapes undone, so each library's sum is its functions'."""

import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))

import wasm_sizes  # noqa: E402


def leb(n):
    out = bytearray()
    while True:
        byte = n & 0x7F
        n >>= 7
        out.append(byte | (0x80 if n else 0))
        if not n:
            return bytes(out)


def name(text):
    return leb(len(text)) + text.encode()


def section(sid, payload):
    return bytes([sid]) + leb(len(payload)) + payload


def module(body_lengths):
    """A module with one imported function, a memory, a table and a global imported (the
    kinds whose entries differ in length), then one function per body length: no locals,
    that many nops, end."""
    types = section(1, leb(1) + b"\x60\x00\x00")
    imports = section(2, leb(4)
                      + name("env") + name("f") + b"\x00" + leb(0)
                      + name("env") + name("memory") + b"\x02" + b"\x01" + leb(1) + leb(2)
                      + name("env") + name("table") + b"\x01" + b"\x70" + b"\x00" + leb(1)
                      + name("env") + name("g") + b"\x03" + b"\x7f\x00")
    funcs = section(3, leb(len(body_lengths)) + b"".join(leb(0) for _ in body_lengths))
    bodies = b""
    for n in body_lengths:
        body = leb(0) + b"\x01" * n + b"\x0b"
        bodies += leb(len(body)) + body
    code = section(10, leb(len(body_lengths)) + bodies)
    return b"\0asm\x01\0\0\0" + types + imports + funcs + code


class WasmSizesTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def write(self, filename, data):
        path = os.path.join(self.dir.name, filename)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def test_sizes_are_named_past_the_imports_and_summed_by_library(self):
        # A body of 200 nops takes a two-byte size: its entry is 2 + 1 + 200 + 1 bytes.
        wasm = self.write("m.wasm", module([3, 200, 5]))
        symbols = self.write("m.symbols", "\n".join([
            "0:f",
            "1:sqlite3\\5fstep",
            "2:zt::Game::tick\\28\\29",
            "3:_ZN2zt4Game4drawEv",
        ]).encode())
        sections, funcs = wasm_sizes.functions(wasm, symbols)
        self.assertEqual(funcs, [(6, "sqlite3_step"), (204, "zt::Game::tick()"), (8, "zt::Game::draw()")])
        self.assertEqual(wasm_sizes.by_library(funcs), {"sqlite": 6, "game": 212})
        self.assertIn(("code", 1 + 6 + 204 + 8), sections)

    def test_a_file_that_is_not_wasm_is_refused_by_name(self):
        path = self.write("page.html", b"<!doctype html>")
        with self.assertRaises(SystemExit) as stop:
            wasm_sizes.parse(path)
        self.assertIn("page.html is not a wasm module", str(stop.exception))


if __name__ == "__main__":
    unittest.main()
