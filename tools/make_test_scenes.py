#!/usr/bin/env python3
"""Writes the scenes that stand beside the game, for testers and for the prototypes:

- data/scenes/TestLevel.json: the boot scene whose only level is the test level,
  data/Resources/Levels/Level_Test.json. Along its track stand the test triggers: the test popup,
  the league table popup and the end-of-level trigger that opens the game-over screen.
- data/scenes/Merge.json: the merge table, a grid of slots seen from above; drag an item onto one
  of the same kind and level to merge them, press SPAWN for a new one. Its item template and
  item chain are data/Resources/MergeTableItem.json and MergeTableItemSO_*.json.
- data/scenes/Sandbox.json: the side prototypes side by side: the jump-and-roll cinematic, a
  figure walked with the on-screen joystick, the fill-counter zone it starts in, and the older
  hand tutorial, which plays until the first drag.

Built from the same pieces as the game's own scenes (tools/scene_data.py, tools/make_levels.py,
tools/make_boot_scene.py); run it again after an edit of any of them (the output is stable), never
edit the JSON.
"""
import os

import make_boot_scene
import make_levels
from make_levels import END_GAME_Z, WALL_ROW_GAP, WALL_Z, Level
from scene_data import (BOX, CAPSULE, CYLINDER, LANE_CENTER, LANE_WIDTH, PLANE, SPHERE, box_collider, button, comp,
                        image, label, obj, r, rect, shape, template, world_rect, write_json, write_resource)

GOLD = (1.0, 0.82, 0.2, 1)
GREEN = (0.2, 0.74, 0.32, 1)
SKY = [0.55, 0.8, 0.97, 1]
WORLD_LABELS = {"renderMode": 1, "sortingOrder": -20}

# Layers of the merge table's colliders: the slots and the plane the dragged item slides on.
SLOT_LAYER, PLANE_LAYER = 8, 9


def world_sign(text, pos, w=5.0, h=1.0, size=0.6, back=(0.1, 0.08, 0.2, 0.75)):
    """A label standing in the world, readable from the running camera."""
    return obj("Sign", [comp("Canvas", WORLD_LABELS), world_rect(w, h, pos)], [
        obj("Back", [rect(0, 0, w, h), image(back)]),
        obj("Text", [rect(0, 0, w, h), label(text, size)]),
    ], pos=pos)


# --- the test level --------------------------------------------------------------------------

# (trigger component, fields, caption, marker material, z along the track)
TEST_TRIGGERS = [
    ("OpenTestPopupTrigger", None, "TEST POPUP", "GateGreen", 30),
    ("OpenLeaderboardPopupTrigger", None, "LEAGUE TABLE", "GateGray", 60),
    ("EndLevelTrigger", {"_isSuccess": True}, "GAME OVER", "GateRed", 90),
]


def test_trigger(type_name, fields, caption, material, z):
    """A volume across the whole lane, so the character runs into it wherever it steers, with a
    coloured strip on the track and its caption above it."""
    return obj(type_name, [comp(type_name, fields), box_collider(size=(LANE_WIDTH + 2, 4, 1), center=(0, 2, 0))], [
        shape("Strip", BOX, material, pos=(0, 0.02, 0), scale=(LANE_WIDTH, 0.03, 1.2)),
        shape("PostL", CYLINDER, "FinishPost", pos=(-LANE_WIDTH / 2 - 0.4, 1.5, 0), scale=(0.25, 1.5, 0.25)),
        shape("PostR", CYLINDER, "FinishPost", pos=(LANE_WIDTH / 2 + 0.4, 1.5, 0), scale=(0.25, 1.5, 0.25)),
        world_sign(caption, (0, 3.6, 0), w=LANE_WIDTH, h=1.1, size=0.7),
    ], pos=(LANE_CENTER, 0, z))


def test_level():
    """A short, quiet track with the three test triggers and then an ordinary end zone."""
    level = Level("Test")
    rows = 3
    finish_z = WALL_Z + (rows - 1) * WALL_ROW_GAP + 8
    track_end = finish_z + 30
    make_levels.track(level, track_end)
    level.add(make_levels.character(level, base_speed=12))
    for spec in TEST_TRIGGERS:
        level.add(test_trigger(*spec))
    make_levels.end_game_trigger(level, END_GAME_Z)
    make_levels.end_zone(level, END_GAME_Z - 2, track_end)
    make_levels.end_wall(level, rows, make_levels.wall_health(1, rows))
    make_levels.finish_line(level, finish_z)
    make_levels.hit_numbers(level)
    make_levels.screens(level)
    return obj("Level_Test", [comp("LevelBehaviour")], level.objects)


