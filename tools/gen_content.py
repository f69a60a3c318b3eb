#!/usr/bin/env python3
"""Writes every scene, template and animator controller of the game's data folder.

The weapons and levels are rows in tools/content_rows.py, the names of the objects code
finds by name in tools/object_names.py; the town is described once, in the tables below.
The files under data/scenes, data/templates and data/animators, the scene list
data/build.json, the game's C++ tables src/game/ContentData.h and its object names
src/game/ObjectNames.h are what this script makes of them. Edit the rows or tables, run `python3 tools/gen_content.py`, and commit the
files it writes: the game reads only the files, and running the script again on unchanged
rows gives the same bytes.

    python3 tools/gen_content.py [--root DIR] [--check]

A fault in the rows is reported, one line each, and nothing is written (status 1). --check
writes nothing and exits with status 1 when a file on disk differs from what the rows give
(or is missing), when a level scene on disk holds a Gun whose tag is no weapon row's or
lacks the weapon object of a row, or when the scenes and templates on disk do not hold the
object names of tools/object_names.py where it lists them (or hold a button no onClick
drives under a name it lacks).
"""

import argparse
import json
import math
import os
import sys

from content_rows import (DISTRICTS, LEVELS, SPAWNS, WEAPONS, build_json, check_rows, check_scene_weapons,
                          content_header, scene_index)
from object_names import NAMES, N, check_names, check_scene_names, names_header

# ---------------------------------------------------------------------------------------
# The weapon and level rows are in tools/content_rows.py; what follows is how the town and
# its scenes are built from them.
LEVEL_ROWS = {lv.number: lv for lv in LEVELS}


# Humans stand between the van loop and the zombies, 35 to 60 m from the spawn points at
# the zombies' 0.5 m/s: left alone, a level loses its first human or van after 70 to 110
# seconds and is lost after about two minutes. A level row's `north` moves them all; the
# later levels move them south, in among the spawn points.
HUMAN_SPOTS = [
    (-2, -44), (4, -46), (10, -45), (16, -44), (1, -40), (7, -41), (13, -40), (19, -42),
]
# The vans' waypoint loop, in driving order (Ponto1 .. Ponto8), a rectangle round the
# street north of the humans: zombies coming from the south meet the humans first.
LOOP = [(-8, -10), (6.5, -10), (22, -10), (22, -20), (22, -26), (6.5, -26), (-8, -26), (-8, -18)]

# Scenery: boxes (name, centre x, z, size x, y, z). Streets lie flush with the ground's top.
STREETS = [
    ("Rua_Principal", 6.5, -60, 12, 0.5, 150),
    ("Rua_Transversal1", 6.5, -30, 60, 0.5, 10),
    ("Rua_Transversal2", 6.5, -75, 60, 0.5, 10),
]
BUILDINGS_TOWN = [
    ("Predio1", -24, -30, 12, 14, 16), ("Predio2", -24, -60, 12, 18, 20), ("Predio3", -24, -95, 12, 10, 18),
    ("Predio4", 37, -30, 12, 12, 16), ("Predio5", 37, -65, 12, 20, 22), ("Predio6", 37, -100, 12, 9, 18),
    ("Loja1", -16, -125, 10, 6, 8), ("Loja2", 29, -125, 10, 6, 8),
]
WALLS = [
    ("Muro_Sul", 6.5, -135, 80, 3, 1), ("Muro_Norte", 6.5, 10, 80, 3, 1),
    ("Muro_Oeste", -34, -62, 1, 3, 146), ("Muro_Leste", 47, -62, 1, 3, 146),
]

# The railway runs north-south between the eastern blocks (up to x 43) and the east wall.
TRAIN_POINTS = [[45, 0, 5], [45, 0, -45], [45, 0, -95], [45, 0, -130]]
STATIONS = [("EstacaoTrem", [45, 0, -20]), ("EstacaoCentral", [45, 0, -70]), ("EstacaoCentral3", [45, 0, -115])]

BUTTONS_MAIN = [(N.PlayButton, "PlayGame"), (N.LevelsButton, "Levels"), (N.ShopButton, "Shop"),
                ("OptionsButton", "OptionsMenu"), ("RateButton", "RateThisGame"), ("QuitButton", "QuitGame")]


