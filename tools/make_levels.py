#!/usr/bin/env python3
"""Writes the level templates data/Resources/Levels/Level_1.json .. Level_N.json and the material
and animator assets they use.

A level is one template: its root carries a LevelBehaviour, and below it stand the track and its
scenery, the character with its creature queue and its cameras, the pick-ups and targets along
the track, the end zone (end-game trigger, end wall, finish line, best-distance marker, podium)
and the main-menu and end-of-run screens. The character and everything that frames one run live
in the level because they start afresh with every level: the character never comes back to life
after its run ends, the camera switch never returns to the menu camera, and the end-of-run screen
saves the best distance when it goes with its level and reloads it at its first frame.

Each level is laid out by `layout(n)`; a piece on the track is one call (`coin_row`,
`speed_zone`, `badge`, ...). New kinds of track pieces (gates, enemies, capture orbs) get a
function of their own, `gate(level, z, ...)` and so on, that adds their objects through
`Level.add` (ids from `Level.id`); `layout` calls it where the piece should stand, and pooled
objects they spawn go into POOLS in tools/make_boot_scene.py. The character's view components go
on the object that `character` builds.

Run it again after an edit; the output is stable.
"""
import math
import os

from scene_data import (BOX, CAPSULE, CYLINDER, LANE_CENTER, LANE_LEFT, LANE_RIGHT, LANE_WIDTH, PLANE, SPHERE, WEAPONS,
                        box_collider, button, coin, comp, image, label, mesh, obj, r, rect, shape, template,
                        world_rect, write_animators, write_materials, write_resource)

LEVEL_COUNT = 6

# Where the end zone stands on every level (world z). The best-distance marker sits at x -5.1,
# y 3.71, left of the lane; a new player's best is 230, inside the wall.
END_GAME_Z = 190.0
WALL_Z = 205.0
WALL_ROW_GAP = 8.0
COLUMNS = [LANE_LEFT + LANE_WIDTH * (i + 0.5) / 3 for i in range(3)]  # block centres across the lane
BLOCK_SIZE = (LANE_WIDTH / 3 - 0.1, 2.2, 1.2)

# Labels in the world (block health, the badge bar) draw under every screen.
WORLD_LABELS = {"renderMode": 1, "sortingOrder": -20}

# Colours of the screens.
GOLD = (1.0, 0.82, 0.2, 1)
GREEN = (0.2, 0.74, 0.32, 1)
CARD = (0.16, 0.14, 0.28, 0.92)
DARK = (0.04, 0.03, 0.1, 0.6)


class Level:
    """One level's objects, with ids unique within its file."""

    def __init__(self, number):
        self.number = number
        self.objects = []
        self._ids = {}

    def id(self, stem):
        n = self._ids.get(stem, 0)
        self._ids[stem] = n + 1
        return "%s%d" % (stem, n)

    def add(self, *objects):
        self.objects.extend(objects)

    def root(self):
        return obj("Level_%d" % self.number, [comp("LevelBehaviour")], self.objects)


# --- the character -----------------------------------------------------------------------------

# Movement type -> the animator's "MovementSpeed".
MOVEMENT_SPEEDS = {"Idle": 0, "Walk": 1, "Jog": 1.5, "Run": 2, "Sprint": 3}


def band_model(level, band):
    """One tier band's model: a head and outfit over the shared body, hands the weapons hang
    from, its own animator (whose attack clip fires the shots) and an aim rig that turns the upper
    body toward the aim point while the character attacks."""
    p = "band%d" % band
    torso = p + "Torso"
    head = [
        shape("Head", SPHERE, "PlayerBody", pos=(0, 0.65, 0), scale=(0.8, 0.75, 0.75)),
        shape("EyeL", SPHERE, "PlayerFace", pos=(-0.17, 0.75, 0.32), scale=(0.13, 0.17, 0.1)),
        shape("EyeR", SPHERE, "PlayerFace", pos=(0.17, 0.75, 0.32), scale=(0.13, 0.17, 0.1)),
        shape("EarL", CAPSULE, "PlayerBody", pos=(-0.3, 1.05, 0), rot=(0, 0, 25), scale=(0.16, 0.2, 0.12)),
        shape("EarR", CAPSULE, "PlayerBody", pos=(0.3, 1.05, 0), rot=(0, 0, -25), scale=(0.16, 0.2, 0.12)),
        shape("Belly", SPHERE, "PlayerBelly", pos=(0, -0.2, 0.2), scale=(0.62, 0.75, 0.45)),
    ]
    if band == 1:  # the ranger: cap, backpack and shoulder pads
        outfit = [
            shape("Cap", SPHERE, "PlayerCap", pos=(0, 0.95, 0), scale=(0.84, 0.34, 0.82)),
            shape("Visor", BOX, "PlayerCap", pos=(0, 0.88, 0.38), scale=(0.55, 0.06, 0.3)),
            shape("Backpack", BOX, "PlayerCap", pos=(0, -0.1, -0.42), scale=(0.6, 0.65, 0.3)),
            shape("PadL", SPHERE, "PlayerArmour", pos=(-0.44, 0.08, 0), scale=(0.32, 0.26, 0.36)),
            shape("PadR", SPHERE, "PlayerArmour", pos=(0.44, 0.08, 0), scale=(0.32, 0.26, 0.36)),
        ]
    elif band == 2:  # the champion: crown, cape and golden armour
        outfit = [
            shape("Crown", CYLINDER, "PlayerGold", pos=(0, 1.05, 0), scale=(0.55, 0.12, 0.55)),
            *[shape("Spike%d" % i, BOX, "PlayerGold", pos=(r(0.22 * math.cos(a)), 1.22, r(0.22 * math.sin(a))),
                    rot=(0, r(-math.degrees(a)), 0), scale=(0.08, 0.18, 0.08))
              for i, a in ((i, 2 * math.pi * i / 5) for i in range(5))],
            shape("Cape", BOX, "PlayerCape", pos=(0, -0.25, -0.42), rot=(-8, 0, 0), scale=(0.95, 1.15, 0.08)),
            shape("Chest", BOX, "PlayerGold", pos=(0, -0.12, 0.33), scale=(0.5, 0.42, 0.12)),
            shape("PadL", SPHERE, "PlayerGold", pos=(-0.46, 0.08, 0), scale=(0.4, 0.3, 0.42)),
            shape("PadR", SPHERE, "PlayerGold", pos=(0.46, 0.08, 0), scale=(0.4, 0.3, 0.42)),
        ]
    else:
        outfit = []
    hands = [
        obj("RightHand", [], [shape("Paw", SPHERE, "PlayerBody", scale=(0.2, 0.2, 0.2))], id=p + "Right",
            pos=(0.5, 0.05, 0.25)),
        obj("LeftHand", [], [shape("Paw", SPHERE, "PlayerBody", scale=(0.2, 0.2, 0.2))], id=p + "Left",
            pos=(-0.5, 0.05, 0.25)),
    ]
    return obj("Band%d" % band, [
        comp("Animator", {"controller": "PlayerAnimator"}, id=p + "Animator"),
        comp("PlayerAnimationEventController"),
        comp("AimConstraint", {"weight": 0, "target": "aimTarget", "constrainedObject": torso}, id=p + "Aim"),
    ], [
        obj("Torso", [], [*head, *outfit, *hands], id=torso, pos=(0, 0.9, 0)),
        obj("Root", id=p + "Root"),
    ], id=p, active=band == 0)


def weapon_object(k, parts):
    return obj(WEAPONS[k][0], [], [shape("Part%d" % i, kind, material, pos=pos, scale=scale, rot=rot)
                                   for i, (kind, material, pos, scale, rot) in enumerate(parts)],
               id="weapon%d" % k, active=False)


