#!/usr/bin/env python3
"""Writes every scene, template and animator controller of the game's data folder.

The town and its fourteen levels are described once, in the tables below; the files under
data/scenes, data/templates and data/animators are what this script makes of them. Edit the
tables, run `python3 tools/gen_content.py`, and commit the files it writes: the game reads
only the files, and running the script again on unchanged tables gives the same bytes.

    python3 tools/gen_content.py [--data DIR] [--check]

--check writes nothing and exits with status 1 when a file on disk differs from what the
tables give (or is missing).
"""

import argparse
import json
import os
import sys

# ---------------------------------------------------------------------------------------
# The level table: zombies, humans, whether the router copies cenario1, zombies it places.
# The router and the score keeper hold the same numbers in code; the scenes must agree.
LEVELS = {
    1: (5, 5, True, 5), 2: (5, 8, True, 5), 3: (5, 8, True, 5),
    4: (7, 8, True, 7), 5: (7, 8, True, 7), 6: (7, 8, True, 7), 7: (7, 8, True, 7),
    8: (7, 8, True, 7), 9: (7, 8, True, 7), 10: (9, 7, True, 9),
    11: (7, 7, False, 7), 12: (7, 7, False, 7), 13: (7, 7, False, 7),
    14: (10, 6, False, 0),
}

# Where the router puts zumbi1..zumbi9 (it copies each template at its own point).
SPAWNS = [
    (9, 0, -94.78), (13, 0, -100.78), (7, 0, -104.78), (2, 0, -80.78), (5, 0, -90.78),
    (0, 0, -85.78), (0, 0, -95.78), (0, 0, -102.78), (0, 0, -55.78),
]
# Level 14 authors its own ten zombies: copies of zumbi1..zumbi9 at their points and one
# more in the middle of them. (A zombie trailing the vans round Ponto1..Ponto4 would meet
# the faster vans from behind within seconds and cost their humans: the level has none.)
LEVEL14_ZOMBIES = list(enumerate(SPAWNS, start=1)) + [(4, (6, 0, -75.78))]

WEAPONS = ["Pistol", "870_Shotgun", "AK-47", "M4_Carbine", "L96_Sniper_Rifle"]
WEAPON_RELOAD = {"Pistol": 1.0, "870_Shotgun": 1.6, "AK-47": 1.4, "M4_Carbine": 1.2, "L96_Sniper_Rifle": 2.0}

# The player's vantage point: above the street, north of the humans, looking south (-z)
# and down over the spawn field (x 0..13, z -105..-55) with nothing tall in between.
CAMERA_POSITION = [6.5, 14, -18]
CAMERA_YAW = 180   # the player stands turned south
CAMERA_PITCH = 18  # degrees down

# Humans stand between the van loop and the zombies, 35 to 60 m from the spawn points at
# the zombies' 0.5 m/s: left alone, a level loses its first human or van after 70 to 110
# seconds and is lost after about two minutes.
HUMAN_SPOTS = [
    (-2, -44), (4, -46), (10, -45), (16, -44), (1, -40), (7, -41), (13, -40), (19, -42),
]
# Levels that place zumbi9 (0, 0, -55.78) keep their humans this much farther north, so
# that the near zombie still needs about a minute.
HUMAN_SHIFT_NORTH = {10: 14, 14: 14}
# The vans' waypoint loop, in driving order (Ponto1 .. Ponto8), a rectangle round the
# street north of the humans: zombies coming from the south meet the humans first.
LOOP = [(-8, -10), (6.5, -10), (22, -10), (22, -20), (22, -26), (6.5, -26), (-8, -26), (-8, -18)]
VANS_PER_LEVEL = {n: (1 if n <= 3 else 2) for n in range(1, 15)}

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
# Levels 11..14 bring their own blocks: the same streets and walls, other buildings.
BUILDINGS_OWN = {
    11: [("Armazem1", -22, -45, 14, 8, 30), ("Armazem2", 35, -45, 14, 8, 30), ("Silo", -20, -105, 8, 16, 8)],
    12: [("Hospital", -24, -70, 12, 22, 40), ("Escola", 36, -40, 12, 10, 24), ("Igreja", 36, -100, 10, 16, 14)],
    13: [("Torre1", -22, -30, 10, 30, 10), ("Torre2", 35, -80, 10, 30, 10), ("Mercado", -22, -95, 12, 7, 20)],
    14: [("Fabrica", -24, -60, 14, 16, 50), ("Deposito", 37, -60, 12, 9, 40), ("Caixa", 30, -120, 8, 4, 8)],
}

