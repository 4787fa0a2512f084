#!/usr/bin/env python3
"""Writes data/scenes/Main.json, the boot scene, and the templates its object pool copies.

The boot scene holds what lives for the whole run of the game: the controllers, the navigation
screens and their widgets (the in-game panel with its tier bar, the game-over screen, the coin
counter and flight), input, the tutorial, the fader and the object pool. The pool's templates
(bullets, coins, effects and the creatures "Tier1Monling" .. "Tier21Monling") are written to
data/Resources/Pool and data/Resources/Monlings. Each level brings its own character, cameras
and run screens (tools/make_levels.py).

The scene is data; this script is how its long widget trees and upgrade ladders are laid out in
one readable place. Edit here and run it again (the output is stable); never edit the JSON.
"""
import json
import os

from scene_data import (BULLETS, CAPSULE, SPHERE, button, coin, color, comp, image, label, monling_material, obj, r, rect, shape,
                        sphere_collider, template, world_rect, write_animators, write_json, write_materials, write_resource)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

# Must match tools/make_levels.py (LEVEL_COUNT): the templates Levels/Level_1 .. Level_N.
LEVEL_COUNT = 6


def ladder(name, stages, price, coef):
    return {"featureName": name, "featureStages": [{"price": price(i), "coef": round(coef(i), 4)} for i in range(stages)]}


GOLD = (1.0, 0.82, 0.2, 1)
GREEN = (0.2, 0.74, 0.32, 1)
GREY = (0.45, 0.45, 0.5, 1)


def game_over_panel():
    plain = obj("PlainGroup", [rect(0, 0, 1080, 1920)], [
        obj("Earned", [rect(0, -120, 900, 140), label("", 120, GOLD, id="plainEarned")]),
        button("Claim", "plainClaim", "plainClaimText", "CLAIM", 0, -420, 560, 170, GREEN, sprite="buttonGreen"),
        obj("CoinStart", [rect(0, -120, 10, 10)], id="plainCoinStart"),
    ], id="plainGroup", active=False)
    fields = [obj("Field%d" % i, [rect(-300 + 150 * i, -260, 140, 90), image((0.25, 0.3, 0.5, 1)),
                                  label("x%d" % m, 54, id="fieldText%d" % i)], id="field%d" % i)
              for i, m in enumerate([2, 3, 5, 3, 2])]
    ad = obj("AdGroup", [rect(0, 0, 1080, 1920)], [
        obj("Earned", [rect(0, -80, 900, 140), label("", 120, GOLD, id="adEarned")]),
        *fields,
        obj("GaugeStart", [rect(-375, -180, 10, 10)], id="gaugeStart"),
        obj("GaugeEnd", [rect(375, -180, 10, 10)], id="gaugeEnd"),
        obj("Needle", [rect(-375, -180, 24, 90), image((1, 1, 1, 1))], id="needle"),
        button("Claim", "adClaim", "adClaimText", "CLAIM", 0, -460, 560, 170, GREEN, sprite="buttonGreen"),
        obj("CoinStart", [rect(0, -80, 10, 10)], id="adCoinStart"),
    ], id="adGroup", active=False)
    panel = {"type": "GameOverPanel", "fields": {
        "_victoryEmoji": "emoji_win", "_defeatEmoji": "emoji_lose",
        "_multiplierFields": [{"Field": "field%d" % i, "FieldText": "fieldText%d" % i, "MultiplierValue": m}
                              for i, m in enumerate([2, 3, 5, 3, 2])],
        "_levelCompleteMessage": "message", "_movingCoin": "coins", "_emojiBackground": "emojiBg",
        "_emojiImage": "emojiImage", "_rejectButton": "reject", "_rejectButtonText": "rejectText",
        "_multipliedAmountText": "multiplied",
        "_uiGroupWithAd": {"GroupMainObject": "adGroup", "EarnedAmountText": "adEarned", "ClaimButton": "adClaim",
                           "ClaimButtonText": "adClaimText", "MultiplierGauge": "needle",
                           "MultiplierGaugeStartPos": "gaugeStart", "MultiplierGaugeEndPos": "gaugeEnd",
                           "InitialCoinTransform": "adCoinStart"},
        "_uiGroupWithNoAd": {"GroupMainObject": "plainGroup", "ClaimButton": "plainClaim",
                             "ClaimButtonText": "plainClaimText", "EarnedAmountText": "plainEarned",
                             "InitialCoinTransform": "plainCoinStart"},
        "_adsAvailable": False}}
    return obj("GameOverPanel", [rect(stretch=True), image((0.05, 0.04, 0.12, 0.78), raycast=True), panel], [
        obj("Message", [rect(0, 560, 1000, 160), label("", 110)], id="message"),
        obj("EmojiBackground", [rect(0, 300, 280, 280), image((1, 1, 1, 0.15), sprite="glow")], [
            obj("Emoji", [rect(0, 0, 220, 220), image(GOLD)], id="emojiImage")], id="emojiBg"),
        obj("Multiplied", [rect(0, 40, 900, 100), label("", 70, GOLD)], id="multiplied"),
        plain, ad,
        button("Reject", "reject", "rejectText", "", 0, -680, 420, 120, GREY),
    ], id="gameOver", active=False)