# ---------------------------------------------------------------------------------------
def obj(name, tag=None, position=None, rotation=None, scale=None, active=True, components=None, children=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = list(position)
    if rotation is not None:
        o["rotation"] = list(rotation)
    if scale is not None:
        o["scale"] = list(scale)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def actor(component):
    return [component]


def call(target, component, method, argument=None):
    c = {"target": target, "component": component, "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def placement(where):
    """A placement on the reference screen: a widget pinned to a point of its parent,
    (anchor x, anchor y, offset x, offset y, width, height), the anchor also its pivot; or a
    placement already written out (stretch)."""
    if isinstance(where, dict):
        return dict(where)
    ax, ay, px, py, w, h = where
    return {"anchorMin": [ax, ay], "anchorMax": [ax, ay], "pivot": [ax, ay], "position": [px, py], "size": [w, h]}


def stretch(top, right, bottom, left):
    """Filling the parent but for those margins, in reference pixels."""
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "position": [half(left - right), half(top - bottom)], "size": [-(left + right), -(top + bottom)]}


def half(v):
    return v // 2 if v % 2 == 0 else v / 2


def layout(where, compact=None, portrait=None):
    """The layout at `where` on the 1280 x 720 reference screen; `compact` and `portrait`
    are its placements on a low landscape screen (a phone held sideways) and on a screen
    taller than wide, where they differ."""
    if where is None:
        return []
    r = {"type": "RectLayout"}
    r.update(placement(where))
    if compact is not None:
        r["compact"] = placement(compact)
    if portrait is not None:
        r["portrait"] = placement(portrait)
    return [r]


def button(name, calls=None, where=None, active=True, children=None, label=None, compact=None, portrait=None):
    b = {"type": "Button"}
    if calls:
        b["onClick"] = calls
    kids = list(children or [])
    if label:
        kids.insert(0, obj("Label", components=[{"type": "Text", "text": label, "alignment": "center"}]))
    return obj(name, active=active, components=layout(where, compact, portrait) + [{"type": "Image"}, b],
               children=kids or None)


def text(name, value="", where=None, size=28, compact=None, portrait=None):
    return obj(name, components=layout(where, compact, portrait) + [{"type": "Text", "text": value, "fontSize": size}])


def flow(name, where, order, cell, min_cell, gap, children, compact=None, portrait=None, max_gap=None):
    """An object that lays out its children in lines (FlowLayout): more columns or rows
    where one does not fit."""
    f = {"type": "FlowLayout", "order": order, "cell": list(cell), "minCell": list(min_cell), "gap": gap}
    if max_gap is not None:
        f["maxGap"] = max_gap
    return obj(name, components=layout(where, compact, portrait) + [f], children=children)


# A column of menu buttons, laid out by its flow: 360 x 56 (the main menu) or 360 x 60 (the
# end screens) on the reference screen; on a low screen the column becomes two or three
# side by side, the buttons narrower but never below 200 wide or their height. Below the
# title, between the screen's edges.
MENU_PORTRAIT = stretch(224, 16, 24, 16)


def menu_buttons(name, where, height, gap, buttons, bottom=16):
    return flow(name, where, "columns", (360, height), (200, height), gap, buttons,
                compact=stretch(112, 16, bottom, 16), portrait=MENU_PORTRAIT)


# Titles sit below the banner strip that stays on every screen, smaller on a low one. On
# an upright screen the banner takes the top's whole middle: the corners' widgets go below
# it, and the title below them.
TITLE = (0.5, 0, 0, 60, 800, 72)
TITLE_COMPACT = (0.5, 0, 0, 56, 560, 48)
TITLE_PORTRAIT = (0.5, 0, 0, 136, 800, 72)
# On a phone's screen the top-left corner stays free for the web page's full-screen button.
GOLD = (0, 0, 24, 16, 240, 40)
GOLD_COMPACT = (0, 0, 64, 16, 240, 40)
GOLD_PORTRAIT = (0, 0, 16, 64, 140, 40)
# The gold buttons in the top-right corner: narrower on a low screen, where the banner
# reaches closer to the corner, and below the banner on an upright one.
REWARD = (1, 0, -16, 16, 220, 60)
REWARD_COMPACT = (1, 0, -16, 16, 170, 56)
REWARD_PORTRAIT = (1, 0, -16, 64, 220, 60)
# The menus' way back, in the bottom-left corner on every screen.
BACK = (0, 1, 16, -16, 200, 60)


def title(value):
    return text("Title", value, TITLE, 56, compact=TITLE_COMPACT, portrait=TITLE_PORTRAIT)


def gold():
    return text("goldUI", "0", GOLD, compact=GOLD_COMPACT, portrait=GOLD_PORTRAIT)


def box(name, x, z, sx, sy, sz, tag=None, y_bottom=0.0):
    return obj(name, tag=tag, position=[x, y_bottom + sy / 2, z],
               components=[{"type": "BoxCollider", "size": [sx, sy, sz]}])


def canvas(name, children, components=None):
    return obj(name, components=[{"type": "Canvas", "renderMode": "screen"}] + (components or []), children=children)


# ---------------------------------------------------------------------------------------
# Looks: the shapes the client draws (MeshRenderer). They carry no collider and change
# nothing in play: the colliders above stay what the game hits and walks against. Actors
# are posed by part (see docs/rendering.md); scenery is static and drawn merged.
def num(v):
    v = round(float(v), 3)
    return int(v) if v == int(v) and abs(v) < 1e6 else v


def vec(v):
    return [num(x) for x in v]


def look(shape, size, at=(0, 0, 0), color=(1, 1, 1), rotation=None, part=None, pivot=None, glow=None,
         static=False):
    c = {"type": "MeshRenderer", "shape": shape, "size": vec(size)}
    if any(at):
        c["offset"] = vec(at)
    if rotation:
        c["rotation"] = vec(rotation)
    c["color"] = vec(color)
    if glow:
        c["glow"] = vec(glow)
    if part:
        c["part"] = part
        if pivot:
            c["pivot"] = vec(pivot)
    if static:
        c["static"] = True
    return c


def still(components):
    """The same shapes, marked as scenery that never moves."""
    for c in components:
        c["static"] = True
    return components


def shade(color, k):
    return tuple(min(1.0, x * k) for x in color[:3])


SHADOW = (0, 0, 0, 0.3)


def disc(width, depth, at, color, glow=None):
    """A round patch lying on the ground (a shadow, a pool of lamplight)."""
    return look("cylinder", (width, 0.01, depth), at, color, glow=glow)


def blob(width, depth):
    """A soft dark patch under something standing on the ground."""
    return disc(width, depth, (0, 0.03, 0), SHADOW)  # above pavements and paint


# Zombies: greenish skin, torn and bloodied clothes, a different mix for each template.
ZOMBIE_SKIN = [(0.42, 0.64, 0.50), (0.46, 0.66, 0.50), (0.40, 0.60, 0.50), (0.47, 0.62, 0.50), (0.44, 0.66, 0.55),
               (0.41, 0.63, 0.48), (0.48, 0.65, 0.53), (0.43, 0.60, 0.47), (0.45, 0.68, 0.54)]
ZOMBIE_SHIRT = [(0.55, 0.22, 0.20), (0.30, 0.34, 0.52), (0.78, 0.74, 0.62), (0.50, 0.38, 0.24), (0.58, 0.50, 0.20),
                (0.40, 0.25, 0.45), (0.22, 0.26, 0.36), (0.62, 0.48, 0.40), (0.45, 0.20, 0.18)]
ZOMBIE_PANTS = [(0.22, 0.28, 0.42), (0.30, 0.24, 0.18), (0.16, 0.16, 0.18), (0.48, 0.44, 0.32), (0.34, 0.34, 0.36),
                (0.25, 0.30, 0.45), (0.36, 0.28, 0.20), (0.20, 0.20, 0.24), (0.44, 0.40, 0.30)]
BLOOD = (0.42, 0.05, 0.04)
EYE_GLOW = (1.0, 0.25, 0.12, 1)


def humanoid(d):
    """A blocky person standing at the origin, facing +z, with its parts for posing.
    `d` holds the proportions (hip, shoulder, head centre and sizes) and the colours."""
    out = []
    hip, top, neck = d["hip"], d["shoulder"], d["neck"]
    hx, sy = d["hip_x"], d["shoulder_x"]
    skin, shirt, pants, shoes = d["skin"], d["shirt"], d["pants"], d["shoes"]
    body = ("Body", (0, hip, 0))
    for side, x in (("Left", -hx), ("Right", hx)):
        leg = (side + "Leg", (x, hip, 0))
        out.append(look("box", (0.19, hip - 0.05, 0.23), (x, (hip + 0.05) / 2, 0), pants, part=leg[0], pivot=leg[1]))
        out.append(look("box", (0.21, 0.1, 0.31), (x, 0.05, 0.04), shoes, part=leg[0], pivot=leg[1]))
    out.append(look("box", (hx * 2 + 0.2, 0.14, 0.25), (0, hip + 0.02, 0), pants, part=body[0], pivot=body[1]))
    torso_h = top + 0.06 - (hip + 0.04)
    out.append(look("box", (d["torso_w"], torso_h, d["torso_d"]), (0, hip + 0.04 + torso_h / 2, 0), shirt,
                    part=body[0], pivot=body[1]))
    for (w, h, x, y, z, c) in d.get("patches", []):
        out.append(look("box", (w, h, 0.02), (x, y, z), c, part=body[0], pivot=body[1]))
    out.append(look("box", (0.13, neck - top, 0.13), (0, (neck + top) / 2 + 0.03, 0), skin, part=body[0],
                    pivot=body[1]))
    head = ("Head", (0, neck, 0))
    hw, hh, hc = d["head_w"], d["head_h"], d["head_y"]
    out.append(look("box", (hw, hh, hw), (0, hc, 0), skin, part=head[0], pivot=head[1]))
    for (w, h, dd, x, y, z, c, g) in d.get("face", []):
        out.append(look("box", (w, h, dd), (x, y, z), c, part=head[0], pivot=head[1], glow=g))
    for side, x in (("Left", -sy), ("Right", sy)):
        arm = (side + "Arm", (x, top, 0))
        sleeve, fore = d["sleeves"][0 if side == "Left" else 1]
        upper_top, elbow, wrist = top + 0.06, top - d["upper_arm"], top - d["upper_arm"] - d["fore_arm"]
        out.append(look("box", (0.15, upper_top - elbow, 0.16), (x, (upper_top + elbow) / 2, 0), sleeve,
                        part=arm[0], pivot=arm[1]))
        out.append(look("box", (0.13, elbow - wrist, 0.14), (x, (elbow + wrist) / 2, 0), fore, part=arm[0],
                        pivot=arm[1]))
        out.append(look("box", (0.13, 0.1, 0.14), (x, wrist - 0.05, 0.01), shade(skin, 0.9), part=arm[0],
                        pivot=arm[1]))
    out += d.get("extra", [])
    out.append(blob(0.95, 0.95))
    return out


def zombie_model(n):
    i = (n - 1) % len(ZOMBIE_SKIN)
    skin, shirt, pants = ZOMBIE_SKIN[i], ZOMBIE_SHIRT[i], ZOMBIE_PANTS[i]
    front, back = 0.136, -0.136
    # Torn clothes: skin and blood showing through the shirt, one sleeve or both ripped off.
    patches = [(0.16, 0.14, 0.1 - 0.05 * (n % 3), 1.22 + 0.04 * (n % 2), front, skin),
               (0.1, 0.16, -0.12 + 0.03 * (n % 4), 1.12, front, BLOOD),
               (0.18, 0.12, 0.05, 1.35 - 0.05 * (n % 3), back, shade(skin, 0.85))]
    if n % 2:
        patches.append((0.12, 0.08, 0.12, 1.45, front, BLOOD))
    sleeves = [(shirt, skin), (shirt, skin)]
    if n % 3 == 0:
        sleeves[0] = (skin, skin)
    if n % 4 == 1:
        sleeves[1] = (shade(shirt, 0.85), skin)
    head_y = 1.85
    face = [(0.06, 0.045, 0.02, -0.075, 1.89, 0.151, (0.55, 0.1, 0.08), EYE_GLOW),
            (0.06, 0.045, 0.02, 0.075, 1.89, 0.151, (0.55, 0.1, 0.08), EYE_GLOW),
            (0.15, 0.05, 0.02, 0, 1.76, 0.151, (0.18, 0.05, 0.05), None),
            (0.05, 0.06, 0.03, 0.0, 1.83, 0.16, shade(skin, 0.8), None)]
    hair = [None, (0.24, 0.18, 0.12), (0.55, 0.55, 0.5), (0.12, 0.1, 0.08)][n % 4]
    if hair:
        face.append((0.32, 0.07, 0.32, 0, 2.0, 0, hair, None))
        face.append((0.32, 0.14, 0.06, 0, 1.92, -0.14, hair, None))
    return humanoid({
        "hip": 0.93, "shoulder": 1.54, "neck": 1.66, "hip_x": 0.12, "shoulder_x": 0.31,
        "torso_w": 0.48, "torso_d": 0.27, "head_w": 0.30, "head_h": 0.32, "head_y": head_y,
        "upper_arm": 0.30, "fore_arm": 0.32,
        "skin": skin, "shirt": shirt, "pants": pants, "shoes": (0.14, 0.12, 0.11),
        "patches": patches, "sleeves": sleeves, "face": face,
    })


# Humans: everyday clothes of many colours, a few skin tones and hair styles.
HUMAN_SKIN = [(0.96, 0.80, 0.66), (0.78, 0.58, 0.44), (0.55, 0.38, 0.27), (0.90, 0.72, 0.56), (0.66, 0.47, 0.33)]
HUMAN_SHIRT = [(0.85, 0.20, 0.18), (0.98, 0.80, 0.20), (0.25, 0.45, 0.85), (0.95, 0.95, 0.93), (0.95, 0.50, 0.12),
               (0.88, 0.45, 0.62), (0.50, 0.30, 0.70), (0.62, 0.78, 0.22), (0.20, 0.22, 0.26)]
HUMAN_PANTS = [(0.20, 0.28, 0.48), (0.45, 0.40, 0.30), (0.14, 0.14, 0.16), (0.40, 0.40, 0.43), (0.30, 0.22, 0.16)]
HUMAN_HAIR = [(0.12, 0.08, 0.05), (0.45, 0.30, 0.15), (0.85, 0.70, 0.35), (0.05, 0.05, 0.05), (0.55, 0.20, 0.10)]


def human_model(n):
    skin = HUMAN_SKIN[n % len(HUMAN_SKIN)]
    shirt = HUMAN_SHIRT[(n * 4) % len(HUMAN_SHIRT)]
    pants = HUMAN_PANTS[(n * 3) % len(HUMAN_PANTS)]
    hair = HUMAN_HAIR[(n * 2) % len(HUMAN_HAIR)]
    front = 0.125
    long_sleeves = n % 3 != 1
    sleeve_fore = shade(shirt, 0.92) if long_sleeves else skin
    face = [(0.05, 0.04, 0.02, -0.065, 1.65, 0.136, (0.08, 0.08, 0.1), None),
            (0.05, 0.04, 0.02, 0.065, 1.65, 0.136, (0.08, 0.08, 0.1), None),
            (0.09, 0.03, 0.02, 0, 1.55, 0.136, shade(skin, 0.7), None),
            (0.29, 0.07, 0.29, 0, 1.765, 0, hair, None),
            (0.29, 0.16, 0.06, 0, 1.68, -0.125, hair, None)]
    if n % 4 == 2:  # long hair
        face.append((0.29, 0.3, 0.07, 0, 1.55, -0.14, hair, None))
    if n % 4 == 3:  # a cap with its peak
        cap = HUMAN_SHIRT[(n * 4 + 3) % len(HUMAN_SHIRT)]
        face.append((0.3, 0.09, 0.3, 0, 1.79, 0, cap, None))
        face.append((0.26, 0.03, 0.14, 0, 1.755, 0.2, cap, None))
    patches = [(0.08, 0.32, 0, 1.2, front, shade(shirt, 0.8))] if n % 2 == 0 else \
              [(0.3, 0.06, 0, 1.3, front, (0.95, 0.95, 0.95))]
    extra = []
    if n % 3 == 0:  # a backpack
        extra.append(look("box", (0.32, 0.36, 0.14), (0, 1.2, -0.18), (0.25, 0.3, 0.22), part="Body",
                          pivot=(0, 0.88, 0)))
    return humanoid({
        "hip": 0.88, "shoulder": 1.40, "neck": 1.48, "hip_x": 0.11, "shoulder_x": 0.285,
        "torso_w": 0.44, "torso_d": 0.24, "head_w": 0.27, "head_h": 0.29, "head_y": 1.63,
        "upper_arm": 0.28, "fore_arm": 0.27,
        "skin": skin, "shirt": shirt, "pants": pants, "shoes": (0.2, 0.18, 0.17) if n % 2 else (0.9, 0.9, 0.88),
        "patches": patches, "sleeves": [(shirt, sleeve_fore), (shirt, sleeve_fore)], "face": face, "extra": extra,
    })


GLASS = (0.14, 0.18, 0.24)
TYRE = (0.09, 0.09, 0.1)
HEADLIGHT = (0.92, 0.9, 0.78)
HEADLIGHT_GLOW = (1.0, 0.95, 0.7, 1)
TAIL = (0.6, 0.08, 0.06)
TAIL_GLOW = (1.0, 0.15, 0.1, 1)


def wheels(x, zs, radius, width, hub=(0.6, 0.6, 0.62), static=False):
    out = []
    for side in (-1, 1):
        for z in zs:
            out.append(look("cylinder", (radius * 2, width, radius * 2), (side * x, radius, z), TYRE,
                            rotation=(0, 0, 90), static=static))
            out.append(look("cylinder", (radius, width + 0.02, radius), (side * x, radius, z), hub,
                            rotation=(0, 0, 90), static=static))
    return out


def van_model(n):
    """A white rescue van (2 x 2 x 4.5, facing +z) with a red cross and a light bar."""
    body = (0.95, 0.95, 0.93)
    stripe = [(0.8, 0.12, 0.1), (0.15, 0.35, 0.8)][n % 2]
    out = [
        look("box", (1.96, 1.45, 4.4), (0, 1.2, -0.02), body),
        look("box", (1.9, 0.5, 1.1), (0, 0.72, 1.62), body),
        look("box", (1.98, 0.2, 4.42), (0, 0.78, -0.02), stripe),
        look("box", (1.7, 0.55, 0.06), (0, 1.52, 2.2), GLASS),
        look("box", (1.99, 0.42, 1.0), (0, 1.55, 1.45), GLASS),
        look("box", (1.99, 0.42, 1.6), (0, 1.55, -0.6), GLASS),
        look("box", (2.0, 0.1, 0.1), (0, 0.45, 2.2), (0.25, 0.25, 0.27)),
        look("box", (2.0, 0.14, 0.12), (0, 0.45, -2.22), (0.25, 0.25, 0.27)),
        look("box", (0.34, 0.16, 0.05), (-0.66, 0.96, 2.21), HEADLIGHT, glow=HEADLIGHT_GLOW),
        look("box", (0.34, 0.16, 0.05), (0.66, 0.96, 2.21), HEADLIGHT, glow=HEADLIGHT_GLOW),
        look("box", (0.22, 0.3, 0.05), (-0.8, 1.2, -2.23), TAIL, glow=TAIL_GLOW),
        look("box", (0.22, 0.3, 0.05), (0.8, 1.2, -2.23), TAIL, glow=TAIL_GLOW),
        look("box", (0.45, 0.14, 0.3), (-0.24, 1.99, 1.1), (0.75, 0.1, 0.08), glow=(1, 0.15, 0.1, 1)),
        look("box", (0.45, 0.14, 0.3), (0.24, 1.99, 1.1), (0.1, 0.2, 0.75), glow=(0.2, 0.4, 1, 1)),
        look("box", (2.0, 0.5, 0.15), (0, 1.32, -1.2), (0.85, 0.1, 0.08)),
        look("box", (2.0, 0.15, 0.5), (0, 1.32, -1.2), (0.85, 0.1, 0.08)),
    ]
    out += wheels(0.9, (1.45, -1.45), 0.36, 0.28)
    out.append(blob(2.4, 4.9))
    return out


def taxi_model():
    """The yellow taxi (2 x 2 x 4), parked, facing +z."""
    yellow = (0.98, 0.78, 0.1)
    out = [
        look("box", (1.84, 0.62, 3.96), (0, 0.66, 0), yellow),
        look("box", (1.6, 0.56, 2.0), (0, 1.24, -0.2), yellow),
        look("box", (1.62, 0.38, 1.86), (0, 1.25, -0.2), GLASS),
        look("box", (1.86, 0.1, 3.98), (0, 0.76, 0), (0.1, 0.1, 0.1)),
        look("box", (0.5, 0.18, 0.24), (0, 1.61, -0.1), (0.95, 0.95, 0.9), glow=(1, 0.95, 0.6, 1)),
        look("box", (0.3, 0.12, 0.05), (-0.6, 0.78, 1.99), HEADLIGHT, glow=HEADLIGHT_GLOW),
        look("box", (0.3, 0.12, 0.05), (0.6, 0.78, 1.99), HEADLIGHT, glow=HEADLIGHT_GLOW),
        look("box", (0.3, 0.14, 0.05), (-0.65, 0.8, -1.99), TAIL, glow=TAIL_GLOW),
        look("box", (0.3, 0.14, 0.05), (0.65, 0.8, -1.99), TAIL, glow=TAIL_GLOW),
        look("box", (1.88, 0.14, 0.14), (0, 0.42, 2.0), (0.3, 0.3, 0.32)),
        look("box", (1.88, 0.14, 0.14), (0, 0.42, -2.0), (0.3, 0.3, 0.32)),
    ]
    out += wheels(0.86, (1.3, -1.3), 0.33, 0.24)
    out.append(blob(2.3, 4.4))
    return still(out)


def train_model():
    """The train (3 x 3 x 12): the locomotive at the -z end, where it heads, and one car."""
    red, dark, car = (0.72, 0.14, 0.12), (0.16, 0.16, 0.18), (0.62, 0.66, 0.72)
    out = [
        look("box", (2.8, 2.3, 5.2), (0, 1.6, -3.2), red),
        look("box", (2.6, 1.2, 0.6), (0, 1.05, -5.7), red),
        look("box", (2.82, 0.22, 5.22), (0, 1.2, -3.2), (0.95, 0.8, 0.2)),
        look("box", (2.2, 0.6, 0.05), (0, 2.25, -5.83), GLASS),
        look("box", (2.84, 0.55, 1.4), (0, 2.2, -4.9), GLASS),
        look("box", (0.5, 0.3, 0.06), (0, 1.45, -6.0), HEADLIGHT, glow=HEADLIGHT_GLOW),
        look("box", (2.3, 0.3, 3.0), (0, 2.9, -2.8), (0.45, 0.1, 0.08)),
        look("box", (0.4, 0.3, 0.5), (0, 0.8, -0.4), dark),
        look("box", (2.8, 2.3, 5.8), (0, 1.55, 2.95), car),
        look("box", (2.84, 0.6, 5.2), (0, 1.95, 2.95), GLASS, glow=(1.0, 0.85, 0.55, 1)),
        look("box", (2.9, 0.16, 5.9), (0, 2.78, 2.95), (0.4, 0.42, 0.46)),
        look("box", (2.84, 0.2, 5.82), (0, 1.0, 2.95), (0.15, 0.3, 0.65)),
    ]
    for z in (-4.6, -1.6, 1.2, 4.7):
        out.append(look("box", (2.3, 0.5, 1.6), (0, 0.3, z), dark))
    out.append(blob(3.2, 12.2))
    return out


def barrel_model():
    red, ring = (0.8, 0.14, 0.1), (0.42, 0.08, 0.06)
    return [
        look("cylinder", (0.76, 0.94, 0.76), (0, 0.49, 0), red),
        look("cylinder", (0.8, 0.06, 0.8), (0, 0.22, 0), ring),
        look("cylinder", (0.8, 0.06, 0.8), (0, 0.76, 0), ring),
        look("cylinder", (0.62, 0.03, 0.62), (0, 0.965, 0), (0.35, 0.35, 0.36)),
        look("box", (0.24, 0.22, 0.04), (0, 0.5, 0.37), (0.98, 0.82, 0.1)),
        look("box", (0.24, 0.22, 0.04), (0, 0.5, -0.37), (0.98, 0.82, 0.1)),
        blob(0.95, 0.95),
    ]


def station_model():
    """A roof over the track on four posts, with the station's sign; the train runs below."""
    post, roof, sign = (0.3, 0.32, 0.36), (0.55, 0.58, 0.62), (0.12, 0.3, 0.7)
    out = []
    for x in (-1.95, 1.95):
        for z in (-2.6, 2.6):
            out.append(look("box", (0.18, 4.3, 0.18), (x, 2.15, z), post))
    out.append(look("box", (4.5, 0.16, 6.4), (0, 4.35, 0), roof))
    out.append(look("box", (4.7, 0.3, 6.6), (0, 4.2, 0), (0.25, 0.27, 0.3)))
    out.append(look("box", (0.12, 0.55, 2.6), (-2.05, 3.65, 0), sign, glow=(0.4, 0.65, 1.0, 1)))
    out.append(look("box", (0.13, 0.1, 2.2), (-2.05, 3.65, 0), (0.95, 0.95, 0.95)))
    out.append(look("box", (0.5, 0.2, 6.2), (-1.75, 0.1, 0), (0.7, 0.68, 0.62)))
    out.append(look("box", (0.08, 0.21, 6.2), (-1.47, 0.1, 0), (0.95, 0.8, 0.15)))
    return still(out)


def highway_sign_model():
    green = (0.1, 0.45, 0.25)
    out = [look("box", (3.0, 1.0, 0.2), (0, 2.5, 0), green)]
    for face in (-0.105, 0.105):
        out.append(look("box", (2.7, 0.08, 0.01), (0, 2.9, face), (0.95, 0.95, 0.95)))
        out.append(look("box", (1.6, 0.14, 0.01), (-0.35, 2.5, face), (0.95, 0.95, 0.95)))
        out.append(look("box", (0.5, 0.3, 0.01), (0.9, 2.45, face), (0.95, 0.95, 0.95)))
    for x in (-1.15, 1.15):
        out.append(look("cylinder", (0.12, 2.5, 0.12), (x, 1.25, -0.14), (0.55, 0.56, 0.58)))
    return still(out)


# The town's materials.
ASPHALT = (0.27, 0.27, 0.29)
SIDEWALK = (0.6, 0.58, 0.55)
KERB = (0.74, 0.72, 0.68)
GRASS = (0.45, 0.5, 0.29)
FIELD = (0.42, 0.47, 0.3)
PLAZA = (0.64, 0.6, 0.53)
PAINT_WHITE = (0.9, 0.9, 0.86)
PAINT_YELLOW = (0.95, 0.78, 0.2)
WINDOW_GLOW = (0.95, 0.78, 0.45, 1)
FACADES = [(0.72, 0.42, 0.34), (0.86, 0.8, 0.66), (0.58, 0.62, 0.7), (0.8, 0.68, 0.5), (0.66, 0.54, 0.5),
           (0.9, 0.88, 0.84), (0.62, 0.6, 0.55), (0.76, 0.56, 0.42)]
ROOF = (0.33, 0.33, 0.35)
STREET_LIFT = 0.01   # streets over the ground, paint and pavements over the streets:
PAVEMENT_LIFT = 0.02  # a few millimetres apart in height, so no two surfaces share a depth
PAINT_LIFT = 0.025
MAIN_STREET = (0.5, 12.5)   # x between the main street's kerbs
CROSS_STREETS = (-30, -75)  # z of the cross streets' middles, each 10 wide
TOWN_Z = (13, -137)


def hashed(*values):
    """A number 0..999 fixed by its arguments (the generator must give the same bytes)."""
    h = 2166136261
    for v in values:
        for ch in str(v):
            h = ((h ^ ord(ch)) * 16777619) & 0xFFFFFFFF
    return h % 1000


def flat(size_x, size_z, at, color, lift):
    return look("plane", (size_x, 0, size_z), (at[0], lift, at[1]), color)


def building_look(name, sx, sy, sz, facing):
    """Shapes of a block of sx x sy x sz centred on its object: walls and a band of windows
    per floor stacked without overlapping, pilasters standing proud between the windows,
    a parapet round a flat roof, a door toward the street."""
    i = hashed(name)
    wall = FACADES[i % len(FACADES)]
    out = []
    y = 0.0
    def layer(top, color, glow=None):
        nonlocal y
        out.append(look("box", (sx, top - y, sz), (0, (y + top) / 2 - sy / 2, 0), color, glow=glow))
        y = top
    floors = max(1, int((sy - 0.8) // 3.2))
    for k in range(floors):
        bottom = 1.0 + 3.2 * k
        height = 1.4 if k else 1.7
        if bottom + height > sy - 0.5:
            break
        layer(bottom, wall)
        layer(bottom + height, GLASS, WINDOW_GLOW if hashed(name, k) < 480 else None)
    layer(sy, wall)
    columns_x = max(1, int(sx / 3.2)) - 1
    for j in range(columns_x):
        x = -sx / 2 + sx * (j + 1) / (columns_x + 1)
        out.append(look("box", (0.5, sy - 0.4, sz + 0.14), (x, 0, 0), wall))
    columns_z = max(1, int(sz / 3.2)) - 1
    for j in range(columns_z):
        z = -sz / 2 + sz * (j + 1) / (columns_z + 1)
        out.append(look("box", (sx + 0.14, sy - 0.4, 0.5), (0, 0, z), wall))
    out.append(look("box", (sx + 0.3, 0.5, sz + 0.3), (0, sy / 2 - 0.05, 0), shade(wall, 0.78)))
    out.append(look("box", (sx - 0.3, 0.06, sz - 0.3), (0, sy / 2 + 0.2, 0), ROOF))
    out.append(look("box", (0.12, 2.4, 1.8), (facing * (sx / 2 + 0.06), 1.2 - sy / 2, 0), (0.3, 0.2, 0.14)))
    if sy <= 7:  # a shop: an awning over the door
        for j, c in enumerate(((0.85, 0.15, 0.12), (0.95, 0.95, 0.92))):
            out.append(look("box", (1.2, 0.12, sz * 0.4), (facing * (sx / 2 + 0.6), 2.9 - sy / 2, (j - 0.5) * sz * 0.4),
                            c))
    if i % 3 == 0 and sy > 7:
        out.append(look("box", (1.8, 1.0, 1.4), (sx * 0.2, sy / 2 + 0.7, -sz * 0.2), (0.7, 0.72, 0.74)))
    if i % 3 == 1 and sy > 7:
        out.append(look("cylinder", (1.8, 2.0, 1.8), (-sx * 0.2, sy / 2 + 1.2, sz * 0.2), (0.5, 0.38, 0.3)))
    return still(out)


def wall_look(sx, sy, sz):
    concrete = (0.62, 0.6, 0.56)
    return still([look("box", (sx, sy, sz), color=concrete),
                  look("box", (sx + 0.2, 0.16, sz + 0.2), (0, sy / 2 + 0.02, 0), shade(concrete, 0.8))])


def segments(start, end, gaps):
    """Pieces of [start, end] (start > end, running south) outside the gaps (hi, lo)."""
    pieces, top = [], start
    for hi, lo in sorted(gaps, reverse=True):
        if hi < top:
            pieces.append((top, hi))
        top = min(top, lo)
    if end < top:
        pieces.append((top, end))
    return pieces


def paved_areas():
    """The town's hard surfaces as rectangles (x0, x1, z0, z1, colour, lift), none over another:
    the streets (cross streets stop at the main street), pavements, plazas, the track bed."""
    out = []
    west, east = MAIN_STREET
    crossings = [(z + 5, z - 5) for z in CROSS_STREETS]
    for top, bottom in segments(TOWN_Z[0], TOWN_Z[1], crossings):
        out.append((west - 3, west, bottom, top, SIDEWALK, PAVEMENT_LIFT))
        out.append((east, east + 3, bottom, top, SIDEWALK, PAVEMENT_LIFT))
    for z in CROSS_STREETS:
        for x0, x1 in ((-23.5, west - 3), (east + 3, 36.5)):
            out.append((x0, x1, z + 5, z + 8, SIDEWALK, PAVEMENT_LIFT))
            out.append((x0, x1, z - 8, z - 5, SIDEWALK, PAVEMENT_LIFT))
    out.append((-12, west - 3, -21.5, -5.5, PLAZA, PAVEMENT_LIFT))
    out.append((east + 3, 25, -21.5, -5.5, PLAZA, PAVEMENT_LIFT))
    return out


def street_pieces(name, x, z, sx, sz):
    """A street's asphalt as rectangles in its object's frame: a cross street stops at the
    main street's kerbs, so no two streets lie over each other."""
    x0, x1 = x - sx / 2, x + sx / 2
    spans = [(x0, x1)]
    if name != "Rua_Principal":
        spans = [(x0, MAIN_STREET[0]), (MAIN_STREET[1], x1)]
    return [((a + b) / 2 - x, b - a) for a, b in spans]


def kerbs():
    """Kerbs along the streets' edges."""
    out = []
    west, east = MAIN_STREET
    crossings = [(z + 5, z - 5) for z in CROSS_STREETS]
    for top, bottom in segments(TOWN_Z[0], TOWN_Z[1], crossings):
        for x, side in ((west, -1), (east, 1)):
            out.append(look("box", (0.18, 0.12, top - bottom), (x + side * 0.09, 0.06, (top + bottom) / 2), KERB))
    for z in CROSS_STREETS:
        for x0, x1 in ((-23.5, west - 3), (east + 3, 36.5)):
            for edge, side in ((z + 5, 1), (z - 5, -1)):
                out.append(look("box", (x1 - x0, 0.12, 0.18), ((x0 + x1) / 2, 0.06, edge + side * 0.09), KERB))
    return out


def pavements():
    """Pavements, plazas and kerbs."""
    out = [flat(x1 - x0, z1 - z0, ((x0 + x1) / 2, (z0 + z1) / 2), color, lift)
           for (x0, x1, z0, z1, color, lift) in paved_areas()]
    return still(out + kerbs())


def uncovered(area, covers):
    """Rectangles (x0, x1, z0, z1) tiling `area` outside every rectangle of `covers`."""
    ax0, ax1, az0, az1 = area
    xs = sorted({ax0, ax1} | {min(max(v, ax0), ax1) for c in covers for v in (c[0], c[1])})
    zs = sorted({az0, az1} | {min(max(v, az0), az1) for c in covers for v in (c[2], c[3])})
    def free(x0, x1, z0, z1):
        cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
        return not any(c[0] <= cx <= c[1] and c[2] <= cz <= c[3] for c in covers)
    rows = []  # per z band: the free x runs
    for z0, z1 in zip(zs, zs[1:]):
        runs, start = [], None
        for x0, x1 in zip(xs, xs[1:]):
            if free(x0, x1, z0, z1):
                start = x0 if start is None else start
                end = x1
            elif start is not None:
                runs.append((start, end))
                start = None
        if start is not None:
            runs.append((start, end))
        rows.append(((z0, z1), runs))
    out = []
    open_runs = {}
    for (z0, z1), runs in rows:
        nxt = {}
        for r in runs:
            nxt[r] = (open_runs.pop(r)[0], z1) if r in open_runs else (z0, z1)
        for r, (a, b) in open_runs.items():
            out.append((r[0], r[1], a, b))
        open_runs = nxt
    for r, (a, b) in open_runs.items():
        out.append((r[0], r[1], a, b))
    return sorted(out)


GROUND = (-35.5, 48.5, -137, 13)  # the ground's top: x0, x1, z0, z1


def grass(ground_centre):
    """The ground's top where nothing paved lies on it, in the ground object's frame."""
    covers = [(x0, x1, z0, z1) for (x0, x1, z0, z1, _, _) in paved_areas()]
    covers += [(x - sx / 2, x + sx / 2, z - sz / 2, z + sz / 2) for (_, x, z, sx, _, sz) in STREETS]
    covers.append((TRAIN_POINTS[0][0] - 1.7, TRAIN_POINTS[0][0] + 1.7, -137, 9))
    gx, gy, gz = ground_centre
    return still([look("plane", (x1 - x0, 0, z1 - z0), ((x0 + x1) / 2 - gx, 0.5, (z0 + z1) / 2 - gz), GRASS)
                  for (x0, x1, z0, z1) in uncovered(GROUND, covers)])


def road_paint():
    """The main street's centre line, the cross streets' lines, two zebra crossings."""
    out = []
    mid = sum(MAIN_STREET) / 2
    crossings = [(z + 5, z - 5) for z in CROSS_STREETS]
    for top, bottom in segments(TOWN_Z[0] - 3, TOWN_Z[1] + 3, crossings):
        z = top - 1.5
        while z - 1.25 > bottom:
            out.append(flat(0.16, 2.5, (mid, z), PAINT_YELLOW, PAINT_LIFT))
            z -= 6
    for zc in CROSS_STREETS:
        for x0, x1 in ((-22, MAIN_STREET[0] - 3), (MAIN_STREET[1] + 4, 35)):
            x = x0 + 1.5
            while x + 1.25 < x1:
                out.append(flat(2.5, 0.16, (x, zc), PAINT_WHITE, PAINT_LIFT))
                x += 6
    for z in (CROSS_STREETS[0] + 7.5, CROSS_STREETS[1] - 7.5):
        x = MAIN_STREET[0] + 0.8
        while x < MAIN_STREET[1] - 0.4:
            out.append(flat(0.6, 3, (x, z), PAINT_WHITE, PAINT_LIFT))
            x += 1.2
    return still(out)


def lamps():
    """Street lamps along the main street; at night their heads glow and light a pool."""
    out = []
    for x, side in ((MAIN_STREET[0] - 1.5, 1), (MAIN_STREET[1] + 1.5, -1)):
        for z in (5, -15, -45, -60, -90, -105, -125):
            pole = (0.3, 0.31, 0.33)
            out.append(look("cylinder", (0.16, 5.2, 0.16), (x, 2.6, z), pole))
            out.append(look("box", (1.3, 0.1, 0.1), (x + side * 0.6, 5.15, z), pole))
            out.append(look("box", (0.5, 0.16, 0.3), (x + side * 1.2, 5.05, z), pole))
            out.append(look("box", (0.36, 0.05, 0.2), (x + side * 1.2, 4.96, z), (0.8, 0.8, 0.72),
                            glow=(1.0, 0.9, 0.6, 1)))
            out.append(disc(6, 6, (x + side * 1.2, 0.035, z), (1, 1, 1, 0), glow=(1.0, 0.82, 0.45, 0.16)))
    return still(out)


def trees():
    out = []
    for x in (-9, 22):
        for z in (-45, -58, -88, -101, -114, -128):
            k = hashed(x, z)
            h = 2.2 + (k % 7) * 0.15
            crown = [(0.33, 0.48, 0.16), (0.40, 0.50, 0.18), (0.30, 0.42, 0.17)][k % 3]
            out.append(look("cylinder", (0.34, h, 0.34), (x, h / 2, z), (0.38, 0.27, 0.18)))
            out.append(look("sphere", (2.8, 2.6, 2.8), (x, h + 0.9, z), crown))
            out.append(look("sphere", (1.8, 1.7, 1.8), (x + 0.5, h + 2.1, z - 0.3), shade(crown, 1.12)))
            out.append(disc(3.4, 3.4, (x + 0.4, 0.03, z - 0.3), SHADOW))
    return still(out)


def railway():
    x, top, bottom = TRAIN_POINTS[0][0], 9, -137
    length, mid = top - bottom, (top + bottom) / 2
    out = [look("box", (3.4, 0.08, length), (x, 0.04, mid), (0.42, 0.4, 0.37))]
    z = top - 1
    while z > bottom:
        out.append(look("box", (2.4, 0.08, 0.26), (x, 0.1, z), (0.35, 0.26, 0.18)))
        z -= 2
    for side in (-0.72, 0.72):
        out.append(look("box", (0.09, 0.12, length), (x + side, 0.2, mid), (0.55, 0.55, 0.58)))
    return still(out)


def horizon():
    """What lies beyond the town's walls: fields, far blocks and hills, faded by the air."""
    x0, x1, z0, z1 = GROUND
    reach = 800
    out = [look("plane", (w, 0, d), (x, -0.03, z), FIELD) for (x, z, w, d) in (
        ((x0 + x1) / 2, z1 + reach / 2, x1 - x0 + 2 * reach, reach),
        ((x0 + x1) / 2, z0 - reach / 2, x1 - x0 + 2 * reach, reach),
        (x0 - reach / 2, (z0 + z1) / 2, reach, z1 - z0),
        (x1 + reach / 2, (z0 + z1) / 2, reach, z1 - z0))]
    seed = 12345
    def rnd():
        nonlocal seed
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        return seed / 0x7FFFFFFF
    for k in range(34):
        angle = -2.6 + 5.2 * k / 34 + rnd() * 0.1  # around the south, east and west
        distance = 190 + rnd() * 150
        x, z = 6.5 + math.sin(angle) * distance, -62 - math.cos(angle) * distance
        w, d, h = 18 + rnd() * 26, 18 + rnd() * 26, 10 + rnd() * 38
        grey = 0.55 + rnd() * 0.2
        out.append(look("box", (w, h, d), (x, h / 2, z), (grey, grey + 0.02, grey + 0.06)))
        # A few rows of windows, some lit at night: a skyline rather than boxes.
        for row in range(int(h // 9)):
            y = 5 + row * 9
            out.append(look("box", (w + 0.2, 2.2, d + 0.2), (x, y, z), shade((grey, grey + 0.02, grey + 0.06), 0.6),
                            glow=WINDOW_GLOW if hashed(k, row) < 450 else None))
    for k in range(7):
        angle = -1.8 + 3.6 * k / 6
        x, z = 6.5 + math.sin(angle) * 520, -62 - math.cos(angle) * 520
        out.append(look("sphere", (300 + rnd() * 120, 90 + rnd() * 60, 160), (x, -10, z), (0.4, 0.46, 0.32)))
    return still(out)


# The air of each level: clear mornings first, then a golden afternoon, grey weather,
# dusk, a morning fog, nights, and the last night under a red moon. The light mostly comes
# from behind the player (who looks south, -z), so what walks toward the player is lit;
# at dusk the low sun stands ahead, for the silhouettes.
DAY = {"skyColor": (0.3, 0.54, 0.86), "horizonColor": (0.76, 0.85, 0.93), "sunDirection": (-0.45, -0.8, -0.4),
       "sunColor": (1.0, 0.94, 0.84), "ambientSkyColor": (0.44, 0.5, 0.6), "ambientGroundColor": (0.32, 0.29, 0.24),
       "fogColor": (0.76, 0.85, 0.93), "fogDensity": 0.003}
AFTERNOON = {"skyColor": (0.34, 0.5, 0.8), "horizonColor": (0.96, 0.8, 0.6), "sunDirection": (-0.7, -0.45, -0.35),
             "sunColor": (1.0, 0.82, 0.6), "ambientSkyColor": (0.44, 0.44, 0.52),
             "ambientGroundColor": (0.36, 0.28, 0.2), "fogColor": (0.9, 0.78, 0.64), "fogDensity": 0.004}
OVERCAST = {"skyColor": (0.5, 0.54, 0.6), "horizonColor": (0.7, 0.72, 0.74), "sunDirection": (-0.3, -0.9, -0.3),
            "sunColor": (0.55, 0.55, 0.56), "ambientSkyColor": (0.62, 0.64, 0.68),
            "ambientGroundColor": (0.4, 0.38, 0.35), "fogColor": (0.7, 0.72, 0.74), "fogDensity": 0.007}
DUSK = {"skyColor": (0.2, 0.2, 0.42), "horizonColor": (0.92, 0.5, 0.32), "sunDirection": (0.8, -0.2, 0.5),
        "sunColor": (1.0, 0.55, 0.32), "ambientSkyColor": (0.34, 0.32, 0.46), "ambientGroundColor": (0.3, 0.22, 0.2),
        "fogColor": (0.6, 0.42, 0.4), "fogDensity": 0.006, "lampsLit": True}
FOG = {"skyColor": (0.72, 0.74, 0.76), "horizonColor": (0.8, 0.81, 0.82), "sunDirection": (-0.4, -0.7, -0.5),
       "sunColor": (0.5, 0.5, 0.48), "ambientSkyColor": (0.66, 0.68, 0.7), "ambientGroundColor": (0.44, 0.43, 0.41),
       "fogColor": (0.78, 0.79, 0.8), "fogDensity": 0.0095}
NIGHT = {"skyColor": (0.02, 0.03, 0.09), "horizonColor": (0.1, 0.13, 0.22), "sunDirection": (0.4, -0.75, -0.5),
         "sunColor": (0.36, 0.42, 0.6), "ambientSkyColor": (0.22, 0.26, 0.4), "ambientGroundColor": (0.12, 0.11, 0.13),
         "fogColor": (0.08, 0.1, 0.16), "fogDensity": 0.008, "lampsLit": True}
BLOOD_MOON = dict(NIGHT, skyColor=(0.05, 0.02, 0.05), horizonColor=(0.3, 0.09, 0.08), sunColor=(0.62, 0.36, 0.36),
                  ambientSkyColor=(0.24, 0.25, 0.34), ambientGroundColor=(0.13, 0.1, 0.11), fogColor=(0.15, 0.07, 0.08),
                  fogDensity=0.009)
# Sunrise: the sun just up in the east (to the player's left), long warm light across the
# street, a pink haze low over the town.
SUNRISE = {"skyColor": (0.44, 0.56, 0.8), "horizonColor": (1.0, 0.72, 0.6), "sunDirection": (-0.85, -0.28, -0.22),
           "sunColor": (1.0, 0.76, 0.52), "ambientSkyColor": (0.5, 0.46, 0.56), "ambientGroundColor": (0.38, 0.3, 0.26),
           "fogColor": (0.94, 0.78, 0.72), "fogDensity": 0.0055}
# Rain: a low dark sky, a weak cold light from above, grey air closing in, streaks falling.
RAIN = {"skyColor": (0.3, 0.34, 0.4), "horizonColor": (0.5, 0.54, 0.58), "sunDirection": (0.2, -0.95, -0.25),
        "sunColor": (0.4, 0.43, 0.5), "ambientSkyColor": (0.48, 0.52, 0.6), "ambientGroundColor": (0.26, 0.27, 0.3),
        "fogColor": (0.46, 0.5, 0.55), "fogDensity": 0.009, "rain": 0.7}
# The skies a level row may name.
ATMOSPHERES = {"DAY": DAY, "SUNRISE": SUNRISE, "AFTERNOON": AFTERNOON, "OVERCAST": OVERCAST, "RAIN": RAIN, "DUSK": DUSK,
               "FOG": FOG, "NIGHT": NIGHT, "BLOOD_MOON": BLOOD_MOON}


# ---------------------------------------------------------------------------------------
# Districts: what a level dresses the shared streets with, so it shows a part of the town of
# its own. Looks only (no colliders): on the plazas beyond the trees, on the pavements and
# high above the street, clear of where the people and zombies walk and of the player's
# view of the street.
STALL_COLOURS = [(0.85, 0.2, 0.18), (0.2, 0.5, 0.85), (0.95, 0.72, 0.15), (0.3, 0.62, 0.3)]
CANVAS_WHITE = (0.95, 0.93, 0.88)
MARKET_ROWS = (-50, -62, -90, -102, -114)  # z of the stalls, clear of the cross street
PLAZAS = (-13.5, 26.5)                     # x of the plazas between the trees and the blocks


def stall(x, z, k, facing):
    """A market stall: a table of goods under a striped awning sloping toward the street."""
    colour = STALL_COLOURS[k % len(STALL_COLOURS)]
    out = [look("box", (3.0, 0.85, 1.5), (x, 0.43, z), (0.55, 0.4, 0.26)),
           look("box", (3.1, 0.06, 1.6), (x, 0.88, z), (0.66, 0.5, 0.33))]
    for dx in (-1.45, 1.45):
        for dz in (-0.7, 0.7):
            out.append(look("cylinder", (0.08, 2.5, 0.08), (x + dx, 1.25, z + dz), (0.35, 0.33, 0.32)))
    for i in range(5):
        stripe = colour if i % 2 == 0 else CANVAS_WHITE
        out.append(look("box", (0.64, 0.06, 2.1), (x - 1.28 + i * 0.64, 2.55, z), stripe))
    out.append(look("box", (3.2, 0.3, 0.04), (x, 2.38, z + facing * 1.05), colour))  # the valance toward the street
    goods = [(0.92, 0.45, 0.1), (0.85, 0.15, 0.12), (0.55, 0.75, 0.2), (0.95, 0.85, 0.3)]
    for i in range(6):
        g = goods[hashed(k, i) % len(goods)]
        out.append(look("sphere", (0.42, 0.3, 0.42), (x - 1.1 + i * 0.44, 1.05, z + (hashed(i, k) % 3 - 1) * 0.3), g))
    out.append(disc(3.6, 2.2, (x, 0.03, z), SHADOW))
    return out


def bunting(z):
    """Flags on a line across the main street, high above it, from lamp to lamp."""
    x0, x1 = MAIN_STREET[0] - 1.5, MAIN_STREET[1] + 1.5
    out = [look("box", (x1 - x0, 0.03, 0.03), ((x0 + x1) / 2, 6.3, z), (0.2, 0.2, 0.2))]
    n = int((x1 - x0) / 0.9)
    for i in range(n):
        colour = STALL_COLOURS[i % len(STALL_COLOURS)]
        out.append(look("box", (0.34, 0.34, 0.02), (x0 + 0.45 + i * 0.9, 6.05, z), colour, rotation=(0, 0, 45)))
    return out


def market():
    out = []
    for side, x in enumerate(PLAZAS):
        facing = 1 if x > sum(MAIN_STREET) / 2 else -1
        for k, z in enumerate(MARKET_ROWS):
            out += stall(x, z, k + side * 2, -facing)
    for z in (-56, -86, -108):
        out += bunting(z)
    return still(out)


CONE = (0.98, 0.42, 0.08)
BARRIER_RED = (0.85, 0.12, 0.1)
WORKS_YELLOW = (0.95, 0.72, 0.08)


def cone(x, z):
    return [look("box", (0.42, 0.05, 0.42), (x, 0.025, z), (0.1, 0.1, 0.1)),
            look("cylinder", (0.3, 0.7, 0.3), (x, 0.4, z), CONE),
            look("cylinder", (0.32, 0.12, 0.32), (x, 0.5, z), CANVAS_WHITE)]


def barrier(x, z):
    out = [look("box", (0.06, 1.0, 0.5), (x, 0.5, z + dz), (0.3, 0.3, 0.3)) for dz in (-1.0, 1.0)]
    for i in range(5):
        out.append(look("box", (0.06, 0.26, 0.44), (x, 0.9, z - 0.88 + i * 0.44), BARRIER_RED if i % 2 == 0 else CANVAS_WHITE))
    return out


def digger(x, z):
    """A yellow digger parked on the plaza, its arm folded over the front."""
    out = [look("box", (2.4, 0.9, 3.6), (x, 1.0, z), WORKS_YELLOW),
           look("box", (1.6, 1.5, 1.6), (x + 0.3, 2.2, z + 0.4), WORKS_YELLOW),
           look("box", (1.5, 1.0, 0.05), (x + 0.3, 2.4, z - 0.42), GLASS),
           look("box", (0.3, 0.3, 3.0), (x - 0.5, 2.6, z - 2.2), WORKS_YELLOW, rotation=(-30, 0, 0)),
           look("box", (1.2, 0.7, 0.8), (x - 0.5, 1.0, z - 3.6), (0.3, 0.3, 0.3))]
    for w in wheels(1.25, (1.2, -1.2), 0.55, 0.4):
        w["offset"] = vec((w["offset"][0] + x, w["offset"][1], w["offset"][2] + z))
        out.append(w)
    out.append(disc(3.4, 5.0, (x, 0.03, z), SHADOW))
    return out


def roadworks():
    out = []
    # Barriers along both pavements between the lamps, cones at the kerbs.
    for z in range(-50, -112, -3):
        if -81 < z < -69:
            continue
        for x in (MAIN_STREET[0] - 2.2, MAIN_STREET[1] + 2.2):
            out += barrier(x, z)
    for z in range(-52, -112, -6):
        if -81 < z < -69:
            continue
        for x in (MAIN_STREET[0] - 1.1, MAIN_STREET[1] + 1.1):
            out += cone(x, z)
    out += digger(PLAZAS[1], -94)
    # A skip of rubble and a site cabin on the other plaza.
    x = PLAZAS[0]
    out += [look("box", (2.2, 1.3, 4.2), (x, 0.65, -58), (0.25, 0.45, 0.7)),
            look("sphere", (2.0, 0.8, 3.6), (x, 1.3, -58), (0.5, 0.47, 0.42)),
            look("box", (2.6, 2.5, 5.5), (x, 1.25, -100), (0.82, 0.82, 0.78)),
            look("box", (0.05, 0.8, 1.4), (x + 1.31, 1.6, -100), GLASS),
            disc(3.0, 5.0, (x, 0.03, -58), SHADOW), disc(3.4, 6.2, (x, 0.03, -100), SHADOW)]
    # Puddles on the road: the sky's grey, a little lighter than the wet asphalt.
    for k in range(9):
        px = MAIN_STREET[0] + 1.5 + (hashed(k, 3) % 90) / 10.0
        pz = -48 - k * 7 - (hashed(k, 5) % 30) / 10.0
        w = 1.2 + (hashed(k, 7) % 15) / 10.0
        out.append(disc(w, w * 0.7, (px, PAINT_LIFT + 0.006, pz), (0.4, 0.44, 0.5)))
    return still(out)


DISTRICT_DRESSING = {"MAIN_STREET": lambda: [], "MARKET": market, "ROADWORKS": roadworks}
assert set(DISTRICT_DRESSING) == set(DISTRICTS), "every district has its dressing"


def district(n):
    looks = DISTRICT_DRESSING[LEVEL_ROWS[n].district]()
    return [obj("Bairro", components=looks)] if looks else []


def atmosphere(n):
    env = {"type": "Environment"}
    for key, value in ATMOSPHERES[LEVEL_ROWS[n].sky].items():
        env[key] = value if isinstance(value, bool) else (num(value) if isinstance(value, float) else vec(value))
    return obj("Ambiente", components=[env])


# ---------------------------------------------------------------------------------------
# Animator controllers.
def animators():
    zombie = {
        "defaultState": "Idle",
        "parameters": [
            {"name": "isWalking", "type": "trigger"}, {"name": "isRunning", "type": "trigger"},
            {"name": "LevouTiro", "type": "trigger"}, {"name": "Attack", "type": "trigger"},
            {"name": "isDie", "type": "trigger"}, {"name": "isIdle", "type": "trigger"},
        ],
        # The pursuit moves the zombie itself: no state carries root motion.
        "states": [
            {"name": "Idle", "pose": "zombie_idle"},
            {"name": "Walk", "pose": "zombie_walk", "length": 1.2, "loop": True},
            {"name": "Hit", "pose": "zombie_hit", "length": 0.4},
            {"name": "Attack", "pose": "zombie_attack", "length": 0.9},
            {"name": "Die", "pose": "zombie_dead", "length": 1.5},
        ],
        "transitions": [
            {"from": "any", "to": "Die", "conditions": [{"trigger": "isDie"}]},
            {"from": "Idle", "to": "Walk", "conditions": [{"trigger": "isRunning"}]},
            {"from": "Idle", "to": "Walk", "conditions": [{"trigger": "isWalking"}]},
            {"from": "Walk", "to": "Idle", "conditions": [{"trigger": "isIdle"}]},
            {"from": "Walk", "to": "Hit", "conditions": [{"trigger": "LevouTiro"}]},
            {"from": "Idle", "to": "Hit", "conditions": [{"trigger": "LevouTiro"}]},
            {"from": "Hit", "to": "Walk", "exitTime": 1.0},
            {"from": "Walk", "to": "Attack", "conditions": [{"trigger": "Attack"}]},
            {"from": "Idle", "to": "Attack", "conditions": [{"trigger": "Attack"}]},
            {"from": "Attack", "to": "Walk", "exitTime": 1.0},
        ],
    }

    def human(kind):
        walk = [{"trigger": "isWalking"}] if kind == "trigger" else [{"bool": "isWalking", "is": True}]
        idle = [{"trigger": "isIdle"}] if kind == "trigger" else [{"bool": "isIdle", "is": True}]
        params = ([{"name": "isWalking", "type": "trigger"}, {"name": "isIdle", "type": "trigger"}] if kind == "trigger"
                  else [{"name": "isWalking", "type": "bool", "default": False},
                        {"name": "isIdle", "type": "bool", "default": False}])
        return {
            "defaultState": "Idle",
            "parameters": params + [{"name": "isDie", "type": "trigger"}],
            # Humans walk by root motion: the walk moves them along their facing.
            "states": [
                {"name": "Idle", "pose": "human_idle"},
                {"name": "Walk", "pose": "human_walk", "rootMotionSpeed": 0.35, "length": 1.0, "loop": True},
                {"name": "Die", "pose": "human_dead", "length": 1.5},
            ],
            "transitions": [
                {"from": "any", "to": "Die", "conditions": [{"trigger": "isDie"}]},
                {"from": "Idle", "to": "Walk", "conditions": walk},
                {"from": "Walk", "to": "Idle", "conditions": idle},
            ],
        }

    gun = {
        "defaultState": "Ready",
        "parameters": [{"name": "reloading", "type": "bool", "default": False}],
        "states": [{"name": "Ready", "pose": "gun_ready"}, {"name": "Reload", "pose": "gun_reload", "length": 1.0}],
        "transitions": [
            {"from": "Ready", "to": "Reload", "conditions": [{"bool": "reloading", "is": True}]},
            {"from": "Reload", "to": "Ready", "conditions": [{"bool": "reloading", "is": False}]},
        ],
    }
    panel = {
        "defaultState": "Hidden",
        "states": [
            {"name": "Hidden", "pose": "panel_hidden"},
            {"name": "Move_UI_Win", "pose": "panel_slide_in", "length": 0.5},
            {"name": "Move_UI_Win_out", "pose": "panel_slide_out", "length": 0.5},
        ],
    }
    return {"zombie": zombie, "human": human("trigger"), "human_especifico": human("bool"), "gun": gun,
            "pause_panel": panel}


# ---------------------------------------------------------------------------------------
# Templates.
def zombie(name, position):
    steer = [{"type": "LookAtFollowTagHuman", "speed": 0.5, "myAnimator": "."}]
    return obj(name, tag="Zombie", position=position, components=[
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.35, "height": 1.8},
        {"type": "Rigidbody", "mass": 70, "useGravity": False, "freezeRotation": True},
        {"type": "AudioSource", "clip": "zombie_scream"},
        {"type": "Animator", "controller": "zombie"},
        {"type": "Target", "health": 100, "healthBar": "./HealthCanvas/Fill", "gameCanvas": "./HealthCanvas",
         "bloodSplater": "./" + N.Blood, "audiosource": ".", "gritoZombieClip": "zombie_scream",
         "headShotClip": "head_shot", "myAnimator": "."},
    ] + steer, children=[
        obj("Head", tag="ZombieHead", position=[0, 1.85, 0],
            components=[{"type": "SphereCollider", "radius": 0.18}]),
        obj("HealthCanvas", position=[0, 2.8, 0], components=[{"type": "Canvas", "renderMode": "world", "worldSize": [100, 14]}],
            children=[obj("Fill", components=[{"type": "Image", "fillMethod": "horizontal", "fillAmount": 1}])]),
        obj(N.Blood, position=[0, 1.4, 0],
            components=[{"type": "ParticleSystem", "playOnAwake": False, "loop": False, "burstCount": 30}]),
        obj("Model", components=zombie_model(int(name[len("Zumbi"):]))),
    ])


def scenery(root_name, buildings):
    ground = obj("Chao", position=[6.5, -0.5, -62], components=[{"type": "BoxCollider", "size": [84, 1, 150]}] +
                 grass((6.5, -0.5, -62)))
    children = [ground]
    for (n, x, z, sx, sy, sz) in STREETS:
        street = box(n, x, z, sx, sy, sz, tag="Fixo", y_bottom=-sy)
        street["components"] += still([look("plane", (w, 0, sz), (dx, sy / 2 + STREET_LIFT, 0), ASPHALT)
                                       for (dx, w) in street_pieces(n, x, z, sx, sz)])
        children.append(street)
    for (n, x, z, sx, sy, sz) in buildings:
        block = box(n, x, z, sx, sy, sz, tag="Fixo")
        block["components"] += building_look(n, sx, sy, sz, 1 if x < sum(MAIN_STREET) / 2 else -1)
        children.append(block)
    for (n, x, z, sx, sy, sz) in WALLS:
        wall = box(n, x, z, sx, sy, sz, tag="Fixo")
        wall["components"] += wall_look(sx, sy, sz)
        children.append(wall)
    # Looks only: nothing here is hit or walked against.
    children += [obj("Calcadas", components=pavements()), obj("Pintura", components=road_paint()),
                 obj("Postes", components=lamps()), obj("Arvores", components=trees()),
                 obj("Trilhos", components=railway()), obj("Horizonte", components=horizon())]
    return obj(root_name, children=children)


def templates():
    t = {}
    for n in range(1, len(SPAWNS) + 1):
        t["zumbi%d" % n] = zombie("Zumbi%d" % n, SPAWNS[n - 1])
    t["cenario1"] = scenery("cenario1", BUILDINGS_TOWN)
    t["UIManagerGO"] = obj("UIManagerGO", components=[{"type": "UIManager"}])
    t["GameManagerGO"] = obj("GameManagerGO", components=[{"type": "GameManager"}, {"type": "ScoreManager"}])
    t[N.ImpactEffect] = obj(N.ImpactEffect, components=[
        {"type": "ParticleSystem", "playOnAwake": True, "loop": False, "burstCount": 12, "startLifetime": 0.5}])
    t["BulletHole"] = obj("BulletHole", components=[{"type": "SpriteRenderer", "sprite": "bullet_hole"},
                                                    {"type": "DestroyHole"}])
    t[N.LevelButton] = obj(N.LevelButton, components=layout((0.5, 0.5, 0, 0, 110, 110)) + [
        {"type": "Image"}, {"type": "Button"}, {"type": "BotaoLevel", "levelTxtbtn": "./Caption"}],
        children=[text("Caption", "", None, 40)])
    return t


# ---------------------------------------------------------------------------------------
# Level scenes.
def hud():
    # Drawn in order: the scope overlay under the controls, the pause panel over them.
    return canvas("HUD", [
        obj("ScopeOverlay", active=False, components=[{"type": "Image", "sprite": "scope_overlay"}]),
        obj("Crosshair", components=layout((0.5, 0.5, 0, 0, 48, 48)) + [{"type": "Image", "sprite": "crosshair"}]),
        # The counters down the top-left corner (on a low screen clear of the corner itself,
        # see GOLD_COMPACT), narrower on an upright screen, where the level's number goes
        # to the right under the pause button.
        text(N.GoldLabel, "0", (0, 0, 24, 16, 240, 40), compact=(0, 0, 64, 16, 240, 40), portrait=(0, 0, 16, 64, 150, 40)),
        text(N.HumansLeftLabel, "0", (0, 0, 24, 60, 240, 40), compact=(0, 0, 64, 60, 240, 40),
             portrait=(0, 0, 16, 108, 150, 40)),
        text(N.ZombiesLeftLabel, "0", (0, 0, 24, 104, 240, 40), compact=(0, 0, 64, 104, 240, 40),
             portrait=(0, 0, 16, 152, 150, 40)),
        text(N.LevelLabel, "0", (0.5, 0, 0, 60, 240, 48), 36, portrait=(1, 0, -16, 148, 170, 48)),
        # The weapon in hand, at the bottom left: its cartridges over its name.
        obj(N.AmmoLabel, components=layout((0, 1, 24, -64, 200, 56)) + [
            {"type": "Text", "text": "0", "fontSize": 44},
            {"type": "AmmoDisplay", "ammoLabel": ".", "weaponLabel": "../" + N.WeaponLabel, "controls": "Controls"}]),
        text(N.WeaponLabel, "", (0, 1, 24, -24, 360, 36), 24),
        # Fire, weapon and scope round the bottom-right corner, under the right thumb;
        # pulled in closer on a low or an upright screen, clear of the pause button.
        button(N.FireButton, [call("Controls", "PlayerControls", "Shoot")], (1, 1, -40, -40, 160, 160), label="FIRE",
               compact=(1, 1, -24, -24, 144, 144), portrait=(1, 1, -24, -32, 150, 150)),
        button(N.WeaponButton, [call("Controls", "PlayerControls", "ChangeWeaponButton")], (1, 1, -220, -40, 110, 110),
               label="WEAPON", compact=(1, 1, -184, -24, 110, 110), portrait=(1, 1, -190, -36, 110, 110)),
        button(N.ScopeButton, [call("Controls", "PlayerControls", "ScopeButton")], (1, 1, -40, -220, 110, 110),
               label="SCOPE", compact=(1, 1, -41, -184, 110, 110), portrait=(1, 1, -44, -200, 110, 110)),
        obj(N.LoadingBar, components=layout((0.5, 1, 0, -40, 600, 24), compact=(0, 1, 24, -24, 300, 20),
                                                  portrait=(0.5, 0.5, 0, 80, 300, 20)) +
            [{"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0}]),
        button(N.PauseButton, where=(1, 0, -16, 16, 72, 72), label="II", portrait=(1, 0, -16, 64, 72, 72)),
        # Resume in the middle of the panel's bottom row, the two ways out of the level on
        # either side of it, each large enough for a thumb; on an upright screen the three
        # make a column in the panel's lower part, Resume on top (the client's CONTROLS
        # button takes the band under the title).
        obj(N.PausePanel, components=layout((0.5, 0.5, 0, 0, 500, 360), portrait=(0.5, 0.5, 0, 0, 360, 500)) + [
            {"type": "Image", "blocksClicks": True},
            {"type": "Animator", "controller": "pause_panel", "updateMode": "unscaledTime"}],
            children=[text("PausedText", "PAUSED", (0.5, 0, 0, 32, 400, 60), 40),
                      button(N.PauseRestartButton, where=(0, 1, 34, -32, 136, 80), label="RESTART",
                             portrait=(0.5, 1, 0, -88, 280, 60)),
                      button(N.ResumeButton, where=(0.5, 1, 0, -32, 136, 80), label="RESUME",
                             portrait=(0.5, 1, 0, -160, 280, 60)),
                      button(N.PauseMenuButton, where=(1, 1, -34, -32, 136, 80), label="MENU",
                             portrait=(0.5, 1, 0, -16, 280, 60))]),
    ])


def weapon(row, first):
    key = row.tag
    return obj(key, tag=key, active=first, components=[
        {"type": "AudioSource"},
        {"type": "Animator", "controller": "gun"},
        {"type": "Gun", "mainCamera": "Player/Main Camera", "audiosource": ".", "animator": ".",
         "muzzleFlash": "./" + N.MuzzleFlash, "impactEffect": {"template": N.ImpactEffect},
         "bulletHole": {"template": "BulletHole"}, "reloadTime": row.reload},
    ], children=[obj(N.MuzzleFlash, position=[0, 0.05, 0.6],
                     components=[{"type": "ParticleSystem", "playOnAwake": False, "burstCount": 6}])])


def player(vantage):
    holder = obj("WeaponHolder", position=[0.25, -0.25, 0.5], components=[{"type": "WeaponSwitch"}],
                 children=[weapon(w, i == 0) for i, w in enumerate(WEAPONS)])
    cam = obj("Main Camera", tag="MainCamera", rotation=[vantage.pitch, 0, 0],
              components=[{"type": "Camera", "fieldOfView": 60}], children=[holder])
    return obj("Player", position=list(vantage.position), rotation=[0, vantage.heading, 0], children=[cam])


def human(n, x, z, especifico):
    steer = ({"type": "LookAtFollowEspecifico", "alvo": "Ponto%d" % (1 + n % 8), "myAnimator": "."} if especifico
             else {"type": "LookAtFollowHumanAI", "myAnimator": "."})
    return obj("Pessoa%d" % n, tag="Human", position=[x, 0, z], components=[
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8},
        {"type": "Rigidbody", "mass": 60, "isKinematic": True, "useGravity": False, "freezeRotation": True},
        {"type": "Animator", "controller": "human_especifico" if especifico else "human", "applyRootMotion": True},
        {"type": "Target", "health": 100, "bloodSplater": "./" + N.Blood, "myAnimator": "."},
    ] + actor(steer), children=[obj(N.Blood, position=[0, 1.3, 0],
                     components=[{"type": "ParticleSystem", "playOnAwake": False, "burstCount": 30}]),
                     obj("Model", components=human_model(n))])


def van(n, start):
    x, z = LOOP[start]
    fields = {"type": "LookAtFollowFurgao", "vSpeed": 6, "bloodSplater": "./" + N.Blood, "furgaoClip": "van_horn",
              "globo": "Globo", "_navAgent": "."}
    for i in range(8):
        fields["alvo%d" % (i + 1)] = "Ponto%d" % (i + 1)
    return obj("Furgao", tag="Furgao", position=[x, 0, z], rotation=[0, 90, 0], components=[
        {"type": "BoxCollider", "center": [0, 1, 0], "size": [2, 2, 4.5]},
        {"type": "Rigidbody", "mass": 1500, "isKinematic": True, "useGravity": False, "freezeRotation": True},
        {"type": "NavAgent", "speed": 3.5 + 0.5 * n},
        {"type": "AudioSource"},
        {"type": "Target", "health": 100},
    ] + actor(fields), children=[obj(N.Blood, position=[0, 1, 0],
                     components=[{"type": "ParticleSystem", "playOnAwake": False, "burstCount": 20}]),
                     obj("Model", components=van_model(n))])


def level_scene(n):
    row = LEVEL_ROWS[n]
    zombies, humans, shared = row.zombies, row.humans, row.scenery
    objects = [
        player(row.vantage),
        obj("Scope", components=[{"type": "Scope", "scopeOverlay": "HUD/ScopeOverlay", "mainCamera": "Player/Main Camera",
                                  "crossHairGO": "HUD/Crosshair", "scopedFOV": 15}]),
        obj("Controls", components=[{"type": "PlayerControls", "weaponSwitch": "Player/Main Camera/WeaponHolder",
                                     "scope": "Scope"}]),
        hud(),
        obj("InicializaFase", components=[{"type": "InicializaFase", "fase": n, "m_zombiesLeft": zombies,
                                           "m_humanLeft": humans, "pausePanel": "HUD/" + N.PausePanel}]),
        atmosphere(n),
        obj("LossCue", components=[{"type": "AudioSource"}, {"type": "HumanLossCue", "clip": "human_lost",
                                                             "counter": "HUD/" + N.HumansLeftLabel}]),
        obj("ThreatWatch", components=[{"type": "ThreatWatch"}]),
    ] + district(n)
    if not shared:
        objects.append(scenery("Cenario%d" % n, row.blocks))
    objects += [obj("Ponto%d" % (i + 1), tag="Ponto%d" % (i + 1), position=[x, 0, z],
                    components=[{"type": "BoxCollider", "isTrigger": True, "center": [0, 1.5, 0], "size": [3, 3, 3]}])
                for i, (x, z) in enumerate(LOOP)]
    objects += [van(v + 1, (v * 4) % 8) for v in range(row.vans)]
    objects.append(obj("Globo", tag="Globo", active=False, position=[6.5, 0, -18],
                       components=[{"type": "SphereCollider", "isTrigger": True, "radius": 1.5}]))
    objects.append(obj("Taxi", tag="taxi_amarelo", position=[22, 0, -15],
                       components=[{"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [2, 2, 4]}] +
                       taxi_model()))
    objects += [obj("PlacaHighWay", tag="PlacaHighWay", position=[x, 0, -50],
                    components=[{"type": "BoxCollider", "center": [0, 2.5, 0], "size": [3, 1, 0.2]}] +
                    highway_sign_model())
                for x in (-12, 26)]
    handles = []
    for a, b in zip(TRAIN_POINTS, TRAIN_POINTS[1:]):
        handles.append([a[0], 0, a[2] + (b[2] - a[2]) / 3])
        handles.append([b[0], 0, b[2] - (b[2] - a[2]) / 3])
    objects.append(obj("TrilhoTrem", components=[{"type": "BezierPath", "points": TRAIN_POINTS, "handles": handles}]))
    objects.append(obj("Trem", position=TRAIN_POINTS[0], components=[
        {"type": "BoxCollider", "center": [0, 1.5, 0], "size": [3, 3, 12]},
        {"type": "Rigidbody", "mass": 20000, "isKinematic": True, "useGravity": False},
        {"type": "AudioSource"},
    ] + actor({"type": "TrajetoTrem", "path": "TrilhoTrem", "speed": 0.02, "somDoTremClip": "train"}),
        children=[obj("Model", components=train_model())]))
    objects += [obj(s, tag=s, position=p,
                    components=[{"type": "BoxCollider", "isTrigger": True, "center": [0, 1.5, 0], "size": [6, 3, 6]}] +
                    station_model())
                for s, p in STATIONS]
    objects += [obj("barril", tag="barril", position=[x, 0, z], components=[
        {"type": "CapsuleCollider", "center": [0, 0.5, 0], "radius": 0.4, "height": 1.0},
        {"type": "AudioSource"},
        {"type": "Target", "health": 100, "audiosource": ".", "explosao": "./" + N.Explosion, "somExplosao": "explosion"},
    ], children=[obj(N.Explosion, position=[0, 0.5, 0],
                     components=[{"type": "ParticleSystem", "playOnAwake": False, "burstCount": 60}]),
                 obj("Model", components=barrel_model())])
        for (x, z) in ((-4, -66), (17, -84))]
    spots = [(x, z + row.north) for (x, z) in HUMAN_SPOTS[:humans]]
    # One in three humans heads for a set waypoint rather than the first van.
    objects += [human(i + 1, x, z, (i % 3) == 2) for i, (x, z) in enumerate(spots)]
    objects += [{"template": "zumbi%d" % t, "name": "Zumbi%d" % (i + 1), "position": list(p)}
                for i, (t, p) in enumerate(row.standing)]
    return {"objects": objects}


# ---------------------------------------------------------------------------------------
# Menu scenes.
def main_menu():
    router = {"type": "OndeEstou", "UIManagerGO": {"template": "UIManagerGO"},
              "GameManagerGO": {"template": "GameManagerGO"}, "cenario1": {"template": "cenario1"},
              "musicamenu": "menu_music", "musicasuspense": "level_music"}
    for n in range(1, len(SPAWNS) + 1):
        router["zumbi%d" % n] = {"template": "zumbi%d" % n}
    captions = ["PLAY", "LEVELS", "SHOP", "OPTIONS", "RATE", "QUIT"]
    column = [button(name, [call("MainMenu", "MainMenu", method)], label=captions[i])
              for i, (name, method) in enumerate(BUTTONS_MAIN)]
    # The credits screen: no code loads it by index, the menu reaches it through the
    # loading screen.
    column.append(button("CreditsButton", [call("LoadScreen", "LoadScreenControl", "LoadScreenExample",
                                                scene_index(LEVELS, "Credits"))], label="CREDITS"))
    # The column stands lower than the screen's middle, so the title clears the banner.
    menu = menu_buttons("Menu", (0.5, 0.5, 0, 30, 1000, 480), 56, 8, column, bottom=56)
    ads = button("AdsButton", [call("VideoAdsButton", "VideoAdsButton", "AdsBtn")], REWARD, label="+100 GOLD",
                 compact=REWARD_COMPACT, portrait=REWARD_PORTRAIT)
    return {"objects": [
        obj("Main Camera", tag="MainCamera", position=[0, 1.7, 0], components=[{"type": "Camera", "fieldOfView": 60}]),
        obj("OndeEstou", components=[{"type": "AudioSource", "loop": True}, router]),
        obj("VideoAds", components=[{"type": "AudioSource"},
                                    {"type": "VideoAds", "audioSource": ".", "audioClick": "click"}]),
        obj("VideoAdsButton", components=[{"type": "VideoAdsButton"}]),
        obj("Banner", components=[{"type": "AdScript"}]),
        obj("MainMenu", components=[{"type": "AudioSource"},
                                    {"type": "MainMenu", "helpPanel": "Canvas/HelpPanel", "audioSource": ".",
                                     "audioClick": "click", "loadingText": "Canvas/LoadingText",
                                     "quitButton": "Canvas/Menu/QuitButton"}]),
        obj("LoadScreen", components=[{"type": "LoadScreenControl", "loadingScreenObj": "Canvas/LoadingScreen",
                                       "slider": "Canvas/LoadingScreen/LoadingSlider"}]),
        canvas("Canvas", [title("ZEDTOWN"), gold(),
                          text("LoadingText", "", (0.5, 1, 0, -24, 400, 40), compact=(0.5, 1, 0, -12, 400, 36)),
                          menu, ads,
            obj("HelpPanel", active=False, components=[{"type": "Image", "blocksClicks": True}]),
            obj("LoadingScreen", active=False, components=[{"type": "Image", "blocksClicks": True}],
                children=[obj("LoadingSlider", components=layout((0.5, 1, 0, -60, 600, 24)) +
                              [{"type": "Slider", "minValue": 0, "maxValue": 1}])]),
        ]),
    ]}


def screen(controller_obj, ui):
    return {"objects": [
        obj("Main Camera", tag="MainCamera", position=[0, 1.7, 0], components=[{"type": "Camera", "fieldOfView": 60}]),
        controller_obj, canvas("Canvas", ui)]}


def level_select():
    rows = [{"levelText": str(n), "habilitado": n == 1, "desbloqueado": 1 if n == 1 else 0, "txtAtivo": True}
            for n in LEVEL_ROWS]
    return screen(obj("LevelManager", components=[
        {"type": "AudioSource"},
        {"type": "Level_Manager", "audioClick": "click", "botao": {"template": "LevelButton"}, "localBtn": "Canvas/Grid",
         "sliderBar": "Canvas/LoadingBarSlider", "LevelList": rows}]), [
        # The tiles in as few rows as fit, 110 pixels square, smaller where the rows would
        # not fit otherwise, never below 60.
        title("LEVELS"), flow("Grid", (0.5, 0.5, 0, 0, 1000, 420), "rows", (110, 110), (60, 60), 16, [],
                              compact=stretch(112, 16, 84, 16), portrait=stretch(224, 16, 96, 16), max_gap=48),
        obj(N.LoadingBar, components=layout((0.5, 1, 0, -40, 600, 24), compact=(0.5, 1, 0, -40, 360, 24),
                                                  portrait=(0.5, 1, 0, -100, 360, 24)) +
            [{"type": "Slider", "minValue": 0, "maxValue": 1}]),
        button(N.BackButton, [call("LevelManager", "Level_Manager", "Back")], BACK, label="BACK"),
    ])


def shop():
    slots = [w.caption for w in WEAPONS if w.owned is not None]
    # The price tag stands at the foot of the display case; what the gold lacks, under it.
    # On a low screen the case is smaller, Buy stands at the foot between Back and the
    # price; on an upright one price, shortfall, message and Buy stack under the case.
    shortfall = text(N.ShortfallLabel, "", (0.5, 1, 0, -176, 700, 34), 26, compact=(1, 1, -16, -60, 220, 26),
                     portrait=(0.5, 0, 0, 466, 380, 28))
    shortfall["components"][-1]["color"] = "#FF8F7A"
    ui = [title("SHOP"), gold(),
          text(N.ShopMessage, "", (0.5, 1, 0, -110, 900, 40), compact=(0.5, 1, 0, -84, 700, 28),
               portrait=(0.5, 0, 0, 500, 380, 30)),
          text(N.PriceLabel, "", (0.5, 1, 0, -234, 240, 36), 28, compact=(1, 1, -16, -20, 200, 36),
               portrait=(0.5, 0, 0, 424, 240, 36)), shortfall]
    # Slot 1 is on display as the shop opens; the owned markers start hidden and the shop
    # shows those the store owns.
    for i, caption in enumerate(slots, start=1):
        # On an upright screen the name keeps to the left, clear of the owned ribbon.
        label = text("Caption", caption, (0.5, 0, 0, 0, 600, 48), 36, portrait=(0, 0, 16, 0, 256, 48))
        if i > 1:
            label["components"][-1]["enabled"] = False
        ui.append(obj("Slot%d" % i, components=layout((0.5, 0.5, 0, -20, 600, 300), compact=(0.5, 0, 0, 112, 440, 176),
                                                      portrait=(0.5, 0, 0, 216, 380, 200)), children=[
            label,
            # The owned marker belongs to the weapon on display, so it shows with that slot only.
            obj("Weapon", active=i == 1, components=[{"type": "SpriteRenderer", "sprite": "weapon%d" % i}],
                children=[obj("Owned", components=layout((1, 0, 0, 0, 96, 48)) +
                              [{"type": "Image", "sprite": "owned", "enabled": False}])])]))
    ui += [button(N.BuyButton, where=(0.5, 1, 0, -40, 240, 64), label="BUY", compact=(0.5, 1, 0, -16, 200, 60),
                  portrait=(0.5, 0, 0, 540, 240, 64)),
           button(N.BackButton, where=BACK, label="BACK"),
           # Beside the case; over its sides on an upright screen.
           button(N.ShopPreviousButton, where=(0, 0.5, 40, 0, 96, 96), label="<", compact=(0, 0, 24, 152, 96, 96),
                  portrait=(0, 0, 12, 280, 72, 72)),
           button(N.ShopNextButton, where=(1, 0.5, -40, 0, 96, 96), label=">", compact=(1, 0, -24, 152, 96, 96),
                  portrait=(1, 0, -12, 280, 72, 72)),
           button(N.VideoButton, [call("Shop", "ShopScript", "MostraVideoReward")], REWARD, label="+100 GOLD",
                  compact=REWARD_COMPACT, portrait=REWARD_PORTRAIT)]
    fields = {"type": "ShopScript", "audiosource": ".", "audioClick": "click",
              "stokshotgun870": "Canvas/Slot1/Weapon/Owned", "stokak47": "Canvas/Slot2/Weapon/Owned",
              "stokm4": "Canvas/Slot3/Weapon/Owned", "stokl96": "Canvas/Slot4/Weapon/Owned"}
    for i in range(1, 5):
        fields["txt%d" % i] = "Canvas/Slot%d/Caption" % i
        fields["arma%d" % i] = "Canvas/Slot%d/Weapon" % i
    return screen(obj("Shop", components=[{"type": "AudioSource"}, fields]), ui)


def credits_screen():
    return screen(obj("Victory", components=[{"type": "AudioSource"},
                                             {"type": "Victory_Controller", "audioClick": "click", "audiosource": "."}]),
                  [title("THE TOWN IS SAFE"),
                   text("Credits", "Thanks for playing", (0.5, 0.5, 0, 0, 800, 60), 36),
                   button(N.BackButton, [call("Victory", "Victory_Controller", "btnBack")], BACK, label="BACK")])


def options():
    # Each setting is one row: the whole button is its control, with its on/off switch
    # drawn inside at its right end, so a tap on the caption, the switch or anywhere on the
    # row toggles it once.
    def switch(name, sprite):
        return obj(name, components=layout((1, 0.5, -28, 0, 60, 60)) + [{"type": "Image", "sprite": sprite}])
    # The rows: closer together on a low screen, between the title and the foot, and right
    # of the middle, clear of Back below them in the corner (the client's CONTROLS button
    # goes under the rows); narrower and from the top on an upright one.
    row = (480, 60)

    def rows(i):
        return dict(where=(0.5, 0.5, 0, -100 + 80 * i) + row, compact=(0.5, 0.5, 110, -68 + 64 * i, 440, 56),
                    portrait=(0.5, 0, 0, 232 + 76 * i, 360, 60))
    return screen(obj("Options", components=[{"type": "AudioSource"},
                                             {"type": "Options", "audioSource": ".", "audioClick": "click"}]), [
        title("OPTIONS"),
        button("SoundButton", [call("Options", "Options", "SoundONOFF")], label="SOUND",
               children=[switch("ImageSoundOn", "sound_on"), switch("ImageSoundOff", "sound_off")], **rows(0)),
        button("BloodButton", [call("Options", "Options", "BloodONOFF")], label="BLOOD",
               children=[switch("ImageBloodOn", "blood_on"), switch("ImageBloodOff", "blood_off")], **rows(1)),
        button(N.ResetButton, [call("Options", "Options", "ResetGame")], label="RESET PROGRESS", **rows(2)),
        button(N.BackButton, [call("Options", "Options", "Back")], BACK, label="BACK"),
    ])


# The account of the level just played, in a column left of the end screens' buttons: the
# LevelSummary field and the label's name of each line, top to bottom.
SUMMARY_LINES = [("kills", "SummaryKills"), ("headShots", "SummaryHeadShots"), ("humansSaved", "SummaryHumansSaved"),
                 ("goldEarned", "SummaryGoldEarned"), ("time", "SummaryTime")]


# The summary's box: by the left edge on the reference screen, clear of the buttons'
# column however narrow the screen; in the left part of a low screen (the buttons take the
# rest); under the title on an upright one, its lines closer together (the buttons below).
SUMMARY = (0, 0.5, 40, 0, 280, 240)
SUMMARY_COMPACT = (0, 0.5, 24, 30, 240, 240)
SUMMARY_PORTRAIT = (0.5, 0, 0, 212, 340, 188)
END_BUTTONS_COMPACT = stretch(112, 16, 16, 280)
END_BUTTONS_PORTRAIT = stretch(408, 16, 16, 16)


def summary():
    lines = [obj(label, components=layout((0.5, 0, 0, 4 + 48 * i, 280, 40), compact=(0.5, 0, 0, 4 + 48 * i, 240, 40),
                                          portrait=(0.5, 0, 0, 38 * i, 340, 36)) +
                 [{"type": "Text", "text": "", "fontSize": 30, "alignment": "left"}])
             for i, (_, label) in enumerate(SUMMARY_LINES)]
    fields = {"type": "LevelSummary"}
    for field, label in SUMMARY_LINES:
        fields[field] = "Canvas/Summary/" + label
    return obj("Summary", components=layout(SUMMARY, SUMMARY_COMPACT, SUMMARY_PORTRAIT) + [fields], children=lines)


def end_screen(cls, clip_field, clip, heading, buttons):
    name = cls
    column = [button(b, [call(name, cls, m)], label=caption) for b, m, caption in buttons]
    menu = flow("Menu", (0.5, 0.5, 0, 0, 1000, 300), "columns", (360, 60), (200, 60), 12, column,
                compact=END_BUTTONS_COMPACT, portrait=END_BUTTONS_PORTRAIT)
    return screen(obj(name, components=[{"type": "AudioSource"}, {"type": cls, clip_field: clip}]),
                  [title(heading), menu, summary()])


def scenes():
    s = {"MainMenu": main_menu()}
    for n in LEVEL_ROWS:
        s["Level%d" % n] = level_scene(n)
    s["LevelSelect"] = level_select()
    s["Shop"] = shop()
    s["Credits"] = credits_screen()
    s["Options"] = options()
    s["Win"] = end_screen("WinController", "musicaVitoria", "win_jingle", "YOU WIN", [
        (N.ReplayButton, "JogarNovamente", "REPLAY"), (N.NextButton, "ProximaFase", "NEXT LEVEL"),
        (N.LevelsButton, "LevelsMenu", "LEVELS"), (N.MenuButton, "MainMenu", "MENU")])
    s["Lose"] = end_screen("LoseController", "musicaPerdeu", "lose_jingle", "YOU LOSE", [
        (N.ReplayButton, "JogarNovamente", "REPLAY"), (N.LevelsButton, "LevelsMenu", "LEVELS"),
        (N.MenuButton, "MainMenu", "MENU")])
    return s


# ---------------------------------------------------------------------------------------
def render(value, indent=0):
    """JSON with two-space indents; a list of plain numbers (a vector, a colour) and a short
    object of plain values (most components) each on one line."""
    pad, inner = "  " * indent, "  " * (indent + 1)
    if isinstance(value, list) and value and all(isinstance(v, (int, float)) and not isinstance(v, bool)
                                                 for v in value):
        return "[" + ", ".join(json.dumps(v) for v in value) + "]"
    if isinstance(value, list) and value:
        return "[\n" + ",\n".join(inner + render(v, indent + 1) for v in value) + "\n" + pad + "]"
    if isinstance(value, dict) and value and all(not isinstance(v, (dict, list)) or (isinstance(v, list) and (
            not v or all(isinstance(x, (int, float)) and not isinstance(x, bool) for x in v))) for v in value.values()):
        line = "{" + ", ".join(json.dumps(k, ensure_ascii=False) + ": " + render(v) for k, v in value.items()) + "}"
        if len(pad) + len(line) <= 200:
            return line
    if isinstance(value, dict) and value:
        items = [inner + json.dumps(k, ensure_ascii=False) + ": " + render(v, indent + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    return json.dumps(value, ensure_ascii=False)


def files():
    """What the rows give, by path from the repository's top: the data folder's files and the
    C++ tables."""
    out = {}
    for name, value in scenes().items():
        out["data/scenes/%s.json" % name] = render(value) + "\n"
    for name, value in templates().items():
        out["data/templates/%s.json" % name] = render(value) + "\n"
    for name, value in animators().items():
        out["data/animators/%s.json" % name] = render(value) + "\n"
    out["data/build.json"] = build_json(LEVELS)
    out["src/game/ContentData.h"] = content_header(WEAPONS, LEVELS)
    out["src/game/ObjectNames.h"] = names_header(NAMES)
    return out


def faults(root, check_disk):
    """The rows' faults, then (when checking) what the scene files on disk hold against them."""
    found = check_rows(WEAPONS, LEVELS, ATMOSPHERES, len(HUMAN_SPOTS)) + check_names(NAMES)
    if check_disk and not found:
        found += check_scene_weapons(os.path.join(root, "data"), WEAPONS, LEVELS)
        found += check_scene_names(os.path.join(root, "data"), NAMES)
    return found


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=os.path.join(here, ".."),
                        help="the repository's top folder, holding data/ and src/")
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args(argv)
    problems = faults(args.root, args.check)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        return 1
    stale = []
    for rel, content in sorted(files().items()):
        path = os.path.join(args.root, rel)
        try:
            with open(path, encoding="utf-8") as f:
                same = f.read() == content
        except OSError:
            same = False
        if same:
            continue
        stale.append(rel)
        if not args.check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(content)
    if args.check and stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
