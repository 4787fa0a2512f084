"""Building blocks for the scene and template files the generators write: objects, components,
widgets, primitive meshes and colliders, and the shared material and animator assets.

Everything here returns plain dicts in the engine's scene format ({"name", "id", "tag", "active",
"transform", "components", "children"}); json.dump turns them into data. Output is stable: the
same input always writes the same bytes.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
RESOURCES = os.path.join(ROOT, "data", "Resources")

# engine::PrimitiveShape
BOX, SPHERE, CAPSULE, CYLINDER, PLANE, QUAD = range(6)

# The lane the character steers in (LevelBoundry): not centred on 0.
LANE_LEFT, LANE_RIGHT = -4.5, 3.0
LANE_CENTER = (LANE_LEFT + LANE_RIGHT) / 2
LANE_WIDTH = LANE_RIGHT - LANE_LEFT


def write_json(path, data):
    """Writes data to a file under the repository, creating its folder."""
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def write_resource(name, data):
    """A template or asset under data/Resources: "Levels/Level_1" -> data/Resources/Levels/Level_1.json."""
    write_json(os.path.join("data", "Resources", name + ".json"), data)


def template(root):
    return {"root": root}


def r(v):
    """Rounded for stable, readable output."""
    if isinstance(v, (list, tuple)):
        return [r(x) for x in v]
    if isinstance(v, float):
        v = round(v, 4)
        return int(v) if v == int(v) else v
    return v


# --- objects and components ------------------------------------------------------------------

def comp(type_name, fields=None, id=None, enabled=True):
    c = {"type": type_name}
    if id:
        c["id"] = id
    if not enabled:
        c["enabled"] = False
    if fields:
        c["fields"] = fields
    return c


def obj(name, components=(), children=(), id=None, active=True, tag=None, layer=None,
        pos=None, rot=None, scale=None, transform=None):
    o = {"name": name}
    if id:
        o["id"] = id
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    t = dict(transform or {})
    if pos is not None:
        t["position"] = r(list(pos))
    if rot is not None:
        t["rotation"] = r(list(rot))
    if scale is not None:
        t["scale"] = r(list(scale))
    if t:
        o["transform"] = t
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def mesh(shape, material, id=None):
    return comp("MeshRenderer", {"shape": shape, "material": material}, id=id)


def shape(name, kind, material, pos=(0, 0, 0), scale=(1, 1, 1), rot=None, id=None, children=(), active=True):
    """A visible primitive on its own object."""
    return obj(name, [mesh(kind, material)], children, id=id, pos=pos, rot=rot, scale=scale, active=active)


def box_collider(size=(1, 1, 1), center=(0, 0, 0), trigger=True, id=None):
    return comp("BoxCollider", {"size": r(list(size)), "center": r(list(center)), "isTrigger": trigger}, id=id)


def sphere_collider(radius=0.5, center=(0, 0, 0), trigger=True):
    return comp("SphereCollider", {"radius": r(radius), "center": r(list(center)), "isTrigger": trigger})


def color(c):
    return r(list(c))


def coin(name, vfx_id, pos=None, active=True):
    """A coin: touched by the character or a creature it pays the income and shows a sparkle at
    its anchor. Laid on the track by the levels and dropped from the pool by the end wall."""
    return obj(name, [
        comp("CollectableCoinController", {"_vfxSpawnPosition": vfx_id}),
        comp("CollectableAnimator", {"isAnimated": True, "isRotating": True, "rotationAngle": [0, 1, 0],
                                     "rotationSpeed": 180}),
        sphere_collider(0.6, center=(0, 0.8, 0)),
    ], [
        shape("Model", CYLINDER, "Coin", pos=(0, 0.8, 0), rot=(90, 0, 0), scale=(0.75, 0.06, 0.75)),
        obj("VfxAnchor", id=vfx_id, pos=(0, 0.8, 0)),
    ], pos=pos, active=active)


# --- widgets ---------------------------------------------------------------------------------

def rect(x=0, y=0, w=100, h=100, anchor=(0.5, 0.5), stretch=False, pivot=None):
    if stretch:
        return comp("RectTransform", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})
    f = {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": r([x, y]), "sizeDelta": r([w, h])}
    if pivot:
        f["pivot"] = list(pivot)
    return comp("RectTransform", f)


def world_rect(w, h, at=(0, 0, 0)):
    """The rectangle of a canvas standing in the world at local position `at`: a stored rectangle
    places its object by its anchored position (x and y; z stays the transform's), so the two
    must agree."""
    return comp("RectTransform", {"anchoredPosition": r([at[0], at[1]]), "sizeDelta": r([w, h])})


def image(c, raycast=False, id=None, **extra):
    return comp("Image", dict({"color": color(c), "raycastTarget": raycast}, **extra), id=id)


def label(text="", size=60, c=(1, 1, 1, 1), id=None, alignment=4):
    return comp("Label", {"text": text, "fontSize": size, "color": color(c), "alignment": alignment,
                          "raycastTarget": False}, id=id)


def button(name, id, text_id, text, x, y, w, h, c, anchor=(0.5, 0.5), text_size=64, sprite=None):
    """A button with a caption; the button component carries `id`, the caption's label `text_id`."""
    look = {"sprite": sprite} if sprite else {}
    return obj(name, [rect(x, y, w, h, anchor=anchor), image(c, raycast=True, **look), comp("Button", id=id)],
               [obj(name + "Text", [rect(0, 0, w, h), label(text, text_size, id=text_id)])])


# --- shared look -----------------------------------------------------------------------------

MATERIALS = {
    # the track and its surroundings
    "LevelGrass": (0.33, 0.62, 0.3),
    "LevelTrack": (0.55, 0.55, 0.62),
    "LevelTrackEdge": (0.93, 0.93, 0.96),
    "LevelObstacle": (0.85, 0.3, 0.25),  # for the obstacles on the track
    "LevelTree": (0.2, 0.48, 0.24),
    "LevelTrunk": (0.45, 0.3, 0.18),
    "LevelStart": (0.35, 0.6, 0.95),
    "LevelEndZone": (0.42, 0.4, 0.55),
    "SpeedBelt": (0.2, 0.78, 0.95),
    "FinishLine": (0.98, 0.98, 0.98),
    "FinishPost": (0.95, 0.3, 0.35),
    "Podium": (0.98, 0.78, 0.2),
    "PodiumBase": (0.6, 0.6, 0.7),
    "HighScoreMarker": (0.98, 0.3, 0.6),
    "HighScorePole": (0.9, 0.9, 0.9),
    # the character
    "PlayerBody": (0.98, 0.62, 0.2),
    "PlayerFace": (0.12, 0.12, 0.16),
    "PlayerBelly": (1.0, 0.86, 0.6),
    # things on the track
    "Coin": (1.0, 0.82, 0.15),
    "WallBlock": (0.62, 0.36, 0.82),
    "WallBlockTop": (0.76, 0.52, 0.92),
    "Badge": (0.25, 0.85, 0.75),
    "BadgePiece": (0.18, 0.66, 0.6),
    "Bullet": (1.0, 0.95, 0.55),
    # gates, blockers and obstacles
    "GateRed": (0.9, 0.2, 0.2, 0.6),
    "GateGreen": (0.2, 0.85, 0.3, 0.6),
    "GateGray": (0.55, 0.55, 0.55, 0.6),
    "GateFrame": (0.95, 0.95, 0.98),
    "GateBlocker": (0.72, 0.5, 0.28),
    "GateBlockerBand": (0.45, 0.3, 0.16),
    "Barrier": (0.96, 0.96, 0.96),
    # enemies
    "EnemyBody": (0.52, 0.3, 0.72),
    "EnemyShooter": (0.2, 0.55, 0.62),
    "EnemyPatrol": (0.86, 0.42, 0.18),
    "EnemyHorn": (0.95, 0.92, 0.85),
    "EnemyEye": (1.0, 1.0, 0.9),
    "EnemyCannon": (0.22, 0.22, 0.26),
    "EnemyShot": (1.0, 0.25, 0.3),
    # capture orbs, locks, the belt and the section gates
    "OrbBase": (0.3, 0.34, 0.5),
    "LockCage": (0.62, 0.66, 0.72),
    "LockPad": (1.0, 0.78, 0.2),
    "ConveyorBelt": (0.2, 0.21, 0.26),
    "ConveyorRail": (0.98, 0.72, 0.2),
    "ConveyorRoller": (0.5, 0.52, 0.58),
    "SectionGate": (0.3, 0.5, 0.98),
    "SectionGateBanner": (0.98, 0.85, 0.25),
    "Socket": (0.16, 0.3, 0.62),
    "EffectorOn": (0.3, 0.92, 0.45, 0.8),
    "EffectorOff": (0.7, 0.4, 0.95, 0.8),
    "WindmillSail": (0.98, 0.98, 1.0),
    # the character's outfits per tier band and its weapons
    "PlayerCap": (0.2, 0.62, 0.35),
    "PlayerArmour": (0.3, 0.45, 0.85),
    "PlayerGold": (1.0, 0.8, 0.22),
    "PlayerCape": (0.85, 0.18, 0.25),
    "WeaponWood": (0.55, 0.36, 0.2),
    "WeaponStone": (0.55, 0.55, 0.58),
    "WeaponSteel": (0.78, 0.8, 0.86),
    "WeaponDark": (0.2, 0.22, 0.26),
    "WeaponGreen": (0.3, 0.45, 0.25),
    # the bullets of the weapons
    "ShotStone": (0.62, 0.58, 0.52),
    "ShotBlade": (0.85, 0.88, 0.95),
    "ShotArrow": (0.6, 0.4, 0.22),
    "ShotGun": (1.0, 0.85, 0.3),
    "ShotRocket": (0.35, 0.5, 0.3),
}

# One colour per creature tier band ("Tier1Monling" .. "Tier21Monling" walk through them).
MONLING_COLORS = [
    (0.55, 0.85, 0.35), (0.35, 0.7, 0.95), (0.95, 0.45, 0.55), (0.75, 0.5, 0.95),
    (0.98, 0.7, 0.25), (0.3, 0.85, 0.8), (0.95, 0.35, 0.25),
]


def write_materials():
    for name, rgb in MATERIALS.items():
        write_resource(name, {"type": "engine.Material", "fields": {
            "color": {"r": rgb[0], "g": rgb[1], "b": rgb[2], "a": rgb[3] if len(rgb) > 3 else 1}}})
    # Loaded by name by the gates' views.
    write_resource("GateColorMaterialsSO", {"type": "GateColorMaterialsSO", "fields": {
        "_redMaterial": "GateRed", "_greenMaterial": "GateGreen", "_grayMaterial": "GateGray"}})
    for i, rgb in enumerate(MONLING_COLORS):
        write_resource("Monling%d" % (i + 1), {"type": "engine.Material", "fields": {
            "color": {"r": rgb[0], "g": rgb[1], "b": rgb[2], "a": 1}}})


# --- the character's weapons -------------------------------------------------------------------

# One weapon per experience tier (the table key is tier - 1): its type, the pool tag of its bullet,
# the bone it hangs from ("RightHand", "LeftHand" or "Root" of the tier band's model), the bullet
# spawn point in the character's space, and its look as primitive parts (shape, material, pos,
# scale, rot) around the grip, pointing along +z.
WEAPONS = [
    ("Rock", "RockBullet", "RightHand", (0.5, 0.95, 0.9), [
        (SPHERE, "WeaponStone", (0, 0.05, 0.12), (0.3, 0.26, 0.28), None)]),
    ("Axe", "BladeBullet", "RightHand", (0.5, 0.95, 1.1), [
        (CYLINDER, "WeaponWood", (0, 0, 0.3), (0.07, 0.35, 0.07), (90, 0, 0)),
        (BOX, "WeaponSteel", (0, 0.14, 0.58), (0.05, 0.3, 0.22), None)]),
    ("Spear", "BladeBullet", "RightHand", (0.5, 0.95, 1.5), [
        (CYLINDER, "WeaponWood", (0, 0, 0.45), (0.06, 0.6, 0.06), (90, 0, 0)),
        (CAPSULE, "WeaponSteel", (0, 0, 1.1), (0.1, 0.12, 0.1), (90, 0, 0))]),
    ("Bow", "ArrowBullet", "LeftHand", (-0.5, 0.95, 1.0), [
        (BOX, "WeaponWood", (0, 0, 0.1), (0.08, 0.9, 0.08), None),
        (BOX, "WeaponWood", (0, 0.52, 0.0), (0.07, 0.3, 0.07), (30, 0, 0)),
        (BOX, "WeaponWood", (0, -0.52, 0.0), (0.07, 0.3, 0.07), (-30, 0, 0)),
        (BOX, "FinishLine", (0, 0, -0.12), (0.02, 1.2, 0.02), None)]),
    ("Crossbow", "ArrowBullet", "RightHand", (0.5, 0.95, 1.1), [
        (BOX, "WeaponWood", (0, 0, 0.25), (0.12, 0.12, 0.7), None),
        (BOX, "WeaponSteel", (0, 0.02, 0.5), (0.8, 0.06, 0.08), None)]),
    ("Pistol", "GunBullet", "RightHand", (0.5, 1.0, 0.9), [
        (BOX, "WeaponDark", (0, 0.08, 0.15), (0.12, 0.14, 0.4), None),
        (BOX, "WeaponDark", (0, -0.06, 0.0), (0.1, 0.2, 0.1), (-15, 0, 0))]),
    ("Rifle", "GunBullet", "RightHand", (0.5, 1.0, 1.3), [
        (BOX, "WeaponDark", (0, 0.06, 0.35), (0.1, 0.12, 0.95), None),
        (BOX, "WeaponWood", (0, 0, -0.2), (0.1, 0.18, 0.3), None)]),
    ("RifleFullAuto", "GunBullet", "RightHand", (0.5, 1.0, 1.3), [
        (BOX, "WeaponDark", (0, 0.06, 0.35), (0.12, 0.14, 0.95), None),
        (BOX, "WeaponSteel", (0, -0.14, 0.3), (0.08, 0.25, 0.12), None),
        (BOX, "WeaponDark", (0, 0, -0.2), (0.1, 0.18, 0.3), None)]),
    ("Bazooka", "RocketBullet", "Root", (0.45, 1.45, 1.3), [
        (CYLINDER, "WeaponGreen", (0, 0, 0.2), (0.26, 0.65, 0.26), (90, 0, 0)),
        (CYLINDER, "WeaponDark", (0, 0, 0.85), (0.32, 0.06, 0.32), (90, 0, 0))]),
    ("Minigun", "GunBullet", "Root", (0.45, 0.95, 1.5), [
        (CYLINDER, "WeaponDark", (0, 0, 0.0), (0.34, 0.2, 0.34), (90, 0, 0)),
        *[(CYLINDER, "WeaponSteel", (round(0.09 * dx, 3), round(0.09 * dy, 3), 0.55), (0.07, 0.45, 0.07), (90, 0, 0))
          for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))]]),
]