# The railway runs north-south between the eastern blocks (up to x 43) and the east wall.
TRAIN_POINTS = [[45, 0, 5], [45, 0, -45], [45, 0, -95], [45, 0, -130]]
STATIONS = [("EstacaoTrem", [45, 0, -20]), ("EstacaoCentral", [45, 0, -70]), ("EstacaoCentral3", [45, 0, -115])]

BUTTONS_MAIN = [("PlayButton", "PlayGame"), ("LevelsButton", "Levels"), ("ShopButton", "Shop"),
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


def layout(where):
    """A widget pinned to a point of its parent, on the 1280 x 720 reference screen:
    (anchor x, anchor y, offset x, offset y, width, height); the anchor is also the pivot."""
    if where is None:
        return []
    ax, ay, px, py, w, h = where
    return [{"type": "RectLayout", "anchorMin": [ax, ay], "anchorMax": [ax, ay], "pivot": [ax, ay],
             "position": [px, py], "size": [w, h]}]


def button(name, calls=None, where=None, active=True, children=None, label=None):
    b = {"type": "Button"}
    if calls:
        b["onClick"] = calls
    kids = list(children or [])
    if label:
        kids.insert(0, obj("Label", components=[{"type": "Text", "text": label, "alignment": "center"}]))
    return obj(name, active=active, components=layout(where) + [{"type": "Image"}, b], children=kids or None)


def text(name, value="", where=None, size=28):
    return obj(name, components=layout(where) + [{"type": "Text", "text": value, "fontSize": size}])


def column(i, count=7):
    """The i-th place of a centred column of menu buttons."""
    return (0.5, 0.5, 0, (i - (count - 1) / 2) * 72, 360, 60)


TITLE = (0.5, 0, 0, 24, 800, 72)
GOLD = (0, 0, 24, 16, 240, 40)


def box(name, x, z, sx, sy, sz, tag=None, y_bottom=0.0):
    return obj(name, tag=tag, position=[x, y_bottom + sy / 2, z],
               components=[{"type": "BoxCollider", "size": [sx, sy, sz]}])


def canvas(name, children, components=None):
    return obj(name, components=[{"type": "Canvas", "renderMode": "screen"}] + (components or []), children=children)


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
         "bloodSplater": "./Blood", "audiosource": ".", "gritoZombieClip": "zombie_scream",
         "headShotClip": "head_shot", "myAnimator": "."},
    ] + steer, children=[
        obj("Head", tag="ZombieHead", position=[0, 1.85, 0],
            components=[{"type": "SphereCollider", "radius": 0.18}]),
        obj("HealthCanvas", position=[0, 2.8, 0], components=[{"type": "Canvas", "renderMode": "world"}],
            children=[obj("Fill", components=[{"type": "Image", "fillMethod": "horizontal", "fillAmount": 1}])]),
        obj("Blood", position=[0, 1.4, 0],
            components=[{"type": "ParticleSystem", "playOnAwake": False, "loop": False, "burstCount": 30}]),
    ])


def scenery(root_name, buildings):
    ground = obj("Chao", position=[6.5, -0.5, -62], components=[{"type": "BoxCollider", "size": [84, 1, 150]}])
    children = [ground]
    children += [box(n, x, z, sx, sy, sz, tag="Fixo", y_bottom=-sy) for (n, x, z, sx, sy, sz) in STREETS]
    children += [box(n, x, z, sx, sy, sz, tag="Fixo") for (n, x, z, sx, sy, sz) in buildings]
    children += [box(n, x, z, sx, sy, sz, tag="Fixo") for (n, x, z, sx, sy, sz) in WALLS]
    return obj(root_name, children=children)


