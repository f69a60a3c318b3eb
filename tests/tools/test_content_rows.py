"""The content rows refuse what the game could not use, one message naming the row, and
--check names a scene whose weapons do not match the weapon rows."""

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

import content_rows as rows  # noqa: E402
import gen_content  # noqa: E402


def faults(weapons=None, levels=None):
    return rows.check_rows(rows.WEAPONS if weapons is None else weapons, rows.LEVELS if levels is None else levels,
                           gen_content.ATMOSPHERES, len(gen_content.HUMAN_SPOTS))


def one_weapon(i, **change):
    w = list(rows.WEAPONS)
    w[i] = w[i]._replace(**change)
    return w


def one_level(i, **change):
    lv = list(rows.LEVELS)
    lv[i] = lv[i]._replace(**change)
    return lv


class RowsTest(unittest.TestCase):
    def test_the_shipped_rows_are_sound(self):
        self.assertEqual(faults(), [])

    def test_each_fault_is_named_in_one_message(self):
        sold = rows.WEAPONS[1]
        cases = [
            ("duplicate tag", one_weapon(2, tag=sold.tag), None, 'weapon row 3 ("870_Shotgun"): the tag is already'),
            ("first weapon sold", one_weapon(0, owned="123", price=5, caption="P", message="m")[:4], None,
             "the first weapon is the one every level opens with"),
            ("sold without a price", one_weapon(1, price=0), None, 'weapon row 2 ("870_Shotgun"): a weapon for sale'),
            ("no caption", one_weapon(0, caption=""), None, 'weapon row 1 ("Pistol"): no caption'),
            ("owned key used twice", one_weapon(2, owned=sold.owned), None, 'owned key "690120067" is empty or already'),
            ("no rays", one_weapon(3, rays=0), None, "at least 1 ray"),
            ("reload shorter than its tail", one_weapon(4, reload=0.1), None, "shorter than the reload's last 0.25 s"),
            ("no pace", one_weapon(0, pace=0), None, "pace must be above 0"),
            ("more for sale than the shop shows",
             rows.WEAPONS + [sold._replace(name="Extra", tag="Extra", owned="555")], None,
             f'the shop has {rows.SHOP_SLOTS} slots; no slot for "Extra"'),
            ("zombies that are neither placed nor standing", None, one_level(0, zombies=6), "level row 1: 6 zombies, but 5"),
            ("more templates than spawn points", None, one_level(9, placed=10, zombies=10),
             "level row 10: places 10 zombies; there are 9"),
            ("more humans than spots", None, one_level(1, humans=9), "level row 2: 9 humans; a level has 1 to 8"),
            ("a gap in the numbers", None, one_level(2, number=4), "level row 3: numbered 4"),
            ("shared scenery and own blocks", None, one_level(0, blocks=[("B", 0, 0, 1, 1, 1)]),
             "either the shared scenery or its own blocks"),
            ("unknown sky", None, one_level(4, sky="MARS"), 'level row 5: sky "MARS"'),
            ("unknown district", None, one_level(2, district="HARBOUR"), 'level row 3: district "HARBOUR"'),
            ("unknown music", None, one_level(4, music="Jazz"), 'level row 5: music "Jazz"'),
            ("a vantage under the ground", None, one_level(6, vantage=rows.Vantage((0, -2, 0), 180, 20)),
             "level row 7: vantage"),
            ("a vantage looking up", None, one_level(6, vantage=rows.Vantage((0, 20, 0), 180, -10)),
             "level row 7: vantage"),
            ("a vantage without a heading", None, one_level(6, vantage=((0, 20, 0), 20)), "level row 7: vantage"),
            ("a vantage not in numbers", None, one_level(6, vantage=rows.Vantage(("a", "b", "c"), 180, 20)),
             "level row 7: vantage"),
            ("a vantage at one number", None, one_level(6, vantage=rows.Vantage(5, 180, 20)), "level row 7: vantage"),
        ]
        for what, weapons, levels, expected in cases:
            with self.subTest(what):
                found = faults(weapons, levels)
                self.assertEqual(len(found), 1, found)
                self.assertIn(expected, found[0])


class SceneWeaponsTest(unittest.TestCase):
    """--check reads the level scenes on disk against the weapon rows."""

    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root)
        os.makedirs(os.path.join(self.root, "data", "scenes"))
        level = rows.LEVELS[0]
        self.levels = [level]
        self.scene = gen_content.level_scene(level.number)
        self.write()

    def write(self):
        with open(os.path.join(self.root, "data", "scenes", "Level1.json"), "w", encoding="utf-8") as f:
            json.dump(self.scene, f)

    def holder(self):
        return self.scene["objects"][0]["children"][0]["children"][0]

    def test_matching_scenes_pass(self):
        self.assertEqual(rows.check_scene_weapons(os.path.join(self.root, "data"), rows.WEAPONS, self.levels), [])

    def test_a_gun_on_an_unknown_tag_is_named(self):
        self.holder()["children"][2]["tag"] = "Blaster"
        self.write()
        found = rows.check_scene_weapons(os.path.join(self.root, "data"), rows.WEAPONS, self.levels)
        self.assertIn('scenes/Level1.json: Player/Main Camera/WeaponHolder/AK-47: a Gun on tag "Blaster", which is no '
                      "weapon row's tag", found)
        self.assertIn('scenes/Level1.json: weapon row "AK-47" has no weapon object (a Gun tagged "AK-47")', found)

    def test_a_weapon_row_without_its_scene_object_is_named(self):
        extra = rows.WEAPONS + [rows.WEAPONS[0]._replace(name="Harpoon", tag="Harpoon")]
        found = rows.check_scene_weapons(os.path.join(self.root, "data"), extra, self.levels)
        self.assertEqual(found, ['scenes/Level1.json: weapon row "Harpoon" has no weapon object (a Gun tagged "Harpoon")'])

    def test_check_fails_with_the_message_naming_the_scene(self):
        self.holder()["children"][0]["tag"] = "Blaster"
        self.write()
        err = io.StringIO()
        with contextlib.redirect_stderr(err):
            status = gen_content.main(["--root", self.root, "--check"])
        self.assertEqual(status, 1)
        self.assertIn('scenes/Level1.json: Player/Main Camera/WeaponHolder/Pistol: a Gun on tag "Blaster"', err.getvalue())

if __name__ == "__main__":
    unittest.main()