def weapon_entry(k):
    """The table entry of tier k + 1: aimed forward while attacking, lowered otherwise. Weapons on
    the model's root sit at the shoulder or the hip."""
    name, bullet, root, spawn, _ = WEAPONS[k]
    if root == "Root":
        attack = (0.45, 1.45, 0.05) if name == "Bazooka" else (0.45, 0.95, 0.3)
        idle = (attack[0], attack[1] - 0.25, -0.1)
    else:
        attack, idle = (0, 0, 0.1), (0, -0.12, 0)
    return {"weaponType": name, "bulletTag": bullet, "weaponTransform": "weapon%d" % k,
            "bulletSpawnPosition": list(spawn), "rootType": root,
            "weaponAttachmentOffset": list(attack), "weaponAttachmentEulerAngles": [0, 0, 0],
            "weaponAttachmentOffsetIdle": r(list(idle)), "weaponAttachmentEulerAnglesIdle": [55, 0, 0],
            "spineRigWeight": 0.6}


def player_view():
    return comp("PlayerView", {
        "_playerAnimation": {
            "_weaponBagTransform": "weaponBag", "_bulletSpawnTransform": "bulletSpawn",
            "_movementSpeedName": "MovementSpeed",
            "_movementSpeedPairs": {"m_keys": list(MOVEMENT_SPEEDS), "m_values": list(MOVEMENT_SPEEDS.values())},
            "_attackSpeedMultiplierName": "AttackSpeedMultiplier", "_levelChangeTriggerName": "LevelChange",
            "_levelIndexName": "LevelIndex", "_isAttackingName": "IsAttacking",
            "_levelWeaponPairs": {"m_keys": list(range(len(WEAPONS))),
                                  "m_values": [weapon_entry(k) for k in range(len(WEAPONS))]},
            "_levelModelPairs": {"m_keys": [0, 1, 2], "m_values": [
                {"model": "band%d" % b, "rightHand": "band%dRight" % b, "leftHand": "band%dLeft" % b,
                 "root": "band%dRoot" % b, "multiAimConstraint": "band%dAim" % b, "animator": "band%dAnimator" % b}
                for b in range(3)]},
        },
        "_playerController": "playerController", "_skinnedMeshRenderer": "playerBodyRenderer",
        "_damagedColor": [1, 0.15, 0.15, 1], "_takeHitVFX": "playerHitNumbers",
        "_yeartext": "yearText", "_yearUI": "yearUI"})


def character(level, base_speed):
    """The runner at the start line: controller and view, a model per tier band over a shared
    body, a weapon per tier, the shot point, the experience label, the creature queue and the
    three cameras that follow it."""
    cams = [
        # In the menu the camera stands behind, low, where the character turns to look at it.
        obj("MenuCamera", [comp("Camera", {"fieldOfView": 50, "backgroundColor": [0.55, 0.8, 0.97, 1]})],
            id="menuCamera", tag="MainCamera", pos=(-0.8, 3.8, -7.5), rot=(18, 6, 0)),
        obj("RunningCamera", [comp("Camera", {"fieldOfView": 60, "backgroundColor": [0.55, 0.8, 0.97, 1]})],
            id="runningCamera", tag="MainCamera", active=False, pos=(0, 7.5, -8.5), rot=(27, 0, 0)),
        obj("EndGameCamera", [comp("Camera", {"fieldOfView": 60, "backgroundColor": [0.55, 0.8, 0.97, 1]})],
            id="endGameCamera", tag="MainCamera", active=False, pos=(0, 10.5, -10.5), rot=(34, 0, 0)),
    ]
    # Turned to the menu camera until the run starts, when the controller turns it forward. The
    # body is the one mesh the view tints while the character is hurt; the bands dress it.
    model = obj("Model", [], [
        obj("Body", [mesh(CAPSULE, "PlayerBody", id="playerBodyRenderer")], pos=(0, 0.72, 0),
            scale=(0.85, 0.55, 0.75)),
        *[band_model(level, b) for b in range(3)],
    ], id="model", rot=(0, 190, 0))
    queue = obj("MonlingQueue", [comp("MonlingQueueController", {
        "_parentTransform": "monlingQueue", "_monlingCountToShow": 3}, id="monlingQueueController")],
        id="monlingQueue", pos=(0, 0, -1.5))
    # Above the character; the view keeps it over the character's x while it is dragged.
    year_at = (0, 2.6, 0)
    year = obj("YearLabel", [comp("Canvas", WORLD_LABELS), world_rect(1.1, 0.36, year_at)], [
        obj("Back", [rect(0, 0, 1.0, 0.36), image((0.1, 0.08, 0.2, 0.7))]),
        obj("Icon", [rect(-0.34, 0, 0.2, 0.2), image((0.45, 0.9, 0.4, 1), sprite="yearsIcon")]),
        obj("Text", [rect(0.1, 0, 0.7, 0.36), label("", 0.26, id="yearText")]),
    ], id="yearUI", pos=year_at)
    return obj("Player", [
        comp("PlayerController", {
            "_swerveBehaviour": {"_swerveSpeed": 0.4, "_maxSwerveAmount": 0.5},
            "_playerConfiguration": {"_modelTransform": "model", "_playerTransform": "player",
                                     "_bulletSpawnTransform": "bulletSpawn", "_baseSpeed": base_speed},
            "_monlingQueue": "monlingQueueController",
            "_defaultBulletTag": "PlayerBullet"}, id="playerController"),
        player_view(),
        box_collider(size=(0.8, 1.8, 0.8), center=(0, 0.9, 0)),
    ], [
        model,
        obj("WeaponBag", [], [weapon_object(k, WEAPONS[k][4]) for k in range(len(WEAPONS))], id="weaponBag",
            pos=(0, 1.0, -0.6)),
        obj("BulletSpawn", id="bulletSpawn", pos=WEAPONS[0][3]),
        obj("AimTarget", id="aimTarget", pos=(0, 1.1, 25)),
        year,
        queue,
        obj("Cameras", [comp("CameraController", {"mainMenuCamera": "menuCamera", "runningCamera": "runningCamera",
                                                  "endGameCamera": "endGameCamera"})], cams),
    ], id="player", tag="Player", pos=(LANE_CENTER, 0, 0))


# --- the track ---------------------------------------------------------------------------------

def track(level, length):
    """Ground, the lane with its edges, a start pad and trees along both sides."""
    start, end = -30.0, length
    mid, span = (start + end) / 2, end - start
    level.add(
        shape("Grass", PLANE, "LevelGrass", pos=(LANE_CENTER, -0.05, mid), scale=(8, 1, span / 10 + 4)),
        shape("Track", BOX, "LevelTrack", pos=(LANE_CENTER, -0.1, mid), scale=(LANE_WIDTH, 0.2, span)),
        shape("EdgeLeft", BOX, "LevelTrackEdge", pos=(LANE_LEFT - 0.15, 0.05, mid), scale=(0.3, 0.3, span)),
        shape("EdgeRight", BOX, "LevelTrackEdge", pos=(LANE_RIGHT + 0.15, 0.05, mid), scale=(0.3, 0.3, span)),
        shape("StartPad", BOX, "LevelStart", pos=(LANE_CENTER, 0.01, 0), scale=(LANE_WIDTH, 0.02, 3)),
    )
    for i, z in enumerate(range(-20, int(end), 16)):
        # The left ones stand beyond the conveyor belt.
        for side, x in (("L", LANE_LEFT - 6 - (i % 3)), ("R", LANE_RIGHT + 3 + (i * 2 % 3))):
            level.add(obj("Tree%s%d" % (side, i), [], [
                shape("Trunk", CYLINDER, "LevelTrunk", pos=(0, 0.8, 0), scale=(0.4, 0.8, 0.4)),
                shape("Crown", SPHERE, "LevelTree", pos=(0, 2.3, 0), scale=(2.0, 2.0, 2.0)),
            ], pos=(x, 0, z + (i * 7) % 5)))