def templates():
    t = {}
    for n in range(1, 10):
        t["zumbi%d" % n] = zombie("Zumbi%d" % n, SPAWNS[n - 1])
    t["cenario1"] = scenery("cenario1", BUILDINGS_TOWN)
    t["UIManagerGO"] = obj("UIManagerGO", components=[{"type": "UIManager"}])
    t["GameManagerGO"] = obj("GameManagerGO", components=[{"type": "GameManager"}, {"type": "ScoreManager"}])
    t["ImpactEffect"] = obj("ImpactEffect", components=[
        {"type": "ParticleSystem", "playOnAwake": True, "loop": False, "burstCount": 12, "startLifetime": 0.5}])
    t["BulletHole"] = obj("BulletHole", components=[{"type": "SpriteRenderer", "sprite": "bullet_hole"},
                                                    {"type": "DestroyHole"}])
    t["LevelButton"] = obj("LevelButton", components=layout((0.5, 0.5, 0, 0, 110, 110)) + [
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
        text("goldUI", "0", (0, 0, 24, 16, 240, 40)), text("humanLeftUI", "0", (0, 0, 24, 60, 240, 40)),
        text("zombieLeftUI", "0", (0, 0, 24, 104, 240, 40)), text("txt_Level", "0", (0.5, 0, 0, 16, 240, 48), 36),
        button("FireButton", [call("Controls", "PlayerControls", "Shoot")], (1, 1, -40, -40, 160, 160), label="FIRE"),
        button("WeaponButton", [call("Controls", "PlayerControls", "ChangeWeaponButton")], (1, 1, -220, -40, 110, 110),
               label="WEAPON"),
        button("ScopeButton", [call("Controls", "PlayerControls", "ScopeButton")], (1, 1, -40, -220, 110, 110),
               label="SCOPE"),
        obj("LoadingBarSlider", components=layout((0.5, 1, 0, -40, 600, 24)) +
            [{"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0}]),
        button("PauseButton", where=(1, 0, -16, 16, 72, 72), label="II"),
        obj("PausePanel", components=layout((0.5, 0.5, 0, 0, 480, 320)) + [
            {"type": "Image", "blocksClicks": True},
            {"type": "Animator", "controller": "pause_panel", "updateMode": "unscaledTime"}],
            children=[text("PausedText", "PAUSED", (0.5, 0, 0, 32, 400, 60), 40),
                      button("BtnPauseReturn", where=(0.5, 1, 0, -40, 240, 80), label="RESUME")]),
    ])


def weapon(key, first):
    return obj(key, tag=key, active=first, components=[
        {"type": "AudioSource"},
        {"type": "Animator", "controller": "gun"},
        {"type": "Gun", "mainCamera": "Player/Main Camera", "audiosource": ".", "animator": ".",
         "muzzleFlash": "./MuzzleFlash", "impactEffect": {"template": "ImpactEffect"},
         "bulletHole": {"template": "BulletHole"}, "reloadTime": WEAPON_RELOAD[key]},
    ], children=[obj("MuzzleFlash", position=[0, 0.05, 0.6],
                     components=[{"type": "ParticleSystem", "playOnAwake": False, "burstCount": 6}])])


def player():
    holder = obj("WeaponHolder", position=[0.25, -0.25, 0.5], components=[{"type": "WeaponSwitch"}],
                 children=[weapon(k, i == 0) for i, k in enumerate(WEAPONS)])
    cam = obj("Main Camera", tag="MainCamera", rotation=[CAMERA_PITCH, 0, 0],
              components=[{"type": "Camera", "fieldOfView": 60}], children=[holder])
    return obj("Player", position=CAMERA_POSITION, rotation=[0, CAMERA_YAW, 0], children=[cam])


def human(n, x, z, especifico):
    steer = ({"type": "LookAtFollowEspecifico", "alvo": "Ponto%d" % (1 + n % 8), "myAnimator": "."} if especifico
             else {"type": "LookAtFollowHumanAI", "myAnimator": "."})
    return obj("Pessoa%d" % n, tag="Human", position=[x, 0, z], components=[
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8},
        {"type": "Rigidbody", "mass": 60, "isKinematic": True, "useGravity": False, "freezeRotation": True},
        {"type": "Animator", "controller": "human_especifico" if especifico else "human", "applyRootMotion": True},
        {"type": "Target", "health": 100, "bloodSplater": "./Blood", "myAnimator": "."},
    ] + actor(steer), children=[obj("Blood", position=[0, 1.3, 0],
                     components=[{"type": "ParticleSystem", "playOnAwake": False, "burstCount": 30}])])


def van(n, start):
    x, z = LOOP[start]
    fields = {"type": "LookAtFollowFurgao", "vSpeed": 6, "bloodSplater": "./Blood", "furgaoClip": "van_horn",
              "globo": "Globo", "_navAgent": "."}
    for i in range(8):
        fields["alvo%d" % (i + 1)] = "Ponto%d" % (i + 1)
    return obj("Furgao", tag="Furgao", position=[x, 0, z], rotation=[0, 90, 0], components=[
        {"type": "BoxCollider", "center": [0, 1, 0], "size": [2, 2, 4.5]},
        {"type": "Rigidbody", "mass": 1500, "isKinematic": True, "useGravity": False},
        {"type": "NavAgent", "speed": 3.5 + 0.5 * n},
        {"type": "AudioSource"},
        {"type": "Target", "health": 100},
    ] + actor(fields), children=[obj("Blood", position=[0, 1, 0],
                     components=[{"type": "ParticleSystem", "playOnAwake": False, "burstCount": 20}])])


def level_scene(n):
    zombies, humans, shared, _ = LEVELS[n]
    objects = [
        player(),
        obj("Scope", components=[{"type": "Scope", "scopeOverlay": "HUD/ScopeOverlay", "mainCamera": "Player/Main Camera",
                                  "crossHairGO": "HUD/Crosshair", "scopedFOV": 15}]),
        obj("Controls", components=[{"type": "PlayerControls", "weaponSwitch": "Player/Main Camera/WeaponHolder",
                                     "scope": "Scope"}]),
        hud(),
        obj("InicializaFase", components=[{"type": "InicializaFase", "fase": n, "m_zombiesLeft": zombies,
                                           "m_humanLeft": humans, "pausePanel": "HUD/PausePanel"}]),
    ]
    if not shared:
        objects.append(scenery("Cenario%d" % n, BUILDINGS_OWN[n]))
    objects += [obj("Ponto%d" % (i + 1), tag="Ponto%d" % (i + 1), position=[x, 0, z],
                    components=[{"type": "BoxCollider", "isTrigger": True, "center": [0, 1.5, 0], "size": [3, 3, 3]}])
                for i, (x, z) in enumerate(LOOP)]
    objects += [van(v + 1, (v * 4) % 8) for v in range(VANS_PER_LEVEL[n])]
    objects.append(obj("Globo", tag="Globo", active=False, position=[6.5, 0, -18],
                       components=[{"type": "SphereCollider", "isTrigger": True, "radius": 1.5}]))
    objects.append(obj("Taxi", tag="taxi_amarelo", position=[22, 0, -15],
                       components=[{"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [2, 2, 4]}]))
    objects += [obj("PlacaHighWay", tag="PlacaHighWay", position=[x, 0, -50],
                    components=[{"type": "BoxCollider", "center": [0, 2.5, 0], "size": [3, 1, 0.2]}])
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
    ] + actor({"type": "TrajetoTrem", "path": "TrilhoTrem", "speed": 0.02, "somDoTremClip": "train"})))
    objects += [obj(s, tag=s, position=p,
                    components=[{"type": "BoxCollider", "isTrigger": True, "center": [0, 1.5, 0], "size": [6, 3, 6]}])
                for s, p in STATIONS]
    objects += [obj("barril", tag="barril", position=[x, 0, z], components=[
        {"type": "CapsuleCollider", "center": [0, 0.5, 0], "radius": 0.4, "height": 1.0},
        {"type": "AudioSource"},
        {"type": "Target", "health": 100, "audiosource": ".", "explosao": "./Explosao", "somExplosao": "explosion"},
    ], children=[obj("Explosao", position=[0, 0.5, 0],
                     components=[{"type": "ParticleSystem", "playOnAwake": False, "burstCount": 60}])])
        for (x, z) in ((-4, -66), (17, -84))]
    spots = [(x, z + HUMAN_SHIFT_NORTH.get(n, 0)) for (x, z) in HUMAN_SPOTS[:humans]]
    # One in three humans heads for a set waypoint rather than the first van.
    objects += [human(i + 1, x, z, (i % 3) == 2) for i, (x, z) in enumerate(spots)]
    if n == 14:
        objects += [{"template": "zumbi%d" % t, "name": "Zumbi%d" % (i + 1), "position": list(p)}
                    for i, (t, p) in enumerate(LEVEL14_ZOMBIES)]
    return {"objects": objects}


# ---------------------------------------------------------------------------------------
# Menu scenes.
def main_menu():
    router = {"type": "OndeEstou", "UIManagerGO": {"template": "UIManagerGO"},
              "GameManagerGO": {"template": "GameManagerGO"}, "cenario1": {"template": "cenario1"},
              "musicamenu": "menu_music", "musicasuspense": "level_music"}
    for n in range(1, 10):
        router["zumbi%d" % n] = {"template": "zumbi%d" % n}
    captions = ["PLAY", "LEVELS", "SHOP", "OPTIONS", "RATE", "QUIT"]
    menu_buttons = [button(name, [call("MainMenu", "MainMenu", method)], column(i), label=captions[i])
                    for i, (name, method) in enumerate(BUTTONS_MAIN)]
    menu_buttons.append(button("AdsButton", [call("VideoAds", "VideoAds", "AdsBtn")], (1, 0, -16, 16, 220, 60),
                               label="+100 GOLD"))
    # The credits screen: no code loads it by index, the menu reaches it through the
    # loading screen.
    menu_buttons.append(button("CreditsButton", [call("LoadScreen", "LoadScreenControl", "LoadScreenExample", 17)],
                               column(6), label="CREDITS"))
    return {"objects": [
        obj("Main Camera", tag="MainCamera", position=[0, 1.7, 0], components=[{"type": "Camera", "fieldOfView": 60}]),
        obj("OndeEstou", components=[{"type": "AudioSource", "loop": True}, router]),
        obj("VideoAds", components=[{"type": "AudioSource"},
                                    {"type": "VideoAds", "audioSource": ".", "audioClick": "click"}]),
        obj("Banner", components=[{"type": "AdScript"}]),
        obj("MainMenu", components=[{"type": "AudioSource"},
                                    {"type": "MainMenu", "helpPanel": "Canvas/HelpPanel", "audioSource": ".",
                                     "audioClick": "click", "loadingText": "Canvas/LoadingText"}]),
        obj("LoadScreen", components=[{"type": "LoadScreenControl", "loadingScreenObj": "Canvas/LoadingScreen",
                                       "slider": "Canvas/LoadingScreen/LoadingSlider"}]),
        canvas("Canvas", [text("Title", "ZEDTOWN", TITLE, 56), text("goldUI", "0", GOLD),
                          text("LoadingText", "", (0.5, 1, 0, -24, 400, 40))] + menu_buttons + [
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
            for n in range(1, 15)]
    return screen(obj("LevelManager", components=[
        {"type": "AudioSource"},
        {"type": "Level_Manager", "audioClick": "click", "botao": {"template": "LevelButton"}, "localBtn": "Canvas/Grid",
         "sliderBar": "Canvas/LoadingBarSlider", "LevelList": rows}]), [
        text("Title", "LEVELS", TITLE, 56), obj("Grid", components=layout((0.5, 0.5, 0, 0, 1000, 420))),
        obj("LoadingBarSlider", components=layout((0.5, 1, 0, -40, 600, 24)) +
            [{"type": "Slider", "minValue": 0, "maxValue": 1}]),
        button("BackButton", [call("LevelManager", "Level_Manager", "Back")], (0, 1, 16, -16, 200, 60), label="BACK"),
    ])


def shop():
    slots = ["870 SHOTGUN", "AK-47", "M4 CARBINE", "L96 SNIPER RIFLE"]
    ui = [text("Title", "SHOP", TITLE, 56), text("goldUI", "0", GOLD), text("txtMessage", "", (0.5, 1, 0, -110, 900, 40))]
    # Slot 1 is on display as the shop opens; the owned markers start hidden and the shop
    # shows those the store owns.
    for i, caption in enumerate(slots, start=1):
        label = text("Caption", caption, (0.5, 0, 0, 0, 600, 48), 36)
        if i > 1:
            label["components"][-1]["enabled"] = False
        ui.append(obj("Slot%d" % i, components=layout((0.5, 0.5, 0, -20, 600, 300)), children=[
            label,
            obj("Weapon", active=i == 1, components=[{"type": "SpriteRenderer", "sprite": "weapon%d" % i}]),
            obj("Owned", components=layout((1, 0, 0, 0, 96, 48)) +
                [{"type": "Image", "sprite": "owned", "enabled": False}])]))
    ui += [button("BuyButton", where=(0.5, 1, 0, -40, 240, 64), label="BUY"),
           button("BackButton", where=(0, 1, 16, -16, 200, 60), label="BACK"),
           button("btnPrevious", where=(0, 0.5, 40, 0, 96, 96), label="<"),
           button("btnNext", where=(1, 0.5, -40, 0, 96, 96), label=">"),
           button("VideoButton", [call("Shop", "ShopScript", "MostraVideoReward")], (1, 0, -16, 16, 220, 60),
                  label="+100 GOLD")]
    fields = {"type": "ShopScript", "audiosource": ".", "audioClick": "click",
              "stokshotgun870": "Canvas/Slot1/Owned", "stokak47": "Canvas/Slot2/Owned",
              "stokm4": "Canvas/Slot3/Owned", "stokl96": "Canvas/Slot4/Owned"}
    for i in range(1, 5):
        fields["txt%d" % i] = "Canvas/Slot%d/Caption" % i
        fields["arma%d" % i] = "Canvas/Slot%d/Weapon" % i
    return screen(obj("Shop", components=[{"type": "AudioSource"}, fields]), ui)


def credits_screen():
    return screen(obj("Victory", components=[{"type": "AudioSource"},
                                             {"type": "Victory_Controller", "audioClick": "click", "audiosource": "."}]),
                  [text("Title", "THE TOWN IS SAFE", TITLE, 56),
                   text("Credits", "Thanks for playing", (0.5, 0.5, 0, 0, 800, 60), 36),
                   button("BackButton", [call("Victory", "Victory_Controller", "btnBack")], (0, 1, 16, -16, 200, 60),
                          label="BACK")])


def options():
    return screen(obj("Options", components=[{"type": "AudioSource"},
                                             {"type": "Options", "audioSource": ".", "audioClick": "click"}]), [
        text("Title", "OPTIONS", TITLE, 56),
        button("SoundButton", [call("Options", "Options", "SoundONOFF")], (0.5, 0.5, 0, -100, 360, 60), label="SOUND"),
        button("BloodButton", [call("Options", "Options", "BloodONOFF")], (0.5, 0.5, 0, -20, 360, 60), label="BLOOD"),
        button("ResetButton", [call("Options", "Options", "ResetGame")], (0.5, 0.5, 0, 60, 360, 60),
               label="RESET PROGRESS"),
        button("BackButton", [call("Options", "Options", "Back")], (0, 1, 16, -16, 200, 60), label="BACK"),
        obj("ImageSoundOn", components=layout((0.5, 0.5, 230, -100, 60, 60)) + [{"type": "Image", "sprite": "sound_on"}]),
        obj("ImageSoundOff", components=layout((0.5, 0.5, 230, -100, 60, 60)) +
            [{"type": "Image", "sprite": "sound_off"}]),
        obj("ImageBloodOn", components=layout((0.5, 0.5, 230, -20, 60, 60)) + [{"type": "Image", "sprite": "blood_on"}]),
        obj("ImageBloodOff", components=layout((0.5, 0.5, 230, -20, 60, 60)) +
            [{"type": "Image", "sprite": "blood_off"}]),
    ])


def end_screen(cls, clip_field, clip, title, buttons):
    name = cls
    return screen(obj(name, components=[{"type": "AudioSource"}, {"type": cls, clip_field: clip}]),
                  [text("Title", title, TITLE, 56)] +
                  [button(b, [call(name, cls, m)], column(i, len(buttons)), label=caption)
                   for i, (b, m, caption) in enumerate(buttons)])


def scenes():
    s = {"MainMenu": main_menu()}
    for n in range(1, 15):
        s["Level%d" % n] = level_scene(n)
    s["LevelSelect"] = level_select()
    s["Shop"] = shop()
    s["Credits"] = credits_screen()
    s["Options"] = options()
    s["Win"] = end_screen("WinController", "musicaVitoria", "win_jingle", "YOU WIN", [
        ("ReplayButton", "JogarNovamente", "REPLAY"), ("NextButton", "ProximaFase", "NEXT LEVEL"),
        ("LevelsButton", "LevelsMenu", "LEVELS"), ("MenuButton", "MainMenu", "MENU")])
    s["Lose"] = end_screen("LoseController", "musicaPerdeu", "lose_jingle", "YOU LOSE", [
        ("ReplayButton", "JogarNovamente", "REPLAY"), ("LevelsButton", "LevelsMenu", "LEVELS"),
        ("MenuButton", "MainMenu", "MENU")])
    return s


# ---------------------------------------------------------------------------------------
def render(value):
    return json.dumps(value, indent=2, ensure_ascii=False) + "\n"


def files():
    out = {}
    for name, value in scenes().items():
        out["scenes/%s.json" % name] = render(value)
    for name, value in templates().items():
        out["templates/%s.json" % name] = render(value)
    for name, value in animators().items():
        out["animators/%s.json" % name] = render(value)
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", default=os.path.join(here, "..", "data"))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    stale = []
    for rel, content in sorted(files().items()):
        path = os.path.join(args.data, rel)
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
