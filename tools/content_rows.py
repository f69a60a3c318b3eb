"""The game's content rows: one row per weapon and one per level, the one place each of their
facts is written.

tools/gen_content.py builds the scenes from these rows and writes them for the game's code
as src/game/ContentData.h (the C++ tables every part of the game reads: combat, the router,
the shop, the window, the bot), and the scene list data/build.json. Change a row here, run
`python3 tools/gen_content.py`, commit what it writes.
"""

import collections
import json
import os
import re

# ---------------------------------------------------------------------------------------
# Weapons, in the order the holder cycles them (the first is the one a level opens with and
# must always be owned) and the shop shows the ones for sale.
#
#   name      the weapon's name in code (WeaponKeys::kName, SaveKeys::kNameOwned)
#   tag       the weapon object's tag and name in the scenes, and its key in the game
#   owned     the store key of its ownership flag; None: always owned, not sold
#   price     gold in the shop (0 when not sold)
#   damage    damage of one hit; rays: rays one press of fire sends; magazine: cartridges
#   impact    impact force (kept with the weapon, firing does not read it)
#   reload    seconds of a reload: written into the weapon's scene values (Gun.reloadTime)
#   pace      seconds between presses while the player holds fire (the window's trigger)
#   rank      the autoplay bot's preference: the highest owned rank is taken up
#   clip      the shot sound's clip name (the game's clips are made in src/game/GameClips)
#   look      the model drawn in the player's hands (WeaponLook in src/game/WeaponRow.h)
#   caption   the weapon's name as the player reads it: the in-level display's, and the shop's
#             caption of its slot; message: the shop's line after buying it
Weapon = collections.namedtuple("Weapon", "name tag owned price damage rays magazine impact reload pace rank clip look "
                                          "caption message")

WEAPONS = [
    Weapon("Pistol", "Pistol", None, 0, 10, 1, 9, 0.2, 1.0, 0.28, 0, "pistol_disparo", "Pistol", "PISTOL", None),
    Weapon("Shotgun870", "870_Shotgun", "690120067", 1000, 20, 1, 20, 0.4, 1.6, 0.85, 2, "shotgun disparo",
           "Shotgun870", "870 SHOTGUN", "Congratulations! You bought the 870 SHOTGUN weapon!"),
    Weapon("Ak47", "AK-47", "643567462", 2000, 8, 10, 100, 0.6, 1.4, 0.12, 3, "Ak-47 disparo", "Ak47", "AK-47",
           "Congratulations! You bought the AK47 weapon!"),
    Weapon("M4", "M4_Carbine", "873098821", 3000, 90, 1, 120, 0.8, 1.2, 0.1, 4, "M4 disparo", "M4", "M4 CARBINE",
           "Congratulations! You bought the M4 weapon!"),
    Weapon("L96", "L96_Sniper_Rifle", "896346251", 4000, 1000, 1, 2, 1.0, 2.0, 1.4, 1, "sniper disparo", "L96",
           "L96 SNIPER RIFLE", "Congratulations! You bought the L96 weapon!"),
]

# The shop's carousel has this many slots (ShopScript's txt1..txt4, arma1..arma4 and owned
# markers): every weapon for sale needs one.
SHOP_SLOTS = 4
# Every reload ends with this many seconds after the magazine is full (Gun::kReloadTail): a
# weapon's reload is never shorter.
RELOAD_TAIL = 0.25

# ---------------------------------------------------------------------------------------
# Where the router puts zumbi1..zumbi9 (it copies each template at its own point).
SPAWNS = [
    (9, 0, -94.78), (13, 0, -100.78), (7, 0, -104.78), (2, 0, -80.78), (5, 0, -90.78),
    (0, 0, -85.78), (0, 0, -95.78), (0, 0, -102.78), (0, 0, -55.78),
]

# Levels, in build order (level N is scene N).
#
#   number    the level's number and build index
#   zombies   its starting zombie counter: the zombies placed plus those standing in it
#   humans    its starting human counter; the scene holds exactly these humans
#   scenery   True: the router copies the shared town cenario1; False: the scene has its
#             own blocks (`blocks`: name, centre x, z, size x, y, z)
#   placed    the router places the templates zumbi1..zumbiN at their spawn points, N = this
#   music     the router's and the music object's clip: "Suspense" (musicasuspense) or "Menu"
#   sky       the level's atmosphere (gen_content.ATMOSPHERES)
#   district  the part of the town the level shows beyond the shared streets: its dressing
#             (gen_content.DISTRICTS), looks only, on the pavements and above the street
#   vans      vans on the waypoint loop
#   north     metres the humans stand farther north (levels with the near spawn point); below 0
#             farther south, in among the spawn points: the horde reaches them sooner, and
#             they stand in the line of fire (levels 6-9 and 11-14 rise in difficulty so)
#   standing  zombies the scene itself holds: (template number, position)
#   vantage   where the player's view stands (x, y, z), its heading (degrees about the
#             vertical, 180 = south, -z) and how many degrees it looks down: every human's
#             way to the vans must stay in that view, clear of the weapon and the controls
Level = collections.namedtuple("Level", "number zombies humans scenery placed music sky vans north blocks standing "
                                        "district vantage")