def coin_row(level, z, x, count, spacing=2.5):
    """Coins one behind the other along the run."""
    for i in range(count):
        level.add(coin(level.id("Coin"), level.id("coinVfx"), (x, 0, z + i * spacing)))


def coin_arc(level, z, count, spacing=2.5):
    """Coins sweeping from one edge of the lane to the other."""
    for i in range(count):
        t = i / max(count - 1, 1)
        x = LANE_LEFT + 1.0 + t * (LANE_WIDTH - 2.0)
        level.add(coin(level.id("Coin"), level.id("coinVfx"), (r(x), 0, z + i * spacing)))


def speed_zone(level, z, length=14, speed_to_add=4):
    """A conveyor stretch across the lane: faster while the character is on it."""
    belt = level.id("belt")
    level.add(obj(level.id("SpeedZone"), [
        comp("SpeedEffectorController", {"_speedToAdd": speed_to_add, "_conveyorBeltSpeed": 0.9,
                                         "_conveyorBeltMeshRenderer": belt}),
        box_collider(size=(LANE_WIDTH, 2, length), center=(0, 1, 0)),
    ], [
        obj("Belt", [comp("MeshRenderer", {"shape": BOX, "material": "SpeedBelt"}, id=belt)],
            pos=(0, 0.02, 0), scale=(LANE_WIDTH, 0.04, length)),
        *[shape("Arrow%d" % i, BOX, "LevelTrackEdge", pos=(0, 0.05, -length / 2 + 2 + i * 3), rot=(0, 45, 0),
                scale=(0.9, 0.02, 0.9)) for i in range(int(length // 3))],
    ], pos=(LANE_CENTER, 0, z + length / 2)))


def badge(level, x, z, rings=3):
    """A badge target: nested balls of breakable pieces, shot for experience. The front badge
    hides the smaller ones inside it until it breaks."""
    me = level.id("badge")
    parents, children = [], []
    for ring in range(rings):
        pid = level.id("badgeRing")
        parents.append(pid)
        size = 1.8 - ring * 0.35
        pieces = [obj("Piece%d" % k, [mesh_of(BOX, "BadgePiece"),
                                      comp("Rigidbody", {"isKinematic": True, "useGravity": True, "mass": 0.2})],
                      pos=(r(0.38 * math.cos(a)), r(0.38 * math.sin(a)), -0.3), scale=(0.22, 0.22, 0.5))
                  for k, a in ((k, 2 * math.pi * k / 8) for k in range(8))]
        # The ball is the intact badge; it hides as soon as the badge is hurt.
        children.append(obj("Ring%d" % ring, [mesh_of(SPHERE, "Badge")], pieces, id=pid,
                            pos=(0, 0, 0.08 * ring), scale=(size, size, size * 0.35)))
    fill = level.id("badgeFill")
    canvas = level.id("badgeCanvas")
    level.add(obj(level.id("Badge"), [
        comp("VimbleBadgePrototype", {
            "_audioData": "AudiosSO", "_explosionTransform": me + "Explosion", "_badgeStats": "BadgeStatsSO",
            "_badgeParents": parents, "_fillerImage": fill, "_canvasObject": canvas, "_takeHitVFX": "hitNumbers",
            "_damageTextSpawnPos": me + "Numbers", "_startinghealVelocity": 2, "_healingVelocityIncreasePerLevel": 1,
            "_fasterHealingVelocityMultiplier": 3, "_durationOfPieces": 0.6, "_explosionForceAmount": 6,
            "_returnPiecesSpeed": 2, "_breakingPointFactor": 0.6}),
        box_collider(size=(2.0, 2.0, 0.8)),
    ], [
        *children,
        obj("Explosion", id=me + "Explosion", pos=(0, 0, -0.6)),
        obj("Numbers", id=me + "Numbers", pos=(0, 1.4, -0.4)),
        obj("Canvas", [comp("Canvas", WORLD_LABELS), world_rect(2.2, 0.25, (0, 1.3, -0.3))], [
            obj("Back", [rect(0, 0, 2.2, 0.25), image((0.1, 0.1, 0.15, 0.8))]),
            obj("Fill", [rect(0, 0, 2.2, 0.25), image((0.95, 0.35, 0.35, 1), id=fill, type=1, fillMethod=0,
                                                      fillAmount=0)]),
        ], id=canvas, pos=(0, 1.3, -0.3)),
    ], tag="Targetable", pos=(x, 1.4, z)))


def mesh_of(kind, material):
    return comp("MeshRenderer", {"shape": kind, "material": material})


def world_label(name, text_id=None, text="", size=0.6, pos=(0, 0, 0), w=2.0, h=0.8, back=None, c=(1, 1, 1, 1)):
    """A label standing in the world, under every screen, like the wall's block labels; with a
    plate behind it when `back` is a colour."""
    children = [obj("Back", [rect(0, 0, w, h), image(back)])] if back else []
    children.append(obj("Text", [rect(0, 0, w, h), label(text, size, c, id=text_id)]))
    return obj(name, [comp("Canvas", WORLD_LABELS), world_rect(w, h, pos)], children, pos=pos)


# --- gates ---------------------------------------------------------------------------------------

GATE_WIDTH = LANE_WIDTH / 2 - 0.35
GATE_CAPTIONS = {"Year": "YEARS", "Coin": "COINS", "TongueRange": "RANGE", "TongueRate": "FIRE RATE"}


def gate_spec(effect, coef, change="Power", rate=0, max_coef=60):
    """What a gate does when passed (`effect`, by its coefficient `coef`) and how a shot changes
    the coefficient: by the shot's power ("Power") or by `rate` ("ChangeRate")."""
    return {"effect": effect, "coef": coef, "change": change, "rate": rate, "max": max_coef}


def gate_object(level, lx, spec, width=GATE_WIDTH, blocker=None, moving=None):
    """A gate across part of the lane: its trigger, the translucent panel the view colours, a
    frame, and world labels for what it changes, its coefficient and (for a change-rate gate)
    the amount each shot adds. Returns (gate object, gate id, view id)."""
    gid, vid = level.id("gate"), level.id("gateView")
    panel, coef, expl, vfx = level.id("gatePanel"), level.id("gateCoef"), level.id("gateExplosion"), level.id("gateVfx")
    data = {"maxEffectCoef": spec["max"], "effectCoef": spec["coef"], "changeRate": spec["rate"],
            "gateChangeType": spec["change"], "gateEffectType": spec["effect"]}
    if blocker:
        data["gateBlockerController"] = blocker
    view = {"_effectCoefText": coef, "_gateColorMeshRenderer": panel, "_takeHitVFX": "gateNumbers",
            "_vfxSpawnPos": vfx}
    labels = [obj("Caption", [rect(0, 0.75, width, 0.5), label(GATE_CAPTIONS[spec["effect"]], 0.42)]),
              obj("Coef", [rect(0, 0.05, width, 0.9), label("", 0.95, id=coef)])]
    if spec["change"] == "ChangeRate":
        rate_text, rate_image = level.id("gateRate"), level.id("gateRateImage")
        view.update({"_changeRateText": rate_text, "changeRateImage": rate_image, "redColor": [0.9, 0.15, 0.2, 0.9]})
        labels.append(obj("Rate", [rect(0, -0.75, 1.3, 0.45), image((0.15, 0.6, 0.3, 0.9), id=rate_image)], [
            obj("Text", [rect(0, 0, 1.3, 0.45), label("", 0.34, id=rate_text)])]))
    components = [
        comp("GateController", {"_audioData": "AudiosSO", "_explosionTransform": expl, "_gateData": data}, id=gid),
        comp("GateWithChangeRateView" if spec["change"] == "ChangeRate" else "GateView", view, id=vid),
        box_collider(size=(width, 3.2, 0.6), center=(0, 1.6, 0)),
    ]
    if moving is not None:
        components.append(comp("MovingGateAnimation", {"_isMovingToRight": moving}))
    half = width / 2
    gate = obj("Gate", components, [
        obj("Panel", [mesh(BOX, "GateRed", id=panel)], pos=(0, 1.6, 0), scale=(width, 2.8, 0.08)),
        shape("PostL", CYLINDER, "GateFrame", pos=(-half - 0.08, 1.6, 0), scale=(0.16, 1.6, 0.16)),
        shape("PostR", CYLINDER, "GateFrame", pos=(half + 0.08, 1.6, 0), scale=(0.16, 1.6, 0.16)),
        shape("Top", BOX, "GateFrame", pos=(0, 3.08, 0), scale=(width + 0.32, 0.16, 0.18)),
        obj("Labels", [comp("Canvas", WORLD_LABELS), world_rect(width, 2.4, (0, 1.7))], labels, pos=(0, 1.7, -0.1)),
        obj("Explosion", id=expl, pos=(0, 1.6, -0.4)),
        obj("Numbers", id=vfx, pos=(0, 2.6, -0.3)),
    ], tag="Gate", pos=(r(lx), 0, 0))
    return gate, gid, vid


def gate_blocker(level, bid, lx, gate_id, view_id, health, damage):
    """Crates stacked in front of a gate: they knock the character back like an obstacle, take the
    gate's hits until they break (a health bar over them, a crate dropped for every sixth of it)
    and then free the gate."""
    bar, fill = level.id("blockerBar"), level.id("blockerFill")
    pieces, objects = [], []
    for row in range(2):
        for col in range(3):
            pid = level.id("blockerPiece")
            pieces.append(pid)
            objects.append(obj("Crate%d_%d" % (row, col), [
                mesh_of(BOX, "GateBlocker"),
                comp("Rigidbody", {"isKinematic": True, "useGravity": False, "mass": 1}, id=pid),
            ], [shape("Band", BOX, "GateBlockerBand", scale=(1.04, 0.16, 1.04))],
                pos=(r((col - 1) * 1.0), 0.5 + row * 1.0, 0), scale=(0.95, 0.95, 0.95)))
    return obj("Blocker", [
        comp("GateBlockerController", {"_audioData": "AudiosSO", "_maxHealth": health, "_gateController": gate_id,
                                       "_damage": damage}, id=bid),
        comp("GateBlockerView", {"_gateView": view_id, "_blockers": pieces, "_healthBar": bar}),
        box_collider(size=(GATE_WIDTH, 2.0, 1.0), center=(0, 1.0, 0)),
    ], [
        *objects,
        obj("HealthBar", [comp("Canvas", WORLD_LABELS), world_rect(2.4, 0.3, (0, 2.35))], [
            obj("Bar", [rect(0, 0, 2.4, 0.3), image((0.1, 0.08, 0.15, 0.85)),
                        comp("Slider", {"interactable": False, "value": 1, "fillRect": fill}, id=bar)], [
                obj("Fill", [rect(stretch=True), image((0.95, 0.3, 0.3, 1))], id=fill)]),
        ], pos=(0, 2.35, -0.6)),
    ], pos=(r(lx), 0, -1.6))


def gate_pair(level, z, left, right, blocked=None, blocker_health=6, blocker_damage=20):
    """Two gates side by side across the lane; `blocked` ("left" or "right") puts crates in front
    of that one."""
    row = []
    for side, spec, lx in (("left", left, -LANE_WIDTH / 4), ("right", right, LANE_WIDTH / 4)):
        if blocked == side:
            bid = level.id("blocker")  # the gate and its blocker name each other
            gate, gid, vid = gate_object(level, lx, spec, blocker=bid)
            row += [gate, gate_blocker(level, bid, lx, gid, vid, blocker_health, blocker_damage)]
        else:
            row.append(gate_object(level, lx, spec)[0])
    level.add(obj(level.id("GateRow"), [], row, pos=(LANE_CENTER, 0, z)))


def moving_gate(level, z, spec, to_right=True):
    """One narrower gate sliding across the lane and back every four seconds."""
    gate = gate_object(level, -2.2 if to_right else 2.2, spec, width=2.6, moving=to_right)[0]
    level.add(obj(level.id("MovingGateRow"), [], [gate], pos=(LANE_CENTER, 0, z)))


# --- obstacles and enemies -------------------------------------------------------------------------

def obstacle(level, x, z, width=2.4, damage=20):
    """A striped barrier: knocks the character back the first time it is touched."""
    level.add(obj(level.id("Obstacle"), [
        comp("ObstacleBehaviour", {"_damage": damage}),
        box_collider(size=(width, 1.3, 0.5), center=(0, 0.65, 0)),
    ], [
        shape("PostL", BOX, "LevelObstacle", pos=(-width / 2 + 0.1, 0.6, 0), scale=(0.2, 1.2, 0.3)),
        shape("PostR", BOX, "LevelObstacle", pos=(width / 2 - 0.1, 0.6, 0), scale=(0.2, 1.2, 0.3)),
        *[shape("Board%d" % i, BOX, "LevelObstacle" if i % 2 else "Barrier", pos=(r(-width / 2 + (i + 0.5) * width / 6),
                                                                                0.9, -0.05), scale=(r(width / 6), 0.35, 0.12))
          for i in range(6)],
        *[shape("Stripe%d" % i, BOX, "Barrier" if i % 2 else "LevelObstacle", pos=(r(-width / 2 + (i + 0.5) * width / 6),
                                                                                   0.45, -0.05), scale=(r(width / 6), 0.25, 0.12))
          for i in range(6)],
    ], pos=(r(x), 0, z)))


ENEMY_LOOKS = {"stand": "EnemyBody", "shoot": "EnemyShooter", "patrol": "EnemyPatrol"}


def enemy(level, x, z, health, damage, kind="stand", reversed_patrol=False):
    """A horned creature on the track facing the character, its health over it: it strikes when
    touched and drops a coin when shot down. A "shoot" one fires back at the character every two
    seconds of the run, a "patrol" one walks across the lane and back."""
    eid, anim, text = level.id("enemy"), level.id("enemyAnimator"), level.id("enemyHealth")
    expl, numbers, model, spawn = level.id("enemyExplosion"), level.id("enemyNumbers"), level.id("enemyModel"), level.id("enemySpawn")
    body = ENEMY_LOOKS[kind]
    fields = {"_damage": damage, "_audioData": "AudiosSO", "_explosionTransform": expl, "_baseHealth": health}
    if kind == "shoot":
        fields.update({"bulletSpawnTransform": spawn, "_cooldown": 2, "_attackRange": 14})
    view = {"_healthText": text, "_animator": anim, "_takeHitVFX": "hitNumbers", "_damageTextSpawnPos": numbers}
    if kind == "patrol":
        view.update({"_modelTransform": model, "_isReversedPatroling": reversed_patrol, "_transformOffset": 1.5,
                     "_patrolDuration": 2.5})
    parts = [
        shape("Body", SPHERE, body, pos=(0, 0.85, 0), scale=(1.2, 1.3, 1.1)),
        shape("EyeL", SPHERE, "EnemyEye", pos=(-0.22, 1.15, -0.48), scale=(0.26, 0.3, 0.12)),
        shape("EyeR", SPHERE, "EnemyEye", pos=(0.22, 1.15, -0.48), scale=(0.26, 0.3, 0.12)),
        shape("PupilL", SPHERE, "PlayerFace", pos=(-0.22, 1.13, -0.54), scale=(0.12, 0.14, 0.06)),
        shape("PupilR", SPHERE, "PlayerFace", pos=(0.22, 1.13, -0.54), scale=(0.12, 0.14, 0.06)),
        shape("HornL", CAPSULE, "EnemyHorn", pos=(-0.35, 1.55, 0), rot=(0, 0, 30), scale=(0.14, 0.25, 0.14)),
        shape("HornR", CAPSULE, "EnemyHorn", pos=(0.35, 1.55, 0), rot=(0, 0, -30), scale=(0.14, 0.25, 0.14)),
        shape("ArmL", CAPSULE, body, pos=(-0.68, 0.75, -0.1), rot=(0, 0, 25), scale=(0.22, 0.35, 0.22)),
        shape("ArmR", CAPSULE, body, pos=(0.68, 0.75, -0.1), rot=(0, 0, -25), scale=(0.22, 0.35, 0.22)),
        shape("FootL", SPHERE, body, pos=(-0.3, 0.12, -0.1), scale=(0.35, 0.22, 0.45)),
        shape("FootR", SPHERE, body, pos=(0.3, 0.12, -0.1), scale=(0.35, 0.22, 0.45)),
    ]
    if kind == "shoot":
        parts.append(shape("Cannon", CYLINDER, "EnemyCannon", pos=(0, 1.0, -0.75), rot=(90, 0, 0), scale=(0.3, 0.35, 0.3)))
    level.add(obj(level.id("Enemy"), [
        comp("ShootingEnemyObstacle" if kind == "shoot" else "EnemyObstacleBehaviour", fields, id=eid),
        comp("Animator", {"controller": "EnemyAnimator"}, id=anim),
        comp("PatrollingEnemyObstacleView" if kind == "patrol" else "EnemyObstacleView", view),
        box_collider(size=(1.5, 2.0, 1.1), center=(0, 1.0, 0)),
    ], [
        obj("Model", [], parts, id=model),
        world_label("Health", text, size=0.5, pos=(0, 2.3, 0), w=1.2, h=0.55, back=(0.5, 0.08, 0.12, 0.85)),
        obj("Explosion", id=expl, pos=(0, 1.0, -0.7)),
        obj("Numbers", id=numbers, pos=(0, 2.1, -0.5)),
        obj("BulletSpawn", id=spawn, pos=(0, 1.0, -1.0)),
    ], tag="Targetable", pos=(r(x), 0, z)))


# --- capture orbs and their locks ----------------------------------------------------------------

# The damage each of the ten orb levels takes to fill.
ORB_REQUIREMENTS = [3, 5, 7, 10, 14, 18, 24, 30, 38, 48]
# Glass and liquid colours by orb level, in turn.
ORB_GLASS = [(0.45, 0.75, 1, 1), (0.5, 1, 0.6, 1), (1, 0.7, 0.45, 1), (0.8, 0.55, 1, 1), (1, 0.95, 0.45, 1)]
ORB_LIQUID = [(0.25, 0.65, 1, 1), (0.3, 0.9, 0.4, 1), (1, 0.55, 0.2, 1), (0.75, 0.35, 1, 1), (1, 0.85, 0.2, 1)]


def catchorb(level, x, z, start_level=1, show_monling=False, lock_hits=0):
    """A capture orb on a small stand: shots fill it and raise its level (shown over it); run into
    it while its creature beats the weakest of the queue and it rides the belt to the next
    section gate. One that shows its creature holds it inside; a locked one stands behind a cage
    that takes `lock_hits` shots to break."""
    oid, col, vis, liquid = level.id("orb"), level.id("orbCollider"), level.id("orbVisuals"), level.id("orbLiquid")
    trail, text, expl, spot = level.id("orbTrail"), level.id("orbLevel"), level.id("orbExplosion"), level.id("orbSpot")
    level.add(shape(level.id("OrbStand"), CYLINDER, "OrbBase", pos=(r(x), 0.1, z), scale=(1.3, 0.1, 1.3)))
    if lock_hits:
        lock, lvis, counter = level.id("lock"), level.id("lockVisuals"), level.id("lockCounter")
        hit, brk, lexpl = level.id("lockHit"), level.id("lockBreak"), level.id("lockExplosion")
        bars = [shape("Bar%d" % i, CYLINDER, "LockCage", pos=(r(-0.75 + 0.3 * i), 1.1, 0), scale=(0.08, 1.0, 0.08))
                for i in range(6)]
        # Listed before its orb, so the orb is shut in (and inactive) before its view follows it:
        # the locked orb stays in sight behind the bars.
        level.add(obj(level.id("Lock"), [
            box_collider(size=(1.8, 2.2, 0.5), center=(0, 1.1, 0)),
            comp("CatchorbLockBehavior", {"_explosionTransform": lexpl, "_targetCatchorb": oid,
                                          "_hitsToBreakLock": lock_hits, "_lockVisuals": lvis, "_hitParticle": hit,
                                          "_lockBreakParticle": brk}, id=lock),
            comp("CatchOrbLockView", {"_targetBallLock": lock, "_damageText": counter}),
        ], [
            obj("Visuals", [], [
                *bars,
                shape("Top", BOX, "LockCage", pos=(0, 2.12, 0), scale=(1.8, 0.1, 0.14)),
                shape("Bottom", BOX, "LockCage", pos=(0, 0.12, 0), scale=(1.8, 0.1, 0.14)),
                shape("Shackle", CYLINDER, "LockCage", pos=(0, 1.3, -0.16), rot=(90, 0, 0), scale=(0.32, 0.05, 0.32)),
                shape("Pad", BOX, "LockPad", pos=(0, 1.0, -0.18), scale=(0.55, 0.45, 0.14)),
            ], id=lvis),
            world_label("Counter", counter, size=0.3, pos=(0, 0.98, -0.27), w=0.55, h=0.4, c=(0.2, 0.12, 0.05, 1)),
            obj("HitParticles", [comp("ParticleSystem", {
                "duration": 0.3, "looping": False, "playOnActivate": False, "startLifetime": 0.35, "startSpeed": 3,
                "startSize": 0.16, "startColor": [0.85, 0.88, 0.95, 1], "coneAngle": 60, "maxParticles": 32,
                "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 8}]}}, id=hit)],
                pos=(0, 1.0, -0.3), rot=(180, 0, 0)),
            obj("BreakParticles", [comp("ParticleSystem", {
                "duration": 0.5, "looping": False, "playOnActivate": False, "startLifetime": 0.6, "startSpeed": 5,
                "startSize": 0.25, "startColor": [1, 0.8, 0.25, 1], "coneAngle": 80, "maxParticles": 48,
                "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 24}]}}, id=brk)],
                pos=(0, 1.0, -0.3), rot=(180, 0, 0)),
            obj("Explosion", id=lexpl, pos=(0, 1.1, -0.5)),
        ], tag="Targetable", pos=(r(x), 0, z - 1.3)))
    fields = {"_audioData": "AudiosSO", "_explosionTransform": expl, "_collider": col,
              "_levelableCatchorbs": [{"damageRequiredToLevel": v} for v in ORB_REQUIREMENTS],
              "_catchorbLevel": start_level, "_catchorbMaxLevel": len(ORB_REQUIREMENTS)}
    if show_monling:
        fields["_monlingTargetPosition"] = spot
    level.add(obj(level.id("Catchorb"), [
        box_collider(size=(1.5, 1.8, 1.5), center=(0, 1.0, 0), id=col),
        comp("CollectableCatchorbWithMonling" if show_monling else "CollectableCatchorbBehavior", fields, id=oid),
        comp("CollectableCatchorbView", {"_targetCatchorb": oid, "_targetCatchorbLevelText": text, "_visuals": vis,
                                         "_takeHitVFX": "hitNumbers"}),
    ], [
        obj("Visuals", [
            comp("LiquidVolume", {"level": 0, "liquidColor1": list(ORB_GLASS[0]), "liquidColor2": list(ORB_LIQUID[0])},
                 id=liquid),
            comp("TrailRenderer", {"material": "FinishLine", "time": 0.35, "startWidth": 0.35, "endWidth": 0,
                                   "colorGradient": {"colorKeys": [{"color": [1, 1, 1], "time": 0},
                                                                   {"color": [1, 1, 1], "time": 1}],
                                                     "alphaKeys": [{"alpha": 0.8, "time": 0}, {"alpha": 0, "time": 1}]}},
                 id=trail),
            comp("VimbleBallPrototype", {"_liquidVolume": liquid, "_collectableCatchorb": oid, "_trailRenderer": trail,
                                         "_liquidVolumeColors1": [list(c) for c in ORB_GLASS],
                                         "_liquidVolumeColors2": [list(c) for c in ORB_LIQUID]}),
        ], id=vis, pos=(0, 1.0, 0), scale=(1.4, 1.4, 1.4)),
        obj("MonlingSpot", id=spot, pos=(0, 0.5, 0)),
        world_label("Level", text, size=0.42, pos=(0, 2.1, 0), w=1.3, h=0.5, back=(0.1, 0.2, 0.45, 0.85)),
        obj("Explosion", id=expl, pos=(0, 1.0, -0.8)),
    ], tag="Targetable", pos=(r(x), 0, z)))


# --- the conveyor belt and the section gates -----------------------------------------------------

BELT_X = -6.1  # the belt line, left of the lane (fixed in the belt's code)
SECTION_GATE_LAYER = 8  # the section gates' colliders, the only thing the belt's ray looks for


def spinner(name, pos, size=1.0, material="WindmillSail", rot=(0, 90, 0)):
    """Sails that turn about the object's x axis (with the default yaw: across the camera's view)."""
    sails = [shape("Sail%d" % i, BOX, material, pos=(0, r(0.45 * size * dy), r(0.45 * size * dz)),
                   scale=(0.06, r(size * (0.9 if dy else 0.22)), r(size * (0.9 if dz else 0.22))))
             for i, (dy, dz) in enumerate(((1, 0), (-1, 0), (0, 1), (0, -1)))]
    return obj(name, [comp("SpinAnimator")], [
        *sails, shape("Hub", SPHERE, "SectionGateBanner", scale=(0.25 * size, 0.25 * size, 0.25 * size))],
        pos=pos, rot=rot)


def conveyor_belt(level, z_from, z_to):
    """The belt beside the lane that carries captured orbs ahead to the section gates."""
    belt = level.id("beltMesh")
    length, mid = z_to - z_from, (z_from + z_to) / 2
    level.add(obj("ConveyorBelt", [
        comp("ConveyorBeltController", {"_sectionGateLayer": 1 << SECTION_GATE_LAYER,
                                        "_moveItemToBeltAnimDuration": 0.4, "_moveItemToBeltZOffset": 2,
                                        "_itemZSpeed": 45}),
        comp("ConveyerBeltView", {"_conveyorBeltMeshRenderer": belt, "_conveyorBeltSpeed": 0.9}),
    ], [
        obj("Belt", [comp("MeshRenderer", {"shape": BOX, "material": "ConveyorBelt"}, id=belt)],
            pos=(0, 0.04, mid), scale=(1.3, 0.08, length)),
        shape("RailL", BOX, "ConveyorRail", pos=(-0.72, 0.1, mid), scale=(0.12, 0.2, length)),
        shape("RailR", BOX, "ConveyorRail", pos=(0.72, 0.1, mid), scale=(0.12, 0.2, length)),
        *[shape("Slat%d" % i, BOX, "ConveyorRoller", pos=(0, 0.09, z), scale=(1.2, 0.02, 0.2))
          for i, z in enumerate(range(int(z_from) + 2, int(z_to), 4))],
        spinner("RollerStart", (0, 0.3, z_from), size=0.6, material="ConveyorRoller", rot=(0, 0, 0)),
    ], pos=(BELT_X, 0, 0)))


def section_gate(level, z, sockets=6):
    """A section gate: its collider on the belt line stops the riding orbs, which jump into its
    sockets; the trigger across the lane swaps them into the character's queue, and an arch with
    a windmill shows where it stands."""
    single, controller = level.id("sectionTrigger"), level.id("sectionGate")
    socket_ids, socket_objects = [], []
    for i in range(sockets):
        sid = level.id("socket")
        socket_ids.append(sid)
        socket_objects.append(obj("Socket%d" % i, [], [
            shape("Cup", CYLINDER, "Socket", pos=(0, 0.06, 0), scale=(0.9, 0.06, 0.9))],
            id=sid, pos=(r(-1.3 - 1.0 * (i % 2)), 0, r(-1.4 + 1.0 * (i // 2)))))
    level.add(
        obj(level.id("SectionGate"), [
            box_collider(size=(1.6, 3.0, 0.4), center=(0, 1.5, 0)),
            comp("SectionGateController", {"_singleGate": single, "_availableSockets": socket_ids}, id=controller),
        ], socket_objects, layer=SECTION_GATE_LAYER, pos=(BELT_X, 0, z)),
        obj(level.id("SectionGateTrigger"), [
            comp("SectionGateSingle", id=single),
            box_collider(size=(LANE_WIDTH + 1, 4, 0.6), center=(0, 2, 0)),
        ], pos=(LANE_CENTER, 0, z)),
        # A tower over the belt and a line across the lane: nothing the running camera passes
        # through.
        obj(level.id("SectionArch"), [], [
            shape("PostL", BOX, "SectionGate", pos=(BELT_X - 1.3, 1.8, 0), scale=(0.3, 3.6, 0.3)),
            shape("PostR", BOX, "SectionGate", pos=(BELT_X + 1.05, 1.8, 0), scale=(0.3, 3.6, 0.3)),
            shape("Beam", BOX, "SectionGate", pos=(BELT_X - 0.12, 3.7, 0), scale=(2.9, 0.35, 0.4)),
            shape("Line", BOX, "SectionGate", pos=(LANE_CENTER, 0.02, 0), scale=(LANE_WIDTH, 0.04, 0.5)),
            shape("Sign", BOX, "SectionGateBanner", pos=(LANE_LEFT - 0.45, 1.3, 0), scale=(0.12, 1.0, 1.8),
                  rot=(0, -25, 0)),
            world_label("Caption", text="MONLING SWAP", size=0.42, pos=(BELT_X - 0.12, 4.3, -0.1), w=3.6, h=0.6,
                        back=(0.98, 0.85, 0.25, 0.95), c=(0.15, 0.1, 0.35, 1)),
            spinner("Windmill", (BELT_X - 0.12, 5.4, -0.3), size=1.4),
        ], pos=(0, 0, z)),
    )


def effector(level, z, attack):
    """A strip across the lane that starts the creatures attacking (`attack`) or rests them after
    their running attack."""
    level.add(obj(level.id("Effector"), [
        comp("PlayerEffectorTrigger", {"_canAttackAfterPassing": attack}),
        box_collider(size=(LANE_WIDTH, 3, 0.6), center=(0, 1.5, 0)),
    ], [
        shape("Strip", BOX, "EffectorOn" if attack else "EffectorOff", pos=(0, 0.03, 0), scale=(LANE_WIDTH, 0.04, 0.9)),
        world_label("Caption", text="MONLINGS ATTACK!" if attack else "MONLINGS REST",
                    size=0.34, pos=(0, 0.35, 0), w=3.6, h=0.45,
                    back=(0.15, 0.55, 0.25, 0.8) if attack else (0.4, 0.2, 0.6, 0.8)),
    ], pos=(LANE_CENTER, 0, z)))


# --- the end zone ------------------------------------------------------------------------------

def end_game_trigger(level, z):
    level.add(obj("EndGameTrigger", [comp("EndGameTrigger"), box_collider(size=(LANE_WIDTH + 2, 4, 1), center=(0, 2, 0))],
                  pos=(LANE_CENTER, 0, z)))


def end_wall(level, rows, health_lists):
    """Rows of three blocks across the lane, one health value per row and player tier. A block
    is identified by its world position, so the blocks stand still where they are placed."""
    blocks, texts, models, coins, objects = [], [], [], [], []
    for row in range(rows):
        z = WALL_Z + row * WALL_ROW_GAP
        for col, x in enumerate(COLUMNS):
            b, t, m, c = level.id("block"), level.id("blockText"), level.id("blockModel"), level.id("blockCoin")
            blocks.append(b)
            texts.append(t)
            models.append(m)
            coins.append(c)
            objects.append(obj("Block%d_%d" % (row, col), [box_collider(size=BLOCK_SIZE)], [
                obj("Model", [mesh_of(BOX, "WallBlock")], [
                    shape("Top", BOX, "WallBlockTop", pos=(0, 0.5, 0), scale=(1.02, 0.06, 1.02)),
                ], id=m, scale=BLOCK_SIZE),
                shape("Coin", CYLINDER, "Coin", id=c, pos=(0, BLOCK_SIZE[1] / 2 + 0.6, 0), rot=(90, 0, 0),
                      scale=(0.6, 0.05, 0.6)),
                obj("Label", [comp("Canvas", WORLD_LABELS), world_rect(2, 1, (0, 0.2))], [
                    obj("Text", [rect(0, 0, 2, 1), label("", 0.9, id=t)])],
                    pos=(0, 0.2, -BLOCK_SIZE[2] / 2 - 0.05)),
            ], id=b, tag="EndGameBlock", pos=(r(x), BLOCK_SIZE[1] / 2, z)))
    first, second, third, fourth = health_lists
    level.add(obj("EndWall", [comp("EndGameBlockController", {
        "_audioData": "AudiosSO", "_endGameBlocks": blocks, "_healthTexts": texts, "_models": models,
        "coinModels": coins, "_takeHitVFX": "hitNumbers",
        "_environmentHealthLists": {"firstEnvironmentHealthList": first, "secondEnvironmentHealthList": second,
                                    "thirdEnvironmentHealthList": third, "forthEnvironmentHealthList": fourth}})],
        objects))


def finish_line(level, z):
    level.add(obj("FinishLine", [comp("FinishLineTrigger"), box_collider(size=(LANE_WIDTH + 2, 4, 1), center=(0, 2, 0))], [
        *[shape("Square%d" % i, BOX, "FinishLine" if i % 2 == 0 else "PlayerFace",
                pos=(-LANE_WIDTH / 2 + 0.375 + i * 0.75, 0.02, 0), scale=(0.75, 0.03, 1.2)) for i in range(10)],
        shape("PostL", CYLINDER, "FinishPost", pos=(-LANE_WIDTH / 2 - 0.4, 2, 0), scale=(0.3, 2, 0.3)),
        shape("PostR", CYLINDER, "FinishPost", pos=(LANE_WIDTH / 2 + 0.4, 2, 0), scale=(0.3, 2, 0.3)),
        shape("Banner", BOX, "FinishPost", pos=(0, 4, 0), scale=(LANE_WIDTH + 1.2, 0.6, 0.15)),
    ], pos=(LANE_CENTER, 0, z)))


def end_zone(level, z_from, z_to):
    """The end zone's floor, the best-distance marker and the podium behind the finish."""
    level.add(
        shape("EndZoneFloor", BOX, "LevelEndZone", pos=(LANE_CENTER, -0.09, (z_from + z_to) / 2),
              scale=(LANE_WIDTH, 0.2, z_to - z_from)),
        # Placed by the end-of-run screen at its first frame (x -5.1, y 3.71, the saved best).
        obj("HighScoreMarker", [], [
            shape("Pole", CYLINDER, "HighScorePole", pos=(0, -1.85, 0), scale=(0.12, 1.85, 0.12)),
            shape("Flag", BOX, "HighScoreMarker", pos=(0.6, -0.2, 0), scale=(1.2, 0.6, 0.06)),
        ], id="marker", active=False, pos=(-5.1, 3.71, 230)),
        obj("Podium", [comp("PodiumView", {"_model": "podiumModel"})], [
            shape("Base", CYLINDER, "PodiumBase", pos=(0, 0.25, 0), scale=(4, 0.25, 4)),
            obj("Model", [], [
                shape("Step1", BOX, "Podium", pos=(0, 0.9, 0), scale=(1.4, 0.8, 1.4)),
                shape("Step2", BOX, "Podium", pos=(-1.4, 0.7, 0), scale=(1.4, 0.4, 1.4)),
                shape("Step3", BOX, "Podium", pos=(1.4, 0.6, 0), scale=(1.4, 0.2, 1.4)),
            ], id="podiumModel"),
        ], pos=(LANE_CENTER, 0, z_to - 8)),
    )


# --- the screens -------------------------------------------------------------------------------

def upgrade_card(prefix, title, x, y, button_id, background_id, level_id, price_id, extra=()):
    """An upgrade button: grey while it can't be bought, its green background shown when it can."""
    return obj(prefix + "Button", [rect(x, y, 420, 300), image(CARD, raycast=True), comp("Button", id=button_id)], [
        obj("Background", [rect(0, 0, 400, 280), image(GREEN, id=background_id)]),
        obj("Title", [rect(0, 90, 400, 80), label(title, 52)]),
        obj("Level", [rect(0, 20, 400, 70), label("", 46, id=level_id)]),
        obj("Coin", [rect(-70, -80, 60, 60), image(GOLD, sprite="coin")]),
        obj("Price", [rect(30, -80, 180, 70), label("", 56, GOLD, id=price_id)]),
        *extra,
    ])


def screens(level):
    """The main-menu screen (experience and creature upgrades, until the run starts) and the
    end-of-run screen (income and attack-speed upgrades and the continue button)."""
    main_menu = obj("MainMenu", [rect(stretch=True), comp("MainMenuUI", {"_panel": "menuPanel", "_mainMenuUpgradeUI": {
        "_experienceUpgradeLevelText": "xpLevel", "_vimbleUpgradeLevelText": "monlingLevel",
        "_experiencePriceText": "xpPrice", "_vimbleUpgradePriceText": "monlingPrice",
        "_experienceBackground": "xpBackground", "_vimbleBackground": "monlingBackground",
        "_vimbleProgressImage": "monlingProgress",
        "_vimbleProgressBarSprites": ["monling_progress_%d" % i for i in range(5)],
        "_vimbleImage": "monlingNext", "_vimbleSprites": ["monling_%d" % i for i in range(1, 6)],
        "_experienceUpgradeButton": "xpButton", "_vimbleUpgradeButton": "monlingButton"}})], [
        obj("MenuPanel", [rect(stretch=True)], [
            upgrade_card("Experience", "EXPERIENCE", -230, -700, "xpButton", "xpBackground", "xpLevel", "xpPrice"),
            upgrade_card("Monling", "MONLINGS", 230, -700, "monlingButton", "monlingBackground", "monlingLevel",
                         "monlingPrice", extra=[
                             obj("Next", [rect(-150, 20, 60, 60), image((0.55, 0.85, 0.35, 1), id="monlingNext")]),
                             obj("Progress", [rect(150, 20, 60, 60), image((1, 1, 1, 0.9), id="monlingProgress")]),
                         ]),
        ], id="menuPanel", active=False),
    ])
    end_game = obj("EndGame", [rect(stretch=True), comp("EndGameUI", {
        "_continue": "continueButton", "_panel": "endPanel", "_backgroundBlacken": "blacken",
        "_highScore": {"_highScoreIndicator": "marker"},
        "_endGameUpgradeUI": {"_incomePriceText": "incomePrice", "_incomeLevelText": "incomeLevel",
                              "_attackSpeedPriceText": "attackSpeedPrice", "_attackSpeedLevelText": "attackSpeedLevel",
                              "_incomeButton": "incomeButton", "_attackSpeedButton": "attackSpeedButton",
                              "_incomeBackground": "incomeBackground",
                              "_attackSpeedBackground": "attackSpeedBackground"}})], [
        obj("Blacken", [rect(stretch=True), image(DARK, raycast=True)], id="blacken", active=False),
        obj("EndPanel", [rect(stretch=True)], [
            obj("Title", [rect(0, 330, 1000, 140), label("UPGRADES", 100, GOLD)]),
            upgrade_card("Income", "INCOME", -230, 60, "incomeButton", "incomeBackground", "incomeLevel", "incomePrice"),
            upgrade_card("AttackSpeed", "ATTACK SPEED", 230, 60, "attackSpeedButton", "attackSpeedBackground",
                         "attackSpeedLevel", "attackSpeedPrice"),
            button("Continue", "continueButton", "continueText", "CONTINUE", 0, -420, 600, 170, GREEN, sprite="buttonGreen"),
        ], id="endPanel", active=False),
    ])
    # Above the touch catcher (-10), below the navigation panels (0): the game-over screen covers
    # the end-of-run screen's dark background.
    level.add(obj("Screens", [comp("Canvas", {"sortingOrder": -1}), comp("GraphicRaycaster")], [main_menu, end_game]))


def hit_numbers(level):
    """The damage numbers: hits on blocks, badges, enemies and orbs, the amounts shots add to
    gates, and what the character loses when it is hurt."""
    level.add(
        obj("HitNumbers", [comp("DamageNumberEffect", {"lifetime": 0.8, "riseDistance": 1.2,
                                                        "color": [1, 0.95, 0.4, 1], "scale": 1.1}, id="hitNumbers")]),
        obj("GateNumbers", [comp("DamageNumberEffect", {"lifetime": 0.6, "riseDistance": 1.0,
                                                         "color": [0.7, 1, 0.75, 1], "scale": 0.9}, id="gateNumbers")]),
        obj("PlayerHitNumbers", [comp("DamageNumberEffect", {"lifetime": 0.9, "riseDistance": 1.4,
                                                              "color": [1, 0.3, 0.3, 1], "scale": 1.2},
                                      id="playerHitNumbers")]),
    )


# --- difficulty --------------------------------------------------------------------------------

def wall_health(n, rows):
    """Per player tier (0 to 3), one health per row: later rows, later levels and higher tiers
    are all harder."""
    lists = []
    for tier in range(4):
        scale = (1 + 0.35 * (n - 1)) * (1 + 0.6 * tier)
        lists.append([max(1, int(round((1 + 1.2 * row) * scale))) for row in range(rows)])
    return lists


def layout(n):
    """Level n. Two sections, each closed by a section gate that swaps the orbs caught in it into
    the creature queue: gates, orbs and enemies in each, then the end wall. Later levels bring
    more and tougher pieces: blockers, locks, shooting and patrolling enemies, a longer wall."""
    level = Level(n)
    rows = 6 + n
    finish_z = WALL_Z + (rows - 1) * WALL_ROW_GAP + 8
    track_end = finish_z + 30
    track(level, track_end)
    level.add(character(level, base_speed=12 + 0.5 * (n - 1)))
    left, mid, right = COLUMNS
    hp = lambda base: base + (n - 1)  # enemy health
    hit = 10 + 4 * (n - 1)  # what a strike or a shot costs

    # Section one.
    coin_row(level, 10, LANE_CENTER, 5)
    # From level 4 on, crates stand in front of the better gate; the other one gives a little.
    gate_pair(level, 26, gate_spec("Year", 10 + 5 * (n // 2)), gate_spec("Year", 5 if n >= 4 else -5 - 5 * n),
              blocked="left" if n >= 4 else None, blocker_health=4 + n)
    coin_arc(level, 34, 5 + n)
    catchorb(level, left if n % 2 else right, 50, start_level=1 + (n - 1) // 2, lock_hits=2 + n // 3 if n >= 2 else 0)
    if n >= 3:
        catchorb(level, right if n % 2 else left, 50, start_level=1 + (n - 1) // 2, show_monling=True)
    enemy(level, mid, 62, hp(3), hit)
    if n >= 2:
        obstacle(level, left if n % 2 else right, 68, damage=hit)
    speed_zone(level, 72, length=10)
    if n >= 2:
        effector(level, 85, False)
    section_gate(level, 88)
    effector(level, 91, True)

    # Section two.
    coin_row(level, 96, left, 3 + n // 2)
    coin_row(level, 96, right, 3 + n // 2)
    gate_pair(level, 108, gate_spec("Coin", -8 - 4 * n, change="ChangeRate", rate=2),
              gate_spec("Coin", 10 + 4 * n, change="ChangeRate", rate=-1 if n >= 3 else 1),
              blocked="right" if n >= 2 else None, blocker_health=3 + n)
    if n >= 2:
        badge(level, mid, 118)
    if n >= 2:
        enemy(level, left if n % 2 else right, 126, hp(4), hit, kind="shoot")
    else:
        obstacle(level, right, 124, damage=hit)
    catchorb(level, mid, 134, start_level=1 + n // 2, show_monling=True)
    if n >= 4:
        catchorb(level, left, 138, start_level=1 + n // 2, lock_hits=3)
    moving_gate(level, 146, gate_spec("TongueRate" if n % 2 else "TongueRange", 10 + 2 * n), to_right=n % 2 == 1)
    if n >= 3:
        enemy(level, 0, 156, hp(5), hit, kind="patrol", reversed_patrol=n % 2 == 0)
    if n >= 5:
        speed_zone(level, 158, length=8, speed_to_add=5)
    if n >= 2:
        effector(level, 168, False)
    section_gate(level, 171)
    effector(level, 174, True)

    # The last boost before the wall.
    coin_row(level, 176, COLUMNS[n % 3], 3 + n // 2)
    gate_pair(level, 184, gate_spec("Year", 15 + 5 * n, change="ChangeRate", rate=2 + n // 2),
              gate_spec("Year", -10 - 5 * n, change="ChangeRate", rate=3 + n // 2), blocked="right" if n >= 5 else None,
              blocker_health=6 + n)
    conveyor_belt(level, -4, 176)

    end_game_trigger(level, END_GAME_Z)
    end_zone(level, END_GAME_Z - 2, track_end)
    end_wall(level, rows, wall_health(n, rows))
    finish_line(level, finish_z)
    hit_numbers(level)
    screens(level)
    return level


def main():
    write_materials()
    write_animators()
    for n in range(1, LEVEL_COUNT + 1):
        write_resource("Levels/Level_%d" % n, template(layout(n).root()))
    # Templates of an earlier layout with more levels would still be loadable by name: remove them.
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "Resources", "Levels")
    for f in os.listdir(folder):
        stem = f[:-5] if f.endswith(".json") else None
        if stem and stem.startswith("Level_") and stem[6:].isdigit() and int(stem[6:]) > LEVEL_COUNT:
            os.remove(os.path.join(folder, f))


if __name__ == "__main__":
    main()