def leaderboard_popup():
    """The league table popup's tree, from its template, with its view given an id here."""
    root = json.load(open(os.path.join(ROOT, "data", "Resources", "LeaderboardPopup.json")))["root"]
    for c in root["components"]:
        if c["type"] == "LeaderboardPopup":
            c["id"] = "leaderboardPopup"
    return root


# Canvas orders, back to front. The tutorial hand rests above the game's screens and panels but
# under popups and overlays; while a popup shows it is raised above every popup and overlay, and
# only the loading screen and the fade cover it.
HAND_CANVAS_ORDER = 15
POPUP_CANVAS_ORDER = 20
OVERLAY_CANVAS_ORDER = 30
HAND_RAISED_ORDER = 40
# The dimming of the game behind a popup or overlay (the alpha of a black background).
DIM_ALPHA = 0.6


def test_popup():
    """The empty popup for trying the popup navigation: a card with its title and a close button."""
    return obj("TestPopup", [rect(0, 0, 860, 620), image((0.16, 0.14, 0.28, 0.96), raycast=True, sprite="popupBackground"),
                             {"type": "Tavrin.Testing.TestPopup", "id": "testPopup", "fields": {
                                 "ContentType": "TestPopup", "CloseButton": "testPopupClose",
                                 "_closeButtonElements": ["testPopupCloseObject"]}}], [
        obj("Title", [rect(0, 170, 800, 140), label("TEST POPUP", 96, GOLD)]),
        obj("Text", [rect(0, 20, 800, 100), label("Popup navigation works", 54)]),
        obj("Close", [rect(0, -200, 420, 140), image(GREY, raycast=True), comp("Button", id="testPopupClose")], [
            obj("CloseText", [rect(0, 0, 420, 140), label("CLOSE", 64)])], id="testPopupCloseObject"),
    ], active=False)