def test_level_scene():
    scene = make_boot_scene.boot_scene()
    for o in scene["objects"]:
        for c in o.get("components", []):
            if c["type"] == "LevelController":
                c["fields"]["_levelList"] = ["Test"]
    return scene


# --- the merge table -------------------------------------------------------------------------

# Kind 1 (blue) climbs three levels; kind 2 (orange) two. The last of each chain is the top level.
MERGE_CHAINS = [
    (1, "MergeTableItemSO_Level", 3, "MergeBlue", SPHERE),
    (2, "MergeTableItemSO_Orange", 2, "MergeOrange", BOX),
]
MERGE_COLUMNS, MERGE_ROWS, MERGE_GAP = 3, 3, 1.6
MERGE_MATERIALS = {"MergeBlue": (0.3, 0.55, 1), "MergeOrange": (1, 0.6, 0.2), "MergeSlot": (0.85, 0.8, 0.7),
                   "MergeTable": (0.45, 0.3, 0.2)}


def merge_assets():
    for kind, stem, levels, _, _ in MERGE_CHAINS:
        for level in range(1, levels + 1):
            write_resource("%s%d" % (stem, level), {"type": "MergeTableItemSO", "fields": {
                "itemID": kind, "itemLevel": level,
                "nextLevelMergeTableItemSO": "%s%d" % (stem, level + 1) if level < levels else None}})
    for name, (red, green, blue) in MERGE_MATERIALS.items():
        write_resource(name, {"type": "engine.Material", "fields": {"color": {"r": red, "g": green, "b": blue, "a": 1}}})


def merge_item(name, asset, material, kind, id_prefix, active=True):
    """An item: its body, and a level label ("Lv.N") floating above it, facing the camera."""
    return obj(name, [comp("MergeTableItemBase", {"_mergeTableItemSO": asset}, id=id_prefix + "Base")], [
        shape("Body", kind, material, pos=(0, 0.35, 0), scale=(0.7, 0.7, 0.7)),
        obj("LevelLabel", [comp("Canvas", WORLD_LABELS), world_rect(1.2, 0.5, (0, 1.05)),
                           comp("MergeTableItemUI", {"_targetItemBase": id_prefix + "Base",
                                                     "_targetItemLevelText": id_prefix + "Text"})], [
            obj("Text", [rect(0, 0, 1.2, 0.5), label("", 0.38, id=id_prefix + "Text")])],
            pos=(0, 1.05, 0), rot=(55, 0, 0)),
    ], id=id_prefix, active=active)


def merge_scene():
    slots, grids, items = [], [], []
    # Where the items stand at the start: (slot, chain index).
    start = {0: 0, 1: 0, 2: 0, 4: 1, 5: 1}
    for row in range(MERGE_ROWS):
        for col in range(MERGE_COLUMNS):
            i = row * MERGE_COLUMNS + col
            x = (col - (MERGE_COLUMNS - 1) / 2) * MERGE_GAP
            z = ((MERGE_ROWS - 1) / 2 - row) * MERGE_GAP
            fields = {"_connectedItemTransformTarget": "snap%d" % i}
            if i in start:
                fields["_tableItemConnectedToGrid"] = "item%dBase" % i
                _, stem, _, material, kind = MERGE_CHAINS[start[i]]
                items.append(merge_item("Item%d" % i, stem + "1", material, kind, "item%d" % i))
            slots.append(obj("Slot%d" % i, [box_collider(size=(1.4, 0.2, 1.4), trigger=False),
                                            comp("MergeTableGrid", fields, id="grid%d" % i)], [
                shape("Tile", BOX, "MergeSlot", scale=(1.4, 0.1, 1.4)),
                obj("Snap", id="snap%d" % i, pos=(0, 0.1, 0)),
            ], layer=SLOT_LAYER, pos=(r(x), 0, r(z))))
            grids.append("grid%d" % i)
    objects = [
        obj("Main Camera", [comp("Camera", {"fieldOfView": 50, "backgroundColor": SKY})], tag="MainCamera",
            pos=(0, 9.5, -5.4), rot=(60, 0, 0)),
        shape("Table", BOX, "MergeTable", pos=(0, -0.2, 0), scale=(5.6, 0.2, 5.6)),
        obj("Plane", [box_collider(size=(30, 0.1, 30), trigger=False, id="fakePlane")], layer=PLANE_LAYER,
            pos=(0, -0.05, 0)),
        *slots,
        *items,
        obj("Merge", [
            comp("MergeController", {"_mergeTableGridLayer": 1 << SLOT_LAYER, "_fakePlane": "fakePlane"}),
            comp("MergeTableGridsController", {"_mergeTableGrids": grids}),
            comp("MergeAnimator"),
        ]),
        obj("UI", [comp("Canvas"), comp("GraphicRaycaster")], [
            # The play area: every press that no button takes goes to the input hub.
            obj("Touch Catcher", [rect(stretch=True), image((1, 1, 1, 0), raycast=True, id="catcherImage"),
                                  comp("InputController", {"_raycastCatcher": "catcherImage"})]),
            obj("Title", [rect(0, -160, 1000, 140, anchor=(0.5, 1)), label("MERGE TABLE", 96, GOLD)]),
            obj("Hint", [rect(0, -280, 1000, 90, anchor=(0.5, 1)), label("Drag an item onto its twin", 54)]),
            obj("Spawn", [rect(0, 260, 520, 170, anchor=(0.5, 0)), image(GREEN, raycast=True), comp("Button"),
                          comp("MergeTableItemSpawner", {"_mergeTableItemPrefab": "MergeTableItem"})], [
                obj("Caption", [rect(0, 0, 520, 170), label("SPAWN", 72)])]),
        ]),
    ]
    return {"objects": objects}


