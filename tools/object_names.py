"""The names of the scene objects the game's code finds by name: the one place each is written.

tools/gen_content.py builds the scenes with these names and writes them for the C++ as
src/game/ObjectNames.h (ObjectNames::k<Key>), read by the flow, the menus, the window and
the bot. Only objects code looks up by name belong here, not every object of a scene.
`gen_content.py --check` reads the scene and template files on disk against this table:
each name must be in exactly the files listed for it, with the component the code takes
from it, and a button that no onClick drives must be one of these names (code wires it).
"""

import collections
import json
import os
import re
import textwrap
import types

from content_rows import LEVEL_NAME_PREFIX, LEVELS, SPAWNS

# Where a name is: files under data/, without ".json".
LEVEL_SCENES = tuple("scenes/%s%d" % (LEVEL_NAME_PREFIX, lv.number) for lv in LEVELS)
ZOMBIE_TEMPLATES = tuple("templates/zumbi%d" % n for n in range(1, len(SPAWNS) + 1))
MAIN_MENU = ("scenes/MainMenu",)
LEVEL_SELECT = ("scenes/LevelSelect",)
SHOP = ("scenes/Shop",)
CREDITS = ("scenes/Credits",)
OPTIONS = ("scenes/Options",)
WIN = ("scenes/Win",)
LOSE = ("scenes/Lose",)

#   key     the C++ constant's name after the k (ObjectNames::kPauseButton) and the
#           generator's attribute (N.PauseButton)
#   name    the object's name in the scenes
#   kind    the component the code takes from it (None: the object itself)
#   where   the scene and template files that hold it, and no others
#   what    what the code does with it
ObjectName = collections.namedtuple("ObjectName", "key name kind where what")