def tutorial():
    """The drag-to-move tutorial: path points in screen pixels, the hand with its caption bubble,
    the shared resources and the step controller with both sequences. The hand and its tap mark
    rest invisible: only a playing tutorial shows them."""
    path = obj("TutorialPath", [], [
        obj("P1", [], id="tutorialP1", transform={"position": [340, 700, 0]}),
        obj("P2", [], id="tutorialP2", transform={"position": [740, 700, 0]}),
        obj("Arrow", [], id="tutorialArrow", active=False),
    ])
    hand = obj("TutorialCanvas", [{"type": "Canvas", "id": "handCanvas", "fields": {"sortingOrder": HAND_CANVAS_ORDER}}], [
        obj("Hand", [{"type": "TutorialHandBehaviour", "id": "tutorialHand", "fields": {
            "_pivot": "handPivot", "_rotationPivot": "handRotationPivot", "_center": "handCenter",
            "_tapIcon": "handTapIcon", "_handImage": "handImage", "_pointerDownTarget": "handPressed",
            "_pointTarget": "handPointing", "_texts": {"m_keys": ["Top"], "m_values": ["handTopBubble"]},
            "_canvas": "handCanvas", "_sortOrderTutorial": HAND_RAISED_ORDER}}], [
            obj("RotationPivot", [], [
                obj("Pivot", [], [
                    obj("Center", [], [
                        obj("HandImage", [rect(0, 0, 120, 160), dict(image((1, 1, 1, 0), sprite="hand"), id="handImage")]),
                        obj("TapIcon", [rect(0, 90, 70, 70), dict(image((1, 1, 1, 0), sprite="tapRing"), id="handTapIcon")]),
                    ], id="handCenter"),
                    obj("Pressed", [], id="handPressed", transform={"position": [0, -20, 0]}),
                    obj("Pointing", [], id="handPointing"),
                ], id="handPivot"),
                obj("TopBubble", [{"type": "TutorialTextBehaviour", "id": "handTopBubble",
                                   "fields": {"_textField": "handTopLabel", "_content": "handTopContent"}}], [
                    obj("Content", [rect(0, 220, 560, 120), image((0, 0, 0, 0.55))], [
                        obj("Label", [rect(0, 0, 540, 110), label("", 64, id="handTopLabel")])],
                        id="handTopContent", active=False)]),
            ], id="handRotationPivot")]),
    ])
    resources = obj("TutorialResources", [{"type": "TutorialResources", "fields": {"_hand": "tutorialHand"}}])
    steps = obj("Tutorials", [{"type": "TutorialStepController", "fields": {"_sequences": [
        {"type": "MoveWithJoystickSequence", "fields": {"_id": "MoveWithJoystickSequence", "_steps": [
            {"type": "MoveWithJoystickStep", "fields": {"_handPathTransforms": ["tutorialP1", "tutorialP2"]}}]}},
        {"type": "SwerveSequence", "fields": {"_id": "SwerveSequence", "_steps": [
            {"type": "SwerveStep", "fields": {"_leftPointTransform": "tutorialP1", "_rightPointTransform": "tutorialP2",
                                              "_arrow": "tutorialArrow"}}]}}]}}])
    return [path, hand, resources, steps]


def dimmed_background():
    """The black background that dims the game behind popups and overlays. It waits hidden under
    the popup root; its manager moves it under the popup or overlay root, behind the screen shown
    there, and hides it again when nothing shows."""
    background = obj("DimmedBackground", [rect(stretch=True),
                                          comp("RawImage", {"color": color((0, 0, 0, DIM_ALPHA)), "raycastTarget": True},
                                               id="dimImage")],
                     id="dimBackground", active=False)
    manager = obj("BlackenManager", [{"type": "BlackenManager", "fields": {
        "_popupRoot": "popupRoot", "_overlayRoot": "overlayRoot", "_backgroundObject": "dimBackground",
        "_backgroundObjectImage": "dimImage"}}])
    return background, manager


# --- pooled objects ----------------------------------------------------------------------------