Vantage = collections.namedtuple("Vantage", "position heading pitch")

# Above the north wall, east of the main street, looking south and a little west: the van
# loop and the humans' whole way to it fill the lower half of the view left of the weapon
# and the controls, the zombies' spawn field lies up the street, and a band of sky shows.
TOWN_VANTAGE = Vantage((16, 14, 12), 195, 27)


def level(number, zombies, humans, scenery, placed, sky, vans, north=0, blocks=(), standing=(), music="Suspense",
          district="MAIN_STREET", vantage=TOWN_VANTAGE):
    return Level(number, zombies, humans, scenery, placed, music, sky, vans, north, list(blocks), list(standing),
                 district, vantage)


LEVELS = [
    # The first three: a clear morning on the main street, sunrise over the market, rain
    # on the roadworks.
    level(1, 5, 5, True, 5, "DAY", 1),
    level(2, 5, 8, True, 5, "SUNRISE", 1, district="MARKET"),
    level(3, 5, 8, True, 5, "RAIN", 1, district="ROADWORKS"),
    level(4, 7, 8, True, 7, "AFTERNOON", 2),
    level(5, 7, 8, True, 7, "AFTERNOON", 2),
    level(6, 7, 8, True, 7, "OVERCAST", 2, north=-44),
    level(7, 7, 8, True, 7, "OVERCAST", 2, north=-44),
    level(8, 7, 8, True, 7, "DUSK", 2, north=-44),
    level(9, 7, 8, True, 7, "DUSK", 2, north=-44),
    level(10, 9, 7, True, 9, "FOG", 2, north=14),
    level(11, 7, 7, False, 7, "NIGHT", 2, north=-46, blocks=[
        ("Armazem1", -22, -45, 14, 8, 30), ("Armazem2", 35, -45, 14, 8, 30), ("Silo", -20, -105, 8, 16, 8)]),
    level(12, 7, 7, False, 7, "NIGHT", 2, north=-46, blocks=[
        ("Hospital", -24, -70, 12, 22, 40), ("Escola", 36, -40, 12, 10, 24), ("Igreja", 36, -100, 10, 16, 14)]),
    level(13, 7, 7, False, 7, "NIGHT", 2, north=-46, blocks=[
        ("Torre1", -22, -30, 10, 30, 10), ("Torre2", 35, -80, 10, 30, 10), ("Mercado", -22, -95, 12, 7, 20)]),
    # Its ten zombies stand in the scene: copies of zumbi1..zumbi9 at their points and one
    # more in the middle of them. (A zombie trailing the vans round Ponto1..Ponto4 would
    # meet the faster vans from behind within seconds and cost their humans: none does.)
    level(14, 10, 6, False, 0, "BLOOD_MOON", 2, north=-46, blocks=[
        ("Fabrica", -24, -60, 14, 16, 50), ("Deposito", 37, -60, 12, 9, 40), ("Caixa", 30, -120, 8, 4, 8)],
        standing=list(enumerate(SPAWNS, start=1)) + [(4, (6, 0, -75.78))]),
]

MUSIC = ("Suspense", "Menu")
DISTRICTS = ("MAIN_STREET", "MARKET", "ROADWORKS")

# The scenes after the main menu (0) and the levels (1..N), in build order.
SCREENS = ["LevelSelect", "Shop", "Credits", "Options", "Win", "Lose"]
MAIN_MENU = "MainMenu"
LEVEL_NAME_PREFIX = "Level"


