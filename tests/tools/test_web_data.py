"""cmake/web-data.py: the page's copy of the data folder reads as the same JSON with every
token kept as written, comments and layout gone; other files unchanged; a broken file
stops the build naming itself and its line."""

import importlib.util
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.normpath(os.path.join(HERE, "..", "..", "cmake", "web-data.py"))
spec = importlib.util.spec_from_file_location("web_data", SCRIPT)
web_data = importlib.util.module_from_spec(spec)
spec.loader.exec_module(web_data)


class Compact(unittest.TestCase):
    def test_tokens_stay_as_written(self):
        cases = [
            ('{\n  "a": 1.50,\n  "b": [1e-5, -0, true]\n}\n', '{"a":1.50,"b":[1e-5,-0,true]}'),
            ('{"text": "a  b // not a comment /* nor this */"}', '{"text":"a  b // not a comment /* nor this */"}'),
            ('{"q": "say \\"hi\\" \\\\", "n": null}', '{"q":"say \\"hi\\" \\\\","n":null}'),
            ('// the list\n[1, /* two */ 2]\n', '[1,2]'),
            ('{"name": "Praça ñ"}', '{"name":"Praça ñ"}'),
            # Faults stay faults: two values side by side do not fuse into one.
            ('[1 2]', '[1 2]'),
            ('[true false]', '[true false]'),
        ]
        for text, want in cases:
            with self.subTest(text=text):
                self.assertEqual(web_data.compact(text), want)

    def test_the_game_data_reads_the_same(self):
        data = os.path.normpath(os.path.join(HERE, "..", "..", "data"))
        for folder, _, files in os.walk(data):
            for name in files:
                if not name.endswith(".json"):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as h:
                    text = h.read()
                with self.subTest(path=path):
                    self.assertEqual(json.loads(web_data.compact(text)),
                                     json.loads(web_data.compact_keep_lines(text)))


class Folder(unittest.TestCase):
    def run_script(self, data, out, *skip):
        return subprocess.run([sys.executable, SCRIPT, data, out, *skip], capture_output=True, text=True)

    def test_copies_the_folder_without_the_skipped_one(self):
        with tempfile.TemporaryDirectory() as tmp:
            data, out = os.path.join(tmp, "data"), os.path.join(tmp, "out")
            for rel, text in [("scenes/A.json", '{\n "x": [1, 2]\n}\n'), ("notes.txt", "as is \n"),
                              ("icons/i.json", "{}")]:
                os.makedirs(os.path.dirname(os.path.join(data, rel)), exist_ok=True)
                with open(os.path.join(data, rel), "w", encoding="utf-8") as h:
                    h.write(text)
            os.makedirs(out)
            with open(os.path.join(out, "stale.json"), "w") as h:
                h.write("{}")
            run = self.run_script(data, out, "icons")
            self.assertEqual(run.returncode, 0, run.stderr)
            found = sorted(os.path.relpath(os.path.join(f, n), out) for f, _, ns in os.walk(out) for n in ns)
            self.assertEqual(found, ["notes.txt", "scenes/A.json"])
            with open(os.path.join(out, "scenes/A.json")) as h:
                self.assertEqual(h.read(), '{"x":[1,2]}')
            with open(os.path.join(out, "notes.txt")) as h:
                self.assertEqual(h.read(), "as is \n")

    def test_a_broken_file_names_itself_and_its_line(self):
        with tempfile.TemporaryDirectory() as tmp:
            data = os.path.join(tmp, "data")
            os.makedirs(data)
            with open(os.path.join(data, "Level1.json"), "w") as h:
                h.write('{\n  // the player\n  "a": 1,\n  "b": [1 2]\n}\n')
            run = self.run_script(data, os.path.join(tmp, "out"))
            self.assertEqual(run.returncode, 1)
            self.assertIn("Level1.json: not valid JSON at line 4", run.stderr)


if __name__ == "__main__":
    unittest.main()
