"""The names table refuses faults of its own, and --check names every scene that lacks a
name listed for it, holds one it is not listed for, or has a button nothing can wire."""

import contextlib
import io
import json
import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))

import gen_content  # noqa: E402
import object_names as names  # noqa: E402

Name = names.ObjectName


class NamesTableTest(unittest.TestCase):
    def test_the_shipped_table_is_sound(self):
        self.assertEqual(names.check_names(names.NAMES), [])

    def test_each_fault_of_a_row_is_named_in_one_message(self):
        good = Name("Pause", "PauseButton", "Button", ("scenes/Level1",), "pause")
        cases = [
            ("a key used twice", [good, good._replace(name="Other")], 'name row 2 ("Other"): key "Pause"'),
            ("a key that is no name in code", [good._replace(key="pause-button")], 'key "pause-button"'),
            ("a name used twice", [good, good._replace(key="Again")], 'name row 2 ("PauseButton"): the name is'),
            ("a path for a name", [good._replace(name="HUD/PauseButton")], "holds a '/'"),
            ("in no file", [good._replace(where=())], 'name row 1 ("PauseButton"): in no scene or template'),
        ]
        for what, table, expected in cases:
            with self.subTest(what):
                found = names.check_names(table)
                self.assertEqual(len(found), 1, found)
                self.assertIn(expected, found[0])


class SceneNamesTest(unittest.TestCase):
    """--check reads every scene and template on disk against the names table."""

    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root)
        self.data = os.path.join(self.root, "data")
        self.scenes = gen_content.scenes()
        self.templates = gen_content.templates()
        for folder in ("scenes", "templates"):
            os.makedirs(os.path.join(self.data, folder))
        self.write()

    def write(self):
        for folder, files in (("scenes", self.scenes), ("templates", self.templates)):
            for name, doc in files.items():
                with open(os.path.join(self.data, folder, name + ".json"), "w", encoding="utf-8") as f:
                    json.dump(doc, f)

    def named(self, scene, name):
        def walk(o):
            if o.get("name") == name:
                return o
            for child in o.get("children", []):
                hit = walk(child)
                if hit:
                    return hit
            return None
        for o in self.scenes[scene]["objects"]:
            hit = walk(o)
            if hit:
                return hit
        raise AssertionError("no %s in %s" % (name, scene))

    def faults(self):
        return names.check_scene_names(self.data, names.NAMES)

    def test_the_generated_scenes_and_the_shipped_files_match_the_table(self):
        self.assertEqual(self.faults(), [])
        self.assertEqual(names.check_scene_names(os.path.join(ROOT, "data"), names.NAMES), [])

    def test_each_mismatch_is_named_with_its_file(self):
        def rename(scene, old, new):
            return lambda: self.named(scene, old).__setitem__("name", new)

        def strip(scene, name, kind):
            def do():
                o = self.named(scene, name)
                o["components"] = [c for c in o["components"] if c["type"] != kind]
            return do

        cases = [
            ("a listed name missing from one level", rename("Level3", "PauseButton", "Pause"), [
                'scenes/Level3.json: no object "PauseButton" (ObjectNames::kPauseButton',
                'scenes/Level3.json: HUD/Pause: a button no onClick drives, and "Pause" is not in the names table']),
            ("a button renamed but still driven by its onClick", rename("Options", "ResetButton", "Wipe"), [
                'scenes/Options.json: no object "ResetButton" (ObjectNames::kResetButton']),
            ("the name without the component code takes", strip("Shop", "txtPrice", "Text"), [
                'scenes/Shop.json: "txtPrice" has no Text, which the code takes from it (ObjectNames::kPriceLabel)']),
            ("a level's name in a menu", rename("Options", "BackButton", "PauseButton"), [
                'scenes/Options.json: Canvas/PauseButton: "PauseButton" is ObjectNames::kPauseButton, which is only '
                "in the levels",
                'scenes/Options.json: no object "BackButton" (ObjectNames::kBackButton']),
            ("an unwired button under a new name", rename("Shop", "BuyButton", "BuyNow"), [
                'scenes/Shop.json: no object "BuyButton"',
                'scenes/Shop.json: Canvas/BuyNow: a button no onClick drives, and "BuyNow" is not in the names table']),
        ]
        for what, change, expected in cases:
            with self.subTest(what):
                self.setUp()
                change()
                self.write()
                found = self.faults()
                self.assertEqual(len(found), len(expected), found)
                for e in expected:
                    self.assertTrue(any(e in f for f in found), (e, found))

    def test_a_button_driven_by_its_onclick_needs_no_name(self):
        shop = self.named("Shop", "BuyButton")
        shop["name"] = "BuyNow"
        shop["components"][-1]["onClick"] = [{"target": "Shop", "component": "ShopScript", "method": "Buy"}]
        self.write()
        self.assertEqual(self.faults(), ['scenes/Shop.json: no object "BuyButton" (ObjectNames::kBuyButton: buy the '
                                         "weapon on display: the shop wires it, the bot presses it)"])

    def test_check_fails_naming_the_scene(self):
        self.named("Win", "NextButton")["name"] = "Onward"
        self.write()
        err = io.StringIO()
        with contextlib.redirect_stderr(err):
            status = gen_content.main(["--root", self.root, "--check"])
        self.assertEqual(status, 1)
        self.assertIn('scenes/Win.json: no object "NextButton"', err.getvalue())


if __name__ == "__main__":
    unittest.main()