# ---------------------------------------------------------------------------------------
def check_rows(weapons, levels, skies, human_spots):
    """Every fault of the rows, one message each (empty when the rows are sound)."""
    faults = []
    ident = re.compile(r"^[A-Z][A-Za-z0-9]*$")
    tags, names, keys = set(), set(), set()
    for i, w in enumerate(weapons):
        at = 'weapon row %d ("%s")' % (i + 1, w.tag)
        if not w.tag:
            faults.append("%s: empty tag" % at)
        if w.tag in tags:
            faults.append("%s: the tag is already the tag of an earlier row" % at)
        tags.add(w.tag)
        if not ident.match(w.name) or w.name in names:
            faults.append('%s: name "%s" must be a new name in code (a capital, then letters and digits)' % (at, w.name))
        names.add(w.name)
        if not ident.match(w.look):
            faults.append('%s: look "%s" is not a name of a look' % (at, w.look))
        sold = w.owned is not None
        if sold and (w.owned in keys or not w.owned):
            faults.append('%s: owned key "%s" is empty or already used' % (at, w.owned))
        keys.add(w.owned)
        if sold != (w.price > 0) or sold != bool(w.message):
            faults.append("%s: a weapon for sale has an owned key, a price above 0 and a message; "
                          "one always owned has none of them" % at)
        if not w.caption:
            faults.append("%s: no caption: every weapon shows its name" % at)
        if i == 0 and sold:
            faults.append("%s: the first weapon is the one every level opens with: it must always be owned" % at)
        if w.damage < 0 or w.rays < 1 or w.magazine < 1:
            faults.append("%s: needs damage of 0 or more, at least 1 ray and a magazine of at least 1" % at)
        if not w.reload >= RELOAD_TAIL:
            faults.append("%s: reload of %s s is shorter than the reload's last %s s" % (at, w.reload, RELOAD_TAIL))
        if not w.pace > 0:
            faults.append("%s: pace must be above 0 seconds" % at)
        if not w.clip:
            faults.append("%s: no shot clip" % at)
    sold = [w for w in weapons if w.owned is not None]
    if len(sold) > SHOP_SLOTS:
        faults.append("weapons for sale: %d, but the shop has %d slots; no slot for %s" % (
            len(sold), SHOP_SLOTS, ", ".join('"%s"' % w.tag for w in sold[SHOP_SLOTS:])))
    if not weapons:
        faults.append("no weapon rows")

    for i, lv in enumerate(levels):
        at = "level row %d" % (i + 1)
        if lv.number != i + 1:
            faults.append("%s: numbered %s; levels are numbered 1, 2, ... in order" % (at, lv.number))
        if not 0 <= lv.placed <= len(SPAWNS):
            faults.append("%s: places %d zombies; there are %d templates" % (at, lv.placed, len(SPAWNS)))
        if lv.zombies != lv.placed + len(lv.standing) or lv.zombies < 1:
            faults.append("%s: %d zombies, but %d placed and %d standing" % (
                at, lv.zombies, lv.placed, len(lv.standing)))
        if not 1 <= lv.humans <= human_spots:
            faults.append("%s: %d humans; a level has 1 to %d" % (at, lv.humans, human_spots))
        if lv.scenery == bool(lv.blocks):
            faults.append("%s: a level has either the shared scenery or its own blocks" % at)
        if lv.music not in MUSIC:
            faults.append('%s: music "%s" is not one of %s' % (at, lv.music, ", ".join(MUSIC)))
        if lv.sky not in skies:
            faults.append('%s: sky "%s" is not one of %s' % (at, lv.sky, ", ".join(sorted(skies))))
        if lv.district not in DISTRICTS:
            faults.append('%s: district "%s" is not one of %s' % (at, lv.district, ", ".join(DISTRICTS)))
        if not 1 <= lv.vans <= 8:
            faults.append("%s: %d vans; the waypoint loop takes 1 to 8" % (at, lv.vans))
        v = lv.vantage
        numbers = isinstance(v, Vantage) and isinstance(v.position, (tuple, list)) and all(
            isinstance(n, (int, float)) and not isinstance(n, bool) for n in list(v.position) + [v.heading, v.pitch])
        if not (numbers and len(v.position) == 3 and v.position[1] > 0 and 0 <= v.heading < 360 and 0 < v.pitch < 90):
            faults.append("%s: vantage %r: needs a position (x, y, z) above the ground (y above 0), a heading of 0 "
                          "up to 360 degrees and a pitch of more than 0 and less than 90 degrees down" % (at, v))
        for t, _ in lv.standing:
            if not 1 <= t <= len(SPAWNS):
                faults.append("%s: a standing zombie of template %d; the templates are 1 to %d" % (at, t, len(SPAWNS)))
    if not levels:
        faults.append("no level rows")
    return faults


def check_scene_weapons(data_dir, weapons, levels):
    """What the scene files on disk hold against the weapon rows: a Gun on an object whose tag
    is no weapon's, and a weapon row that a level's player does not hold."""
    faults = []
    tags = [w.tag for w in weapons]
    for lv in levels:
        rel = "scenes/%s%d.json" % (LEVEL_NAME_PREFIX, lv.number)
        try:
            with open(os.path.join(data_dir, rel), encoding="utf-8") as f:
                scene = json.load(f)
        except (OSError, ValueError):
            continue  # missing or unreadable: reported as out of date
        held = []

        def walk(o, path):
            here = path + "/" + o.get("name", "?") if path else o.get("name", "?")
            if any(c.get("type") == "Gun" for c in o.get("components", [])):
                tag = o.get("tag", "")
                held.append(tag)
                if tag not in tags:
                    faults.append('%s: %s: a Gun on tag "%s", which is no weapon row\'s tag' % (rel, here, tag))
            for child in o.get("children", []):
                walk(child, here)

        for o in scene.get("objects", []):
            walk(o, "")
        for t in tags:
            if t not in held:
                faults.append('%s: weapon row "%s" has no weapon object (a Gun tagged "%s")' % (rel, t, t))
    return faults