def burst(name, c, count=12, speed=3.0, size=0.25, lifetime=0.5, cone=35, gravity=0.0, id=None, rot=(270, 0, 0),
          fade_to=None):
    """A one-shot particle burst that plays when its object is activated (as pooled effects are)."""
    fields = {"duration": 1, "looping": False, "startLifetime": lifetime, "startSpeed": speed, "startSize": size,
              "startColor": r(list(c)), "gravityModifier": gravity, "coneAngle": cone, "maxParticles": 64,
              "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": count}]}}
    if fade_to:
        fields["colorOverLifetime"] = {"enabled": True, "color": {
            "colorKeys": [{"color": [1, 1, 1], "time": 0}, {"color": r(list(fade_to)), "time": 1}],
            "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]}}
    return obj(name, [comp("ParticleSystem", fields, id=id)], rot=rot)


def forward_bullet(tag, kind, material, scale, rot):
    """A shot of one of the character's weapons: its look and a trail behind it."""
    return pooled(tag, [
        comp("PlayerBulletController", {"_bulletSpeed": 32, "_bulletParticles": ["trail"]}),
        sphere_collider(0.25),
    ], [
        shape("Shot", kind, material, scale=scale, rot=rot),
        obj("Trail", [comp("ParticleSystem", {
            "duration": 1, "looping": True, "startLifetime": 0.16, "startSpeed": 1.5, "startSize": 0.2,
            "startColor": [1, 0.7, 0.2, 1], "coneAngle": 8, "maxParticles": 32, "emission": {"rateOverTime": 60},
            "colorOverLifetime": {"enabled": True, "color": {
                "colorKeys": [{"color": [1, 1, 1], "time": 0}, {"color": [1, 0.5, 0.1], "time": 1}],
                "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]}}}, id="trail")],
            rot=(0, 180, 0)),
    ])


def pooled(name, components=(), children=(), tag=None):
    """A pool template's root: inactive, so that its copies wake up when they are handed out."""
    return template(obj(name, components, children, tag=tag, active=False))


def write_pool_templates():
    """The templates the object pool copies, under data/Resources/Pool and Resources/Monlings."""
    write_resource("Pool/PlayerBullet", pooled("PlayerBullet", [
        comp("PlayerBulletController", {"_bulletSpeed": 32, "_bulletParticles": ["bulletTrail"]}),
        sphere_collider(0.25),
    ], [
        shape("Ball", SPHERE, "Bullet", scale=(0.32, 0.32, 0.32)),
        # Recoloured by the shot's colour name (ParticleColorsSO), so its start colour is not white.
        obj("Trail", [comp("ParticleSystem", {
            "duration": 1, "looping": True, "startLifetime": 0.18, "startSpeed": 1.5, "startSize": 0.22,
            "startColor": [1, 0.7, 0.2, 1], "coneAngle": 8, "maxParticles": 32, "emission": {"rateOverTime": 60},
            "colorOverLifetime": {"enabled": True, "color": {
                "colorKeys": [{"color": [1, 1, 1], "time": 0}, {"color": [1, 0.5, 0.1], "time": 1}],
                "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]}}}, id="bulletTrail")],
            rot=(0, 180, 0)),
    ]))
    # The character's shots: one template per weapon bullet, recoloured like the creatures' by
    # the tier's colour name.
    for tag, (kind, material, scale, rot) in BULLETS.items():
        write_resource("Pool/" + tag, forward_bullet(tag, kind, material, scale, rot))
    # Shooting enemies fire these back along the track.
    write_resource("Pool/EnemyBullet", pooled("EnemyBullet", [
        comp("EnemyBulletController", {"_bulletSpeed": 16}),
        sphere_collider(0.3),
    ], [
        shape("Ball", SPHERE, "EnemyShot", scale=(0.4, 0.4, 0.4)),
        obj("Trail", [comp("ParticleSystem", {
            "duration": 1, "looping": True, "startLifetime": 0.25, "startSpeed": 1.0, "startSize": 0.3,
            "startColor": [1, 0.3, 0.35, 1], "coneAngle": 10, "maxParticles": 32, "emission": {"rateOverTime": 40},
            "colorOverLifetime": {"enabled": True, "color": {
                "colorKeys": [{"color": [1, 1, 1], "time": 0}, {"color": [0.6, 0.1, 0.2], "time": 1}],
                "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]}}})]),
    ]))
    write_resource("Pool/Coin", template(coin("Coin", "coinVfx", active=False)))
    write_resource("Pool/CoinCollectVFX", pooled("CoinCollectVFX", children=[
        burst("Sparkle", (1, 0.85, 0.25, 1), count=14, speed=3.5, size=0.22, fade_to=(1, 1, 0.6))]))
    write_resource("Pool/DropCoinVFX", pooled("DropCoinVFX", children=[
        burst("Sparkle", (1, 0.8, 0.2, 1), count=18, speed=5, size=0.3, gravity=1, cone=40, fade_to=(1, 0.6, 0.1))]))
    write_resource("Pool/Explosion", pooled("Explosion", [comp("ExplosionVFX", {"_particles": ["explosionParticles"]})], [
        burst("Particles", (1, 0.6, 0.2, 1), count=16, speed=4, size=0.35, lifetime=0.45, cone=70,
              id="explosionParticles", rot=(180, 0, 0), fade_to=(1, 0.3, 0.05))]))
    write_resource("Pool/UpgradedVFX", pooled("UpgradedVFX", children=[
        burst("Burst", (0.4, 1, 0.5, 1), count=30, speed=5, size=0.35, lifetime=0.8, cone=25, fade_to=(1, 1, 1))]))
    write_resource("Pool/GateHitVFX", pooled("GateHitVFX", children=[
        burst("Burst", (1, 1, 1, 1), count=10, speed=3, size=0.2, lifetime=0.35, cone=50, rot=(180, 0, 0))]))
    for tier in range(1, 22):
        write_resource("Monlings/Tier%dMonling" % tier, monling(tier))


def monling(tier):
    """The creature of one tier: a round body that grows and changes colour with its tier, the
    animator whose attack clip fires a shot and ends the cycle, and its damage label."""
    size = 0.55 + 0.025 * tier
    material = monling_material(tier)
    horns = [shape("Horn%d" % i, CAPSULE, material, pos=(r(-0.25 + 0.5 * i), r(size * 0.95), 0),
                   scale=(0.12, r(0.1 + 0.015 * tier), 0.12)) for i in range(2)] if tier > 7 else []
    return pooled("Tier%dMonling" % tier, [
        comp("MonlingBehavior", {"_monlingModel": "model", "_shootingOriginTransform": "origin",
                                 "_monlingAnimator": "animator", "_bulletTag": "MonlingBullet",
                                 "_offsets": {"frontOffset": 0.7, "backOffset": 0.7, "sideOffset": 0.6}},
             id="monling"),
        comp("Animator", {"controller": "MonlingAnimator"}, id="animator"),
        sphere_collider(0.45, center=(0, 0.5, 0)),
        comp("MonlingView", {"_targetMonling": "monling", "_monlingDamageText": "damage"}),
    ], [
        obj("Model", [], [
            shape("Body", SPHERE, material, pos=(0, size / 2, 0), scale=(size, size, size)),
            shape("EyeL", SPHERE, "PlayerFace", pos=(r(-size * 0.2), r(size * 0.65), r(size * 0.42)),
                  scale=(0.09, 0.11, 0.06)),
            shape("EyeR", SPHERE, "PlayerFace", pos=(r(size * 0.2), r(size * 0.65), r(size * 0.42)),
                  scale=(0.09, 0.11, 0.06)),
            *horns,
        ], id="model"),
        obj("Origin", id="origin", pos=(0, r(size / 2), r(size / 2 + 0.1))),
        # Under every screen, as the labels in the levels.
        obj("Label", [comp("Canvas", {"renderMode": 1, "sortingOrder": -20}), world_rect(1.6, 0.5, (0, r(size + 0.45)))], [
            obj("Text", [rect(0, 0, 1.6, 0.5), label("", 0.3, id="damage")])], pos=(0, r(size + 0.45), 0)),
    ], tag="Vimble")


POOLS = [
    # (tag, template, copies made up front; the pool grows when all are busy). "PlayerBullet" is
    # the creatures' shot; the character's weapons fire their own (BULLETS).
    ("PlayerBullet", "Pool/PlayerBullet", 24),
    *[(tag, "Pool/" + tag, 16) for tag in BULLETS],
    ("EnemyBullet", "Pool/EnemyBullet", 6),
    ("Coin", "Pool/Coin", 12),
    ("CoinCollectVFX", "Pool/CoinCollectVFX", 8),
    ("DropCoinVFX", "Pool/DropCoinVFX", 6),
    ("Explosion", "Pool/Explosion", 12),
    ("UpgradedVFX", "Pool/UpgradedVFX", 2),
    ("GateHitVFX", "Pool/GateHitVFX", 6),
] + [("Tier%dMonling" % t, "Monlings/Tier%dMonling" % t, 4 if t == 1 else 1) for t in range(1, 22)]


def object_pool():
    return obj("ObjectPool", [comp("ObjectPool", {"pools": [
        {"tag": tag, "templatePath": path, "size": size} for tag, path, size in POOLS]})])


# --- the in-game panel's tier bar ---------------------------------------------------------------

def tier_bar():
    """The experience bar: this tier's threshold and weapon, a slider, the next tier's."""
    return obj("YearBar", [rect(0, -360, 960, 110, anchor=(0.5, 1))], [
        obj("Current", [rect(-420, 0, 120, 80), label("", 48, id="yearCurrent")]),
        obj("CurrentIcon", [rect(-320, 0, 80, 80), image((0.85, 0.7, 0.5, 1), id="yearCurrentIcon")]),
        obj("Slider", [rect(0, 0, 460, 36), image((0.1, 0.08, 0.2, 0.7)),
                       comp("Slider", {"interactable": False, "fillRect": "yearFill"}, id="yearSlider")], [
            obj("Fill", [rect(stretch=True), image((0.45, 0.9, 0.4, 1))], id="yearFill")]),
        obj("NextIcon", [rect(320, 0, 80, 80), image((0.85, 0.7, 0.5, 1), id="yearNextIcon")]),
        obj("Next", [rect(420, 0, 120, 80), label("", 48, id="yearNext")]),
    ], id="yearBar")


WEAPON_SPRITES = ["weapon_%s" % w for w in
                  ("rock", "axe", "spear", "bow", "crossbow", "pistol", "rifle", "rifle_auto", "bazooka", "minigun")]


def boot_scene():
    """The boot scene as a tree (tools/make_test_scenes.py builds its test scene from it)."""
    level_list = [str(n) for n in range(1, LEVEL_COUNT + 1)]
    dim, dim_manager = dimmed_background()
    coins = [obj("Coin%d" % i, [rect(0, 0, 70, 70), image(GOLD, sprite="coin")], id="coin%d" % i) for i in range(10)]
    scene = {"objects": [
        obj("GameController", [{"type": "GameController"}]),
        obj("FeatureController", [{"type": "FeatureController", "fields": {
            "_tierStatsList": {"tierStatsList": ["TierStatsSO_%d" % t for t in range(1, 11)]}}}]),
        obj("UpgradeController", [{"type": "UpgradeController", "fields": {"_maxPlayerTier": 3, "upgradableFeaturesList": [
            ladder("Income", 30, lambda i: 100 + 60 * i, lambda i: 1 + 0.1 * i),
            ladder("Experience", 120, lambda i: 100 + 40 * i, lambda i: 20 + 20 * i),
            ladder("VimbleUpgrade", 30, lambda i: 120 + 70 * i, lambda i: 1 + 0.2 * i),
            ladder("AttackSpeed", 30, lambda i: 100 + 60 * i, lambda i: 1 + 0.05 * i),
        ]}}]),
        # Each level brings its own cameras (tagged "MainCamera"); this one only fills the screen
        # between one level's end and the next one's start.
        obj("Fallback Camera", [{"type": "Camera", "fields": {
            "fieldOfView": 60, "backgroundColor": {"r": 0.53, "g": 0.78, "b": 0.95, "a": 1}}}],
            transform={"position": [0, 6, -8], "rotation": [22, 0, 0]}),
        obj("AudioPlayer", [{"type": "AudioSource", "fields": {"playOnActivate": False}}, {"type": "AudioPlayer"}]),
        object_pool(),
        obj("LevelController", [{"type": "LevelController", "fields": {"_levelList": level_list}}]),
        obj("InLevelController", [{"type": "InLevelController"}]),
        obj("DebugOptions", [{"type": "DebugOptions"}]),
        obj("Panels", [{"type": "Canvas", "fields": {"sortingOrder": 0}}, {"type": "GraphicRaycaster"},
                       {"type": "KestrumNavigation.PanelManager", "fields": {"Variations": {
                           "m_keys": ["Default"],
                           "m_values": [{"m_keys": ["InGamePanel", "GameOverPanel"],
                                         "m_values": ["inGame", "gameOver"]}]}}}], [
            obj("InGamePanel", [rect(stretch=True), {"type": "InGamePanel", "fields": {
                "_levelText": "levelText", "_upgradeContainer": "upgrades", "isUpgradeAvailable": False,
                "_yearProgress": {"_root": "yearBar", "_currentProgressYearText": "yearCurrent",
                                  "_nextProgressYearText": "yearNext", "_currentProgressImage": "yearCurrentIcon",
                                  "_nextProgressImage": "yearNextIcon", "_slider": "yearSlider",
                                  "_weaponSprites": WEAPON_SPRITES}}}], [
                obj("LevelText", [rect(0, -230, 800, 130, anchor=(0.5, 1)), label("", 96)], id="levelText"),
                tier_bar(),
                obj("Upgrades", [rect(0, 0, 10, 10)], id="upgrades", active=False),
            ], id="inGame", active=False),
            game_over_panel(),
        ]),
        obj("Popups", [{"type": "Canvas", "fields": {"sortingOrder": POPUP_CANVAS_ORDER}}, {"type": "GraphicRaycaster"},
                       {"type": "PopupManager", "fields": {"Variations": {
                           "m_keys": ["Default"], "m_values": [{"m_keys": ["LeaderboardPopup", "TestPopup"],
                                                                "m_values": ["leaderboardPopup", "testPopup"]}]}}}],
            [dim, leaderboard_popup(), test_popup()], id="popupRoot"),
        obj("Overlays", [{"type": "Canvas", "fields": {"sortingOrder": OVERLAY_CANVAS_ORDER}}, {"type": "GraphicRaycaster"},
                         {"type": "OverlayManager"}], id="overlayRoot"),
        dim_manager,
        obj("Hud", [{"type": "Canvas", "fields": {"sortingOrder": 10}}], [
            obj("CoinCounter", [rect(-200, -100, 280, 100, anchor=(1, 1)), label("", 70, GOLD, id="counterText"),
                                {"type": "CurrencyElement", "fields": {"_currencyText": "counterText",
                                                                       "_coinContainer": "coinIcon"}}], [
                obj("CoinIcon", [rect(-180, 0, 80, 80), image(GOLD, sprite="coin")], id="coinIcon")], id="counter"),
            obj("Coins", [rect(0, 0, 10, 10), {"type": "MovingCoinAnimator", "fields": {
                "_coins": ["coin%d" % i for i in range(10)], "_targetPosition": "counter",
                "_targetPositionOffset": [0, 0, 0]}}], coins, id="coins"),
        ]),
        obj("UI", [{"type": "Canvas", "fields": {"sortingOrder": -10}}, {"type": "GraphicRaycaster"}], [
            obj("Touch Catcher", [rect(stretch=True), dict(image((1, 1, 1, 0), raycast=True), id="catcherImage"),
                                  {"type": "InputController", "fields": {"_raycastCatcher": "catcherImage"}}]),
            obj("Swerve Hand", [{"type": "RepeatableSwerveTutorial", "fields": {
                "_leftPoint": "handLeft", "_rightPoint": "handRight", "_hand": "hand", "_container": "handContainer"}}], [
                obj("Container", [], [
                    obj("Left", [], id="handLeft", transform={"position": [-200, -440, 0]}),
                    obj("Right", [], id="handRight", transform={"position": [200, -440, 0]}),
                    obj("Hand", [{"type": "RectTransform", "fields": {"sizeDelta": [120, 160]}},
                                 image((1, 0.87, 0.75, 0.95), sprite="hand")], id="hand",
                        transform={"position": [-200, -440, 0]}),
                ], id="handContainer", active=False)]),
        ]),
        *tutorial(),
        obj("Loading", [{"type": "Canvas", "fields": {"sortingOrder": 90}}], [
            obj("LoadingPanel", [rect(stretch=True), image((0.12, 0.1, 0.22, 1), raycast=True), {"type": "LoadingPanel"}],
                [obj("Title", [rect(0, 0, 1000, 160), label("MONLING RUN", 110)])])]),
        obj("Fade", [{"type": "Canvas", "fields": {"sortingOrder": 100}}], [
            obj("Fader", [rect(stretch=True), image((0, 0, 0, 1)),
                          {"type": "CrossfadeBehaviour", "fields": {"CrossfadeOut": 0.3, "CrossfadeIn": 0.3}}])]),
    ]}
    return scene


def main():
    write_materials()
    write_animators()
    write_pool_templates()
    write_json(os.path.join("data", "scenes", "Main.json"), boot_scene())


if __name__ == "__main__":
    main()