# --- the side prototypes ---------------------------------------------------------------------

def sandbox_animator():
    """The cinematic figure's controller: each trigger leads to its state from any state."""
    trigger = lambda name: {"name": name, "type": 3}
    states = [("Next", 1.0, True), ("Jump", 0.5, False), ("Roll", 1.0, True), ("Star", 0.4, False),
              ("Falling", 1.0, True), ("Fell", 1.0, True)]
    write_resource("SandboxFigureAnimator", {"type": "engine.AnimatorController", "fields": {
        "name": "SandboxFigureAnimator",
        "parameters": [trigger(s[0]) for s in states],
        "states": [{"name": n, "clip": {"name": n, "length": length, "loop": loop, "events": []}}
                   for n, length, loop in states],
        "defaultState": "Next",
        "transitions": [{"fromAnyState": True, "to": n, "canTransitionToSelf": False,
                         "conditions": [{"mode": 0, "parameter": n}]} for n, _, _ in states]}})
    write_resource("SandboxWalkerAnimator", {"type": "engine.AnimatorController", "fields": {
        "name": "SandboxWalkerAnimator",
        "parameters": [{"name": "IsRunning", "type": 2, "defaultBool": False}],
        "states": [{"name": "Idle", "clip": {"name": "Idle", "length": 1.0, "loop": True, "events": []}},
                   {"name": "Run", "clip": {"name": "Run", "length": 0.6, "loop": True, "events": []}}],
        "defaultState": "Idle",
        "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"mode": 0, "parameter": "IsRunning"}]},
                        {"from": "Run", "to": "Idle", "conditions": [{"mode": 1, "parameter": "IsRunning"}]}]}})


def figure(name, material, scale=1.0, children=(), **where):
    """A round little figure: body and head."""
    return obj(name, [], [
        obj("Model", [], [
            shape("Body", CAPSULE, material, pos=(0, 0.7 * scale, 0), scale=(0.7 * scale, 0.7 * scale, 0.7 * scale)),
            shape("Head", SPHERE, "PlayerFace", pos=(0, 1.45 * scale, 0.05),
                  scale=(0.45 * scale, 0.45 * scale, 0.45 * scale)),
        ], id=name + "Model"),
        *children,
    ], id=name, **where)


