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

from scene_data import (BOX, CAPSULE, CYLINDER, LANE_CENTER, LANE_LEFT, LANE_RIGHT, LANE_WIDTH, PLANE, SPHERE,
                        box_collider, button, coin, comp, image, label, obj, r, rect, shape, template, write_animators,
                        write_materials, write_resource)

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

def character(level, base_speed):
    """The runner at the start line: controller, model with its attack animation, shot point,
    creature queue and the three cameras that follow it."""
    cams = [
        # In the menu the camera stands behind, low, where the character turns to look at it.
        obj("MenuCamera", [comp("Camera", {"fieldOfView": 50, "backgroundColor": [0.55, 0.8, 0.97, 1]})],
            id="menuCamera", tag="MainCamera", pos=(-0.8, 3.8, -7.5), rot=(18, 6, 0)),
        obj("RunningCamera", [comp("Camera", {"fieldOfView": 60, "backgroundColor": [0.55, 0.8, 0.97, 1]})],
            id="runningCamera", tag="MainCamera", active=False, pos=(0, 7.5, -8.5), rot=(27, 0, 0)),
        obj("EndGameCamera", [comp("Camera", {"fieldOfView": 60, "backgroundColor": [0.55, 0.8, 0.97, 1]})],
            id="endGameCamera", tag="MainCamera", active=False, pos=(0, 10.5, -10.5), rot=(34, 0, 0)),
    ]
    # Turned to the menu camera until the run starts, when the controller turns it forward.
    model = obj("Model", [comp("Animator", {"controller": "PlayerAnimator"}),
                          comp("PlayerAnimationEventController")], [
        shape("Body", CAPSULE, "PlayerBody", pos=(0, 0.72, 0), scale=(0.85, 0.55, 0.75)),
        shape("Belly", SPHERE, "PlayerBelly", pos=(0, 0.7, 0.2), scale=(0.62, 0.75, 0.45)),
        shape("Head", SPHERE, "PlayerBody", pos=(0, 1.55, 0), scale=(0.8, 0.75, 0.75)),
        shape("EyeL", SPHERE, "PlayerFace", pos=(-0.17, 1.65, 0.32), scale=(0.13, 0.17, 0.1)),
        shape("EyeR", SPHERE, "PlayerFace", pos=(0.17, 1.65, 0.32), scale=(0.13, 0.17, 0.1)),
        shape("EarL", CAPSULE, "PlayerBody", pos=(-0.3, 1.95, 0), rot=(0, 0, 25), scale=(0.16, 0.2, 0.12)),
        shape("EarR", CAPSULE, "PlayerBody", pos=(0.3, 1.95, 0), rot=(0, 0, -25), scale=(0.16, 0.2, 0.12)),
        shape("Weapon", BOX, "PlayerWeapon", pos=(0.45, 0.95, 0.3), scale=(0.16, 0.16, 0.75)),
    ], id="model", rot=(0, 190, 0))
    queue = obj("MonlingQueue", [comp("MonlingQueueController", {
        "_parentTransform": "monlingQueue", "_monlingCountToShow": 3}, id="monlingQueueController")],
        id="monlingQueue", pos=(0, 0, -1.5))
    return obj("Player", [
        comp("PlayerController", {
            "_swerveBehaviour": {"_swerveSpeed": 0.4, "_maxSwerveAmount": 0.5},
            "_playerConfiguration": {"_modelTransform": "model", "_playerTransform": "player",
                                     "_bulletSpawnTransform": "bulletSpawn", "_baseSpeed": base_speed},
            "_monlingQueue": "monlingQueueController",
            "_defaultBulletTag": "PlayerBullet"}),
        box_collider(size=(0.8, 1.8, 0.8), center=(0, 0.9, 0)),
    ], [
        model,
        obj("BulletSpawn", id="bulletSpawn", pos=(0.3, 1.0, 0.9)),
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
        for side, x in (("L", LANE_LEFT - 3 - (i % 3)), ("R", LANE_RIGHT + 3 + (i * 2 % 3))):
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
        obj("Canvas", [comp("Canvas", WORLD_LABELS), rect(0, 0, 2.2, 0.25)], [
            obj("Back", [rect(0, 0, 2.2, 0.25), image((0.1, 0.1, 0.15, 0.8))]),
            obj("Fill", [rect(0, 0, 2.2, 0.25), image((0.95, 0.35, 0.35, 1), id=fill, type=1, fillMethod=0,
                                                      fillAmount=0)]),
        ], id=canvas, pos=(0, 1.3, -0.3)),
    ], tag="Targetable", pos=(x, 1.4, z)))


def mesh_of(kind, material):
    return comp("MeshRenderer", {"shape": kind, "material": material})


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
                obj("Label", [comp("Canvas", WORLD_LABELS), rect(0, 0, 2, 1)], [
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
            button("Continue", "continueButton", "continueText", "CONTINUE", 0, -420, 600, 170, GREEN),
        ], id="endPanel", active=False),
    ])
    # Above the touch catcher (-10), below the navigation panels (0): the game-over screen covers
    # the end-of-run screen's dark background.
    level.add(obj("Screens", [comp("Canvas", {"sortingOrder": -1}), comp("GraphicRaycaster")], [main_menu, end_game]))


def hit_numbers(level):
    """The damage numbers that hits on blocks and badges show."""
    level.add(obj("HitNumbers", [comp("DamageNumberEffect", {"lifetime": 0.8, "riseDistance": 1.2,
                                                               "color": [1, 0.95, 0.4, 1], "scale": 1.1},
                                      id="hitNumbers")]))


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
    """Level n: a longer wall, more coins and speed zones, and badges from level 2 on."""
    level = Level(n)
    rows = 6 + n
    finish_z = WALL_Z + (rows - 1) * WALL_ROW_GAP + 8
    track_end = finish_z + 30
    track(level, track_end)
    level.add(character(level, base_speed=12 + 0.5 * (n - 1)))

    coin_row(level, 18, LANE_CENTER, 5)
    coin_arc(level, 40, 6 + n)
    speed_zone(level, 62)
    coin_row(level, 84, COLUMNS[0], 4 + n // 2)
    coin_row(level, 84, COLUMNS[2], 4 + n // 2)
    if n >= 2:
        badge(level, COLUMNS[1], 110)
    coin_arc(level, 122, 6 + n)
    if n >= 3:
        speed_zone(level, 140, speed_to_add=5)
    coin_row(level, 160, COLUMNS[n % 3], 5 + n)
    if n >= 4:
        badge(level, COLUMNS[(n + 1) % 3], 176)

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