NAMES = [
    # The level's display and controls.
    ObjectName("GoldLabel", "goldUI", "Text", MAIN_MENU + LEVEL_SCENES + SHOP,
               "the gold shown: UIManager and the shop write it, a video reward updates it, the bot reads it"),
    ObjectName("HumansLeftLabel", "humanLeftUI", "Text", LEVEL_SCENES, "humans left, written by UIManager"),
    ObjectName("ZombiesLeftLabel", "zombieLeftUI", "Text", LEVEL_SCENES, "zombies left, written by UIManager"),
    ObjectName("LevelLabel", "txt_Level", "Text", LEVEL_SCENES, "the level's number, written by UIManager"),
    ObjectName("LoadingBar", "LoadingBarSlider", "Slider", LEVEL_SCENES + LEVEL_SELECT,
               "the loading bar UIManager hides as a level starts"),
    ObjectName("AmmoLabel", "txtAmmo", "Text", LEVEL_SCENES,
               "the rounds left in the weapon in hand, written by AmmoDisplay; drawn on a cartridge plate"),
    ObjectName("WeaponLabel", "txtWeapon", "Text", LEVEL_SCENES, "the weapon in hand's name, written by AmmoDisplay"),
    ObjectName("FireButton", "FireButton", "Button", LEVEL_SCENES,
               "fire: a finger on it holds the trigger in the window"),
    ObjectName("WeaponButton", "WeaponButton", "Button", LEVEL_SCENES, "the next weapon; drawn as a HUD control"),
    ObjectName("ScopeButton", "ScopeButton", "Button", LEVEL_SCENES, "the scope; drawn as a HUD control"),
    ObjectName("PauseButton", "PauseButton", "Button", LEVEL_SCENES,
               "pause: UIManager wires it, Escape and the bot press it"),
    ObjectName("PausePanel", "PausePanel", "Animator", LEVEL_SCENES,
               "the pause panel UIManager slides in and out; the settings entry sits on it"),
    ObjectName("ResumeButton", "BtnPauseReturn", "Button", LEVEL_SCENES,
               "the pause panel's resume: UIManager wires it, Escape presses it"),
    ObjectName("PauseRestartButton", "PauseRestartButton", "Button", LEVEL_SCENES,
               "the pause panel's restart, wired by UIManager"),
    ObjectName("PauseMenuButton", "PauseMenuButton", "Button", LEVEL_SCENES,
               "the pause panel's way to the main menu, wired by UIManager"),
    # Particles the window draws by their role.
    ObjectName("Blood", "Blood", "ParticleSystem", LEVEL_SCENES + ZOMBIE_TEMPLATES, "blood of a hit, drawn red"),
    ObjectName("Explosion", "Explosao", "ParticleSystem", LEVEL_SCENES, "a barrel's explosion, drawn as fire"),
    ObjectName("MuzzleFlash", "MuzzleFlash", "ParticleSystem", LEVEL_SCENES, "a weapon's muzzle flash"),
    ObjectName("ImpactEffect", "ImpactEffect", "ParticleSystem", ("templates/ImpactEffect",),
               "the dust where a shot lands"),
    # The menus.
    ObjectName("PlayButton", "PlayButton", "Button", MAIN_MENU, "play; the bot presses it to start level 1"),
    ObjectName("LevelsButton", "LevelsButton", "Button", MAIN_MENU + WIN + LOSE,
               "to the level select; the bot's way to a level"),
    ObjectName("ShopButton", "ShopButton", "Button", MAIN_MENU, "to the shop; the bot's way to buy"),
    ObjectName("AdsButton", "AdsButton", "Button", MAIN_MENU, "the menu's video reward; drawn as a reward"),
    ObjectName("LevelButton", "LevelButton", "Button", ("templates/LevelButton",),
               "the level select's button template; each copy is this name followed by its level's number"),
    ObjectName("BackButton", "BackButton", "Button", LEVEL_SELECT + SHOP + CREDITS + OPTIONS,
               "back: the shop wires it, Escape and the bot press it"),
    ObjectName("BuyButton", "BuyButton", "Button", SHOP, "buy the weapon on display: the shop wires it, the bot presses it"),
    ObjectName("ShopPreviousButton", "btnPrevious", "Button", SHOP, "the shop's carousel arrow back, wired by the shop"),
    ObjectName("ShopNextButton", "btnNext", "Button", SHOP,
               "the shop's carousel arrow on: the shop wires it, the bot presses it"),
    ObjectName("VideoButton", "VideoButton", "Button", SHOP, "the shop's video reward; drawn as a reward"),
    ObjectName("ShopMessage", "txtMessage", "Text", SHOP, "the shop's line of news"),
    ObjectName("PriceLabel", "txtPrice", "Text", SHOP, "the price of the weapon on display"),
    ObjectName("ShortfallLabel", "txtShortfall", "Text", SHOP, "the gold the price lacks"),
    ObjectName("SoundOnImage", "ImageSoundOn", "Image", OPTIONS, "the sound switch's on picture"),
    ObjectName("SoundOffImage", "ImageSoundOff", "Image", OPTIONS, "the sound switch's off picture"),
    ObjectName("BloodOnImage", "ImageBloodOn", "Image", OPTIONS, "the blood switch's on picture"),
    ObjectName("BloodOffImage", "ImageBloodOff", "Image", OPTIONS, "the blood switch's off picture"),
    ObjectName("ResetButton", "ResetButton", "Button", OPTIONS, "reset progress; the settings entry sits under it"),
    ObjectName("ReplayButton", "ReplayButton", "Button", WIN + LOSE, "play the level again; drawn first where there is no next"),
    ObjectName("NextButton", "NextButton", "Button", WIN, "the next level; the bot presses it after a win"),
    ObjectName("MenuButton", "MenuButton", "Button", WIN + LOSE, "to the main menu; the bot's way to level 1 and the shop"),
]

# The names by key, for the generator: N.PauseButton is "PauseButton".
N = types.SimpleNamespace(**{n.key: n.name for n in NAMES})


# ---------------------------------------------------------------------------------------
def check_names(names):
    """Every fault of the table itself, one message each."""
    faults = []
    key = re.compile(r"^[A-Z][A-Za-z0-9]*$")
    keys, seen = set(), set()
    for i, n in enumerate(names):
        at = 'name row %d ("%s")' % (i + 1, n.name)
        if not key.match(n.key) or n.key in keys:
            faults.append('%s: key "%s" must be a new name in code (a capital, then letters and digits)' % (at, n.key))
        keys.add(n.key)
        if not n.name or "/" in n.name or n.name in seen:
            faults.append("%s: the name is empty, holds a '/' or is already an earlier row's" % at)
        seen.add(n.name)
        if not n.where:
            faults.append("%s: in no scene or template" % at)
    return faults