def sandbox_scene():
    cinematic = figure("Figure", "PlayerBody", pos=(-1.6, 0, 6))
    cinematic["components"] = [
        comp("Animator", {"controller": "SandboxFigureAnimator"}, id="figureAnimator"),
        comp("WerewolfHumanAnimations", {
            "_animator": "figureAnimator", "_stickmanModel": "FigureModel", "_wereWolfSittingPosition": "landing",
            "_werewolfTransform": "werewolf", "RollCount": 2, "_jumpHeight": 4, "_jumpDuration": 1.6,
            "_rotationReferancePos": [360, 0, 0], "jump": True}),
    ]
    werewolf = obj("Werewolf", [], [shape("Body", SPHERE, "EnemyBody", pos=(0, 0.9, 0), scale=(1.6, 1.8, 1.6))],
                   id="werewolf", pos=(-1.6, 0, 10), scale=(0.1, 0.1, 0.1))
    walker = figure("Walker", "PlayerArmour", pos=(1.7, 0, 2.5), tag="Player")
    walker["components"] = [
        comp("CharacterMover", {"radius": 0.4, "height": 1.8}),
        comp("Animator", {"controller": "SandboxWalkerAnimator"}, id="walkerAnimator"),
        comp("SimpleAnimationController", {"_animator": "walkerAnimator"}),
        comp("SimpleMovementController", {"_model": "WalkerModel", "_speed": 4}),
        box_collider(size=(0.8, 1.8, 0.8), center=(0, 0.9, 0)),
    ]
    # The older tutorial's hand path, in screen pixels.
    old_path = obj("OldTutorialPath", [], [
        obj("P1", id="oldP1", transform={"position": [300, 1480, 0]}),
        obj("P2", id="oldP2", transform={"position": [780, 1480, 0]}),
    ])
    objects = [
        old_path,
        obj("Main Camera", [comp("Camera", {"fieldOfView": 55, "backgroundColor": SKY})], tag="MainCamera",
            pos=(0, 8, -6.5), rot=(38, 0, 0)),
        shape("Ground", PLANE, "LevelGrass", pos=(0, 0, 6), scale=(2, 1, 2)),
        cinematic,
        obj("Landing", [], [shape("Pad", CYLINDER, "LevelStart", pos=(0, 0.02, 0), scale=(1.6, 0.02, 1.6))],
            id="landing", pos=(-1.6, 0, 10)),
        werewolf,
        world_sign("JUMP AND ROLL", (-1.6, 3.4, 6), w=2.4, h=0.5, size=0.32),
        # The fill-counter zone the walker starts in: it counts while the walker stands in it.
        obj("FillZone", [comp("ProgressBarViewBase", {"_counterEndValue": 10}),
                         box_collider(size=(3, 2, 3), center=(0, 1, 0))], [
            shape("Floor", BOX, "GateGreen", pos=(0, 0.01, 0), scale=(3, 0.02, 3)),
        ], pos=(1.7, 0, 2.5)),
        walker,
        world_sign("JOYSTICK, FILL ZONE", (1.7, 2.4, 2.5), w=2.4, h=0.5, size=0.3),
        obj("UI", [comp("Canvas"), comp("GraphicRaycaster")], [
            # Presses in the upper half go to the input hub (a drag there ends the old tutorial);
            # the lower half is the joystick's.
            obj("Input", [rect(stretch=True), image((1, 1, 1, 0), raycast=True, id="catcherImage"),
                          comp("InputController", {"_raycastCatcher": "catcherImage",
                                                   "floatingJoystick": "joystick"})]),
            obj("JoystickArea", [comp("RectTransform", {"anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [0, 0]}),
                                 image((1, 1, 1, 0), raycast=True),
                                 comp("FloatingJoystick", {"background": "joystickBackground",
                                                           "handle": "joystickHandle", "handleRange": 1, "deadZone": 0},
                                      id="joystick")], [
                obj("Background", [dict(rect(0, 0, 260, 260), id="joystickBackground"), image((1, 1, 1, 0.25))], [
                    obj("Handle", [dict(rect(0, 0, 120, 120), id="joystickHandle"), image((1, 1, 1, 0.7))]),
                ]),
                obj("Hint", [rect(0, 120, 1000, 80, anchor=(0.5, 0)), label("Hold and drag here to walk", 48)]),
            ]),
            obj("Title", [rect(0, -160, 1000, 140, anchor=(0.5, 1)), label("SANDBOX", 96, GOLD)]),
            # The older hand tutorial: a hand that slides along its path until the first drag.
            obj("OldTutorials", [comp("TutorialController", {"_tutorialDictionary": {
                "m_keys": [3], "m_values": ["oldDragTutorial"]}}), comp("Test")]),
            obj("OldDragTutorial", [comp("DragTutorial", {
                "HandImage": "oldHand", "Text": "oldHandText", "_pathTransforms": ["oldP1", "oldP2"]},
                id="oldDragTutorial")], [
                obj("Hand", [dict(rect(-240, 520, 120, 160), id="oldHand"), image((1, 0.87, 0.75, 1), sprite="hand")]),
                obj("Text", [rect(0, 640, 900, 100), label("Drag here", 60, id="oldHandText")],
                    id="oldHandTextObject"),
            ], active=False),
        ]),
    ]
    return {"objects": objects}


def main():
    write_resource("Levels/Level_Test", template(test_level()))
    write_json(os.path.join("data", "scenes", "TestLevel.json"), test_level_scene())
    merge_assets()
    write_resource("MergeTableItem", template(merge_item("MergeTableItem", "MergeTableItemSO_Level1", "MergeBlue",
                                                         SPHERE, "item", active=True)))
    write_json(os.path.join("data", "scenes", "Merge.json"), merge_scene())
    sandbox_animator()
    write_json(os.path.join("data", "scenes", "Sandbox.json"), sandbox_scene())


if __name__ == "__main__":
    main()