# ---------------------------------------------------------------------------------------
def scene_list(levels):
    names = [MAIN_MENU] + ["%s%d" % (LEVEL_NAME_PREFIX, lv.number) for lv in levels] + SCREENS
    return [{"index": i, "name": n, "file": "scenes/%s.json" % n} for i, n in enumerate(names)]


def scene_index(levels, name):
    """The build index of the scene of that name."""
    return next(e["index"] for e in scene_list(levels) if e["name"] == name)


def build_json(levels):
    return json.dumps({"scenes": scene_list(levels)}, indent=2) + "\n"


def cpp_text(s):
    return "nullptr" if s is None else json.dumps(s, ensure_ascii=True)


def cpp_float(v):
    return repr(float(v)) + "f"


def content_header(weapons, levels):
    out = [
        "#pragma once",
        "// Written by tools/gen_content.py from its weapon and level rows (tools/content_rows.py):",
        "// do not edit. Change a row there and run the script; `gen_content.py --check` fails while",
        "// this file differs from what the rows give.",
        '#include "game/LevelRow.h"',
        '#include "game/WeaponRow.h"',
        "",
        "namespace zt {",
        "",
        "// The weapons' keys: each weapon object's tag and name.",
        "namespace WeaponKeys {",
    ]
    out += ['inline constexpr const char* k%s = %s;' % (w.name, cpp_text(w.tag)) for w in weapons]
    out += ["} // namespace WeaponKeys", "",
            "// Text: \"S\" when the weapon is owned. Part of the saved format: changing one loses every",
            "// player's purchase of it.",
            "namespace SaveKeys {"]
    out += ['inline constexpr const char* k%sOwned = %s;' % (w.name, cpp_text(w.owned)) for w in weapons if w.owned]
    out += ["} // namespace SaveKeys", "", "namespace content {", "",
            "inline constexpr WeaponRow kWeapons[] = {",
            "    // key, owned key, price, damage, rays, magazine, impact force, reload s, pace s, rank, shot clip,",
            "    // look, caption, bought message"]
    for w in weapons:
        out.append("    {WeaponKeys::k%s, %s, %d, %s, %d, %d, %s, %s, %s, %d, %s, WeaponLook::%s, %s, %s}," % (
            w.name, "SaveKeys::k%sOwned" % w.name if w.owned else "nullptr", w.price, cpp_float(w.damage), w.rays,
            w.magazine, cpp_float(w.impact), cpp_float(w.reload), cpp_float(w.pace), w.rank, cpp_text(w.clip), w.look,
            cpp_text(w.caption), cpp_text(w.message)))
    out += ["};", "", "// The last part of every reload, after the magazine is full (seconds).",
            "inline constexpr float kReloadTailSeconds = %s;" % cpp_float(RELOAD_TAIL),
            "", "inline constexpr LevelRow kLevels[] = {",
            "    // number, zombies, humans, shared scenery, templates placed, music"]
    for lv in levels:
        out.append("    {%d, %d, %d, %s, %d, LevelMusic::%s}," % (
            lv.number, lv.zombies, lv.humans, "true" if lv.scenery else "false", lv.placed, lv.music))
    out += ["};", "", "// Where the router places zumbi1, zumbi2, ... (world units).",
            "inline constexpr SpawnPoint kSpawnPoints[] = {"]
    out += ["    {%s, %s, %s}," % tuple(cpp_float(v) for v in p) for p in SPAWNS]
    out += ["};", "", "// The scenes' build indices (data/build.json) and the names they are loaded by."]
    entries = scene_list(levels)
    out.append('inline constexpr const char* kMainMenuName = %s;' % cpp_text(MAIN_MENU))
    out.append('inline constexpr const char* kLevelNamePrefix = %s;' % cpp_text(LEVEL_NAME_PREFIX))
    out.append("inline constexpr int kMainMenuScene = 0;")
    out.append("inline constexpr int kFirstLevelScene = 1;")
    out.append("inline constexpr int kLastLevelScene = %d;" % len(levels))
    for e in entries[len(levels) + 1:]:
        out.append("inline constexpr int k%sScene = %d;" % (e["name"], e["index"]))
    out.append("inline constexpr int kSceneCount = %d;" % len(entries))
    out += ["", "} // namespace content", "", "} // namespace zt", ""]
    return "\n".join(out)