# The looks of the weapons' bullets: pool tag -> (shape, material, scale, rot). Each is a pooled
# forward bullet whose trail takes the tier's colour.
BULLETS = {
    "RockBullet": (SPHERE, "ShotStone", (0.34, 0.3, 0.32), None),
    "BladeBullet": (BOX, "ShotBlade", (0.5, 0.06, 0.24), (0, 0, 20)),
    "ArrowBullet": (BOX, "ShotArrow", (0.07, 0.07, 0.8), None),
    "GunBullet": (CAPSULE, "ShotGun", (0.14, 0.2, 0.14), (90, 0, 0)),
    "RocketBullet": (CYLINDER, "ShotRocket", (0.28, 0.35, 0.28), (90, 0, 0)),
}


def monling_material(tier):
    return "Monling%d" % ((tier - 1) % len(MONLING_COLORS) + 1)


def write_animators():
    """The character's and the creatures' animator controllers.

    The character attacks in a loop: its attack clip calls FireAttackEvent on the model's
    PlayerAnimationEventController once a cycle; "AttackSpeedMultiplier" speeds the clip up and
    "IsAttacking" (on until something turns it off) gates it. The creatures idle or run and play
    one attack on the trigger "Attack", whose clip fires a shot and then ends the cycle.
    """
    bool_p = lambda name, default=False: {"name": name, "type": 2, "defaultBool": default}
    float_p = lambda name, default=0.0: {"name": name, "type": 0, "defaultFloat": default}
    trigger_p = lambda name: {"name": name, "type": 3}
    loop = lambda name, length, events=(): {"name": name, "length": length, "loop": True, "events": list(events)}
    IF, IFNOT = 0, 1

    # The character's view sets "IsAttacking" while the character runs, "AttackSpeedMultiplier"
    # from the attack-speed feature, "MovementSpeed" by movement type and "LevelIndex" with the
    # trigger "LevelChange" on each tier change. Every tier band's model runs its own copy.
    write_resource("PlayerAnimator", {"type": "engine.AnimatorController", "fields": {
        "name": "PlayerAnimator",
        "parameters": [bool_p("IsAttacking"), float_p("AttackSpeedMultiplier", 1.0),
                       float_p("MovementSpeed", 0.0), {"name": "LevelIndex", "type": 1}, trigger_p("LevelChange")],
        "states": [
            {"name": "Idle", "clip": loop("Idle", 1.0)},
            {"name": "Attack", "speedParameter": "AttackSpeedMultiplier",
             "clip": loop("Attack", 0.5, [{"time": 0.25, "functionName": "FireAttackEvent"}])},
        ],
        "defaultState": "Idle",
        "transitions": [
            {"from": "Idle", "to": "Attack", "conditions": [{"mode": IF, "parameter": "IsAttacking"}]},
            {"from": "Attack", "to": "Idle", "conditions": [{"mode": IFNOT, "parameter": "IsAttacking"}]},
        ]}})

    # The enemies: a strike on "Attack" (its clip calls OnHit half-way), a shot on "Shoot" (its
    # clip calls OnShoot), a flinch on "TakeHit" that never cuts a strike or a shot short, and a
    # run cycle while "Run" is on (the patrol).
    once = lambda name, length, events=(): {"name": name, "length": length, "loop": False, "events": list(events)}
    back = lambda state: [{"from": state, "to": "Run", "hasExitTime": True, "exitTime": 1,
                           "conditions": [{"mode": IF, "parameter": "Run"}]},
                          {"from": state, "to": "Idle", "hasExitTime": True, "exitTime": 1,
                           "conditions": [{"mode": IFNOT, "parameter": "Run"}]}]
    write_resource("EnemyAnimator", {"type": "engine.AnimatorController", "fields": {
        "name": "EnemyAnimator",
        "parameters": [bool_p("Run"), trigger_p("Attack"), trigger_p("Shoot"), trigger_p("TakeHit")],
        "states": [
            {"name": "Idle", "clip": loop("Idle", 1.0)},
            {"name": "Run", "clip": loop("Run", 0.6)},
            {"name": "Attack", "clip": once("Attack", 0.5, [{"time": 0.25, "functionName": "OnHit"}])},
            {"name": "Shoot", "clip": once("Shoot", 0.4, [{"time": 0.15, "functionName": "OnShoot"}])},
            {"name": "TakeHit", "clip": once("TakeHit", 0.25)},
        ],
        "defaultState": "Idle",
        "transitions": [
            {"fromAnyState": True, "to": "Attack", "canTransitionToSelf": False,
             "conditions": [{"mode": IF, "parameter": "Attack"}]},
            {"from": "Idle", "to": "Shoot", "conditions": [{"mode": IF, "parameter": "Shoot"}]},
            {"from": "Run", "to": "Shoot", "conditions": [{"mode": IF, "parameter": "Shoot"}]},
            {"from": "TakeHit", "to": "Shoot", "conditions": [{"mode": IF, "parameter": "Shoot"}]},
            {"from": "Idle", "to": "TakeHit", "conditions": [{"mode": IF, "parameter": "TakeHit"}]},
            {"from": "Run", "to": "TakeHit", "conditions": [{"mode": IF, "parameter": "TakeHit"}]},
            {"from": "Idle", "to": "Run", "conditions": [{"mode": IF, "parameter": "Run"}]},
            {"from": "Run", "to": "Idle", "conditions": [{"mode": IFNOT, "parameter": "Run"}]},
            *back("Attack"), *back("Shoot"), *back("TakeHit"),
        ]}})

    write_resource("MonlingAnimator", {"type": "engine.AnimatorController", "fields": {
        "name": "MonlingAnimator",
        "parameters": [bool_p("IsRunning"), float_p("AttackSpeed", 1.0), trigger_p("Attack")],
        "states": [
            {"name": "Idle", "clip": loop("Idle", 1.0)},
            {"name": "Run", "clip": loop("Run", 0.6)},
            {"name": "Attack", "speedParameter": "AttackSpeed",
             "clip": {"name": "Attack", "length": 0.6, "loop": False, "events": [
                 {"time": 0.3, "functionName": "FireProjectile"},
                 {"time": 0.6, "functionName": "CompleteAnimationCycle"}]}},
        ],
        "defaultState": "Idle",
        "transitions": [
            {"fromAnyState": True, "to": "Attack", "canTransitionToSelf": False,
             "conditions": [{"mode": IF, "parameter": "Attack"}]},
            {"from": "Idle", "to": "Run", "conditions": [{"mode": IF, "parameter": "IsRunning"}]},
            {"from": "Run", "to": "Idle", "conditions": [{"mode": IFNOT, "parameter": "IsRunning"}]},
            {"from": "Attack", "to": "Run", "hasExitTime": True, "exitTime": 1,
             "conditions": [{"mode": IF, "parameter": "IsRunning"}]},
            {"from": "Attack", "to": "Idle", "hasExitTime": True, "exitTime": 1,
             "conditions": [{"mode": IFNOT, "parameter": "IsRunning"}]},
        ]}})
