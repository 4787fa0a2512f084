#!/usr/bin/env python3
"""Writes data/scenes/Main.json, the boot scene: controllers, screens and their widgets.

The scene is data; this script is how its long widget trees and upgrade ladders are laid out in
one readable place. Edit here and run it again (the output is stable), or edit the JSON by hand.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def rect(x=0, y=0, w=100, h=100, anchor=(0.5, 0.5), stretch=False):
    if stretch:
        return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}
    return {"type": "RectTransform",
            "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": [x, y], "sizeDelta": [w, h]}}


def image(color, raycast=False, **extra):
    return {"type": "Image", "fields": dict({"color": list(color), "raycastTarget": raycast}, **extra)}


def label(text="", size=60, color=(1, 1, 1, 1), id=None):
    c = {"type": "Label", "fields": {"text": text, "fontSize": size, "color": list(color), "alignment": 4,
                                     "raycastTarget": False}}
    if id:
        c["id"] = id
    return c


def obj(name, components=(), children=(), id=None, active=True, **extra):
    o = {"name": name}
    if id:
        o["id"] = id
    if not active:
        o["active"] = False
    o.update(extra)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def button(name, id, text_id, text, x, y, w, h, color):
    return obj(name, [rect(x, y, w, h), image(color, raycast=True), {"type": "Button"}],
               [obj(name + "Text", [rect(0, 0, w, h), label(text, 64, id=text_id)])], id=id)


def ladder(name, stages, price, coef):
    return {"featureName": name, "featureStages": [{"price": price(i), "coef": round(coef(i), 4)} for i in range(stages)]}


GOLD = (1.0, 0.82, 0.2, 1)
GREEN = (0.2, 0.74, 0.32, 1)
GREY = (0.45, 0.45, 0.5, 1)


def game_over_panel():
    plain = obj("PlainGroup", [rect(0, 0, 1080, 1920)], [
        obj("Earned", [rect(0, -120, 900, 140), label("", 120, GOLD, id="plainEarned")]),
        button("Claim", "plainClaim", "plainClaimText", "CLAIM", 0, -420, 560, 170, GREEN),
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
        button("Claim", "adClaim", "adClaimText", "CLAIM", 0, -460, 560, 170, GREEN),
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
        obj("EmojiBackground", [rect(0, 300, 280, 280), image((1, 1, 1, 0.15))], [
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


def tutorial():
    """The drag-to-move tutorial: path points in screen pixels, the hand with its caption bubble,
    the shared resources and the step controller with both sequences."""
    path = obj("TutorialPath", [], [
        obj("P1", [], id="tutorialP1", transform={"position": [340, 700, 0]}),
        obj("P2", [], id="tutorialP2", transform={"position": [740, 700, 0]}),
        obj("Arrow", [], id="tutorialArrow", active=False),
    ])
    hand = obj("TutorialCanvas", [{"type": "Canvas", "id": "handCanvas", "fields": {"sortingOrder": 15}}], [
        obj("Hand", [{"type": "TutorialHandBehaviour", "id": "tutorialHand", "fields": {
            "_pivot": "handPivot", "_rotationPivot": "handRotationPivot", "_center": "handCenter",
            "_tapIcon": "handTapIcon", "_handImage": "handImage", "_pointerDownTarget": "handPressed",
            "_pointTarget": "handPointing", "_texts": {"m_keys": ["Top"], "m_values": ["handTopBubble"]},
            "_canvas": "handCanvas"}}], [
            obj("RotationPivot", [], [
                obj("Pivot", [], [
                    obj("Center", [], [
                        obj("HandImage", [rect(0, 0, 120, 160), dict(image((1, 0.87, 0.75, 1), sprite="hand"), id="handImage")]),
                        obj("TapIcon", [rect(0, 90, 70, 70), dict(image((1, 1, 1, 0.8)), id="handTapIcon")]),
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


def main():
    level_list = ["1", "2", "3"]
    coins = [obj("Coin%d" % i, [rect(0, 0, 70, 70), image(GOLD)], id="coin%d" % i) for i in range(10)]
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
        obj("Main Camera", [{"type": "Camera", "fields": {
            "fieldOfView": 60, "backgroundColor": {"r": 0.53, "g": 0.78, "b": 0.95, "a": 1}}}],
            tag="MainCamera", transform={"position": [0, 6, -8], "rotation": [22, 0, 0]}),
        obj("AudioPlayer", [{"type": "AudioSource", "fields": {"playOnActivate": False}}, {"type": "AudioPlayer"}]),
        obj("LevelController", [{"type": "LevelController", "fields": {"_levelList": level_list}}]),
        obj("InLevelController", [{"type": "InLevelController"}]),
        obj("DebugOptions", [{"type": "DebugOptions"}]),
        obj("Panels", [{"type": "Canvas", "fields": {"sortingOrder": 0}}, {"type": "GraphicRaycaster"},
                       {"type": "KestrumNavigation.PanelManager", "fields": {"Variations": {
                           "m_keys": ["Default"],
                           "m_values": [{"m_keys": ["InGamePanel", "GameOverPanel"],
                                         "m_values": ["inGame", "gameOver"]}]}}}], [
            obj("InGamePanel", [rect(stretch=True), {"type": "InGamePanel", "fields": {
                "_levelText": "levelText", "_upgradeContainer": "upgrades", "isUpgradeAvailable": False}}], [
                obj("LevelText", [rect(0, -230, 800, 130, anchor=(0.5, 1)), label("", 96)], id="levelText"),
                obj("Upgrades", [rect(0, 0, 10, 10)], id="upgrades", active=False),
            ], id="inGame", active=False),
            game_over_panel(),
        ]),
        obj("Popups", [{"type": "Canvas", "fields": {"sortingOrder": 20}}, {"type": "GraphicRaycaster"},
                       {"type": "PopupManager", "fields": {"Variations": {
                           "m_keys": ["Default"], "m_values": [{"m_keys": ["LeaderboardPopup"],
                                                                "m_values": ["leaderboardPopup"]}]}}}],
            [leaderboard_popup()]),
        obj("Overlays", [{"type": "Canvas", "fields": {"sortingOrder": 30}}, {"type": "GraphicRaycaster"},
                         {"type": "OverlayManager"}]),
        obj("Hud", [{"type": "Canvas", "fields": {"sortingOrder": 10}}], [
            obj("CoinCounter", [rect(-200, -100, 280, 100, anchor=(1, 1)), label("", 70, GOLD, id="counterText"),
                                {"type": "CurrencyElement", "fields": {"_currencyText": "counterText",
                                                                       "_coinContainer": "coinIcon"}}], [
                obj("CoinIcon", [rect(-180, 0, 80, 80), image(GOLD)], id="coinIcon")], id="counter"),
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
    with open(os.path.join(ROOT, "data", "scenes", "Main.json"), "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