def _objects(data_dir):
    """(file, path, object) of every object of every scene and template file on disk."""
    out = []
    for folder in ("scenes", "templates"):
        try:
            listing = sorted(os.listdir(os.path.join(data_dir, folder)))
        except OSError:
            continue
        for entry in listing:
            if not entry.endswith(".json"):
                continue
            rel = "%s/%s" % (folder, entry[:-len(".json")])
            try:
                with open(os.path.join(data_dir, folder, entry), encoding="utf-8") as f:
                    doc = json.load(f)
            except (OSError, ValueError):
                continue  # unreadable: reported as out of date
            roots = doc.get("objects", []) if folder == "scenes" else [doc]

            def walk(o, path):
                here = path + "/" + o.get("name", "?") if path else o.get("name", "?")
                out.append((rel, here, o))
                for child in o.get("children", []):
                    walk(child, here)

            for o in roots:
                if isinstance(o, dict):
                    walk(o, "")
    return out


def check_scene_names(data_dir, names):
    """What the scene and template files on disk hold against the names table: a name
    missing from a file listed for it, or without its component; a name in a file not
    listed for it; a button no onClick drives whose name the table lacks."""
    faults = []
    by_name = {n.name: n for n in names}
    found = collections.defaultdict(dict)  # name -> file -> has the component
    for rel, path, o in _objects(data_dir):
        types_here = {c.get("type") for c in o.get("components", [])}
        name = o.get("name")
        row = by_name.get(name)
        if row is not None:
            has = row.kind is None or row.kind in types_here
            found[name][rel] = found[name].get(rel, False) or has
            if rel not in row.where:
                faults.append('%s.json: %s: "%s" is ObjectNames::k%s, which is only in %s; code looking for it would '
                              "find this one" % (rel, path, name, row.key, _files(row.where)))
        elif any(c.get("type") == "Button" and not c.get("onClick") for c in o.get("components", [])):
            faults.append('%s.json: %s: a button no onClick drives, and "%s" is not in the names table '
                          "(tools/object_names.py) for code to wire it" % (rel, path, name))
    for row in names:
        for rel in row.where:
            if rel not in found[row.name]:
                faults.append('%s.json: no object "%s" (ObjectNames::k%s: %s)' % (rel, row.name, row.key, row.what))
            elif not found[row.name][rel]:
                faults.append('%s.json: "%s" has no %s, which the code takes from it (ObjectNames::k%s)' % (
                    rel, row.name, row.kind, row.key))
    return faults


def _files(where):
    """The files of `where` in words: "the levels, Shop and template ImpactEffect"."""
    rest, parts = list(where), []
    for group, words in ((LEVEL_SCENES, "the levels"), (ZOMBIE_TEMPLATES, "the zombie templates")):
        if set(group) <= set(rest):
            parts.append(words)
            rest = [w for w in rest if w not in group]
    parts += [w.split("/", 1)[1] if w.startswith("scenes/") else "template " + w.split("/", 1)[1] for w in rest]
    return parts[0] if len(parts) == 1 else ", ".join(parts[:-1]) + " and " + parts[-1]


# ---------------------------------------------------------------------------------------
def names_header(names):
    out = [
        "#pragma once",
        "// Written by tools/gen_content.py from its names table (tools/object_names.py): do not",
        "// edit. Change the table there and run the script; `gen_content.py --check` fails while",
        "// this file differs from what the table gives, or a scene lacks a name listed for it.",
        "",
        "// The names of the scene objects the code finds by name; each comment says where the",
        "// object is and what the code does with it.",
        "namespace zt::ObjectNames {",
        "",
    ]
    for n in names:
        out += textwrap.wrap("In %s: %s." % (_files(n.where), n.what), 96, initial_indent="// ",
                             subsequent_indent="// ")
        out.append("inline constexpr const char* k%s = %s;" % (n.key, json.dumps(n.name)))
    out += ["", "} // namespace zt::ObjectNames", ""]
    return "\n".join(out)
