#!/usr/bin/python3
"""Draws the game's UI sprites into data/sprites as PNG files, from shapes.

Run it as `tools/make_sprites.py` (Debian's /usr/bin/python3 with python3-pil, which
scripts/setup installs). Each sprite is drawn four times larger and scaled down, so edges are
smooth, and keeps a transparent margin. Sizes are the sizes the screens give them on the
1080x1920 canvas.

Most sprites are drawn in white and greys: the image that shows one tints it with its own colour
(gold coins, green buttons, a colour per league), so one drawing serves every tint. Flags and the
creature progress rings are drawn in colour and shown untinted.
Run it again to regenerate them; the output is stable.
"""
import math
import os

from PIL import Image, ImageDraw

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT = os.path.join(ROOT, "data", "sprites")
SS = 4  # drawn this many times larger, then scaled down

try:
    LANCZOS = Image.Resampling.LANCZOS
except AttributeError:  # Pillow before 9.1
    LANCZOS = Image.LANCZOS


def grey(v, a=255):
    v = int(round(v * 255))
    return (v, v, v, a)


WHITE = grey(1.0)
DARK = grey(0.32)


class Sprite:
    """A canvas in sprite pixels; coordinates are scaled to the larger drawing."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.im = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.im)

    def s(self, *v):
        return [x * SS for x in v]

    def pts(self, points):
        return [(x * SS, y * SS) for x, y in points]

    def rrect(self, x0, y0, x1, y1, r, fill=None, outline=None, width=0):
        self.d.rounded_rectangle(self.s(x0, y0, x1, y1), radius=r * SS, fill=fill, outline=outline,
                                 width=int(width * SS))

    def rect(self, x0, y0, x1, y1, fill):
        self.d.rectangle(self.s(x0, y0, x1, y1), fill=fill)

    def circle(self, cx, cy, r, fill=None, outline=None, width=0):
        self.d.ellipse(self.s(cx - r, cy - r, cx + r, cy + r), fill=fill, outline=outline, width=int(width * SS))

    def poly(self, points, fill):
        self.d.polygon(self.pts(points), fill=fill)

    def line(self, points, fill, width):
        self.d.line(self.pts(points), fill=fill, width=int(width * SS), joint="curve")
        for x, y in (points[0], points[-1]):  # round caps
            self.circle(x, y, width / 2, fill=fill)

    def arc(self, cx, cy, r, start, end, fill, width):
        self.d.arc(self.s(cx - r, cy - r, cx + r, cy + r), start, end, fill=fill, width=int(width * SS))

    def pie(self, cx, cy, r, start, end, fill):
        self.d.pieslice(self.s(cx - r, cy - r, cx + r, cy + r), start, end, fill=fill)

    def clip_to(self, mask_draw):
        """Keeps only what lies inside a mask drawn by `mask_draw(sprite_like)`."""
        mask = Image.new("L", self.im.size, 0)
        m = Sprite(self.w, self.h)
        m.im, m.d = mask, ImageDraw.Draw(mask)
        mask_draw(m)
        alpha = self.im.getchannel("A")
        self.im.putalpha(Image.composite(alpha, Image.new("L", self.im.size, 0), mask))

    def save(self, name):
        path = os.path.join(OUT, name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        self.im.resize((self.w, self.h), LANCZOS).save(path, optimize=True)


def star(cx, cy, r_out, r_in, points=5, turn=-90):
    out = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180 / points)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def regular(cx, cy, r, n, turn=-90):
    return [(cx + r * math.cos(math.radians(turn + i * 360 / n)), cy + r * math.sin(math.radians(turn + i * 360 / n)))
            for i in range(n)]


# --- currency, hand, tutorial ----------------------------------------------------------------

def coin():
    s = Sprite(96, 96)
    s.circle(48, 50, 44, fill=grey(0.62))        # the coin's edge, seen below its face
    s.circle(48, 46, 44, fill=grey(0.98))
    s.circle(48, 46, 34, fill=grey(0.80))        # the raised rim around a sunken face
    s.circle(48, 47, 31, fill=grey(0.92))
    s.poly(star(48, 48, 21, 9), fill=grey(0.66))  # struck star, its shadow, then its face
    s.poly(star(48, 46, 21, 9), fill=grey(1.0))
    s.arc(48, 46, 40, 200, 250, fill=WHITE, width=4)  # shine
    s.save("coin")


def gem():
    s = Sprite(96, 96)
    top, mid, bottom = 18, 38, 84
    s.poly([(22, mid), (34, top), (62, top), (74, mid), (48, bottom)], fill=(40, 150, 230, 255))
    s.poly([(34, top), (62, top), (56, mid), (40, mid)], fill=(150, 225, 255, 255))
    s.poly([(22, mid), (34, top), (40, mid)], fill=(95, 195, 250, 255))
    s.poly([(74, mid), (62, top), (56, mid)], fill=(70, 170, 240, 255))
    s.poly([(22, mid), (40, mid), (48, bottom)], fill=(60, 165, 240, 255))
    s.poly([(40, mid), (56, mid), (48, bottom)], fill=(110, 205, 255, 255))
    s.poly([(56, mid), (74, mid), (48, bottom)], fill=(25, 120, 205, 255))
    s.line([(38, 24), (44, 24)], fill=(235, 250, 255, 255), width=3)
    s.save("gem")


def hand():
    """A hand pointing up with its index finger, light (tinted to skin), with a dark outline."""
    s = Sprite(120, 160)
    outline, fill, shade = grey(0.36), grey(1.0), grey(0.86)

    def shape(pad, colour):
        s.rrect(44 - pad, 10 - pad, 66 + pad, 92, 11 + pad, fill=colour)            # index finger
        for x0, top in ((64, 62), (81, 68), (96, 78)):                              # folded fingers
            s.rrect(x0 - pad, top - pad, x0 + 18 + pad, top + 44 + pad, 9 + pad, fill=colour)
        s.rrect(30 - pad, 80 - pad, 112 + pad, 140 + pad, 22 + pad, fill=colour)   # palm
        s.poly([(34 - pad, 96), (14 - pad, 78 - pad), (6 - pad, 88), (30, 126 + pad)], fill=colour)  # thumb
        s.circle(10, 83, 9 + pad, fill=colour)
        s.rrect(40 - pad, 132, 104 + pad, 152 + pad, 8 + pad, fill=colour)         # cuff of the wrist

    shape(5, outline)
    shape(0, fill)
    s.rrect(40, 132, 104, 152, 8, fill=shade)
    for x in (73, 90, 105):  # the knuckle creases
        s.line([(x, 84), (x, 96)], fill=grey(0.7), width=2.5)
    s.rrect(49, 16, 61, 30, 5, fill=grey(0.9))  # the nail
    s.save("hand")


def glow():
    """A soft round light behind the game-over face."""
    s = Sprite(280, 280)
    for i in range(40):
        r = 138 - i * 2.2
        s.circle(140, 140, r, fill=grey(1.0, int(255 * min(1.0, (i + 1) / 40) ** 1.5)))
    s.save("glow")


def years_icon():
    """The experience mark beside the character's years: an hourglass."""
    s = Sprite(48, 48)
    s.circle(24, 24, 22, fill=grey(0.62))
    s.circle(24, 23, 22, fill=grey(1.0))
    s.rect(14, 9, 34, 13, fill=DARK)
    s.rect(14, 33, 34, 37, fill=DARK)
    s.poly([(16, 13), (32, 13), (25.5, 23), (32, 33), (16, 33), (22.5, 23)], fill=grey(0.45))
    s.poly([(19, 30), (29, 30), (24, 25)], fill=grey(0.9))
    s.save("yearsIcon")


def tap_ring():
    s = Sprite(72, 72)
    s.circle(36, 36, 31, outline=grey(1.0, 150), width=5)
    s.circle(36, 36, 20, outline=grey(1.0, 220), width=5)
    s.circle(36, 36, 9, fill=WHITE)
    s.save("tapRing")


# --- tier badges: the weapon of each tier on a medallion ---------------------------------------

def medallion(s):
    s.circle(48, 50, 44, fill=grey(0.55))
    s.circle(48, 47, 44, fill=grey(1.0))
    s.circle(48, 47, 37, fill=grey(0.84))


def weapon_rock(s):
    s.poly([(26, 62), (30, 42), (44, 30), (62, 33), (72, 48), (70, 64), (52, 70), (34, 70)], fill=DARK)
    s.poly([(38, 44), (48, 36), (58, 38), (50, 46)], fill=grey(0.6))


def weapon_axe(s):
    s.line([(32, 74), (62, 26)], fill=DARK, width=7)
    s.poly([(52, 24), (74, 20), (80, 44), (64, 48), (56, 40)], fill=DARK)


def weapon_spear(s):
    s.line([(28, 72), (62, 32)], fill=DARK, width=6)
    s.poly([(56, 30), (74, 20), (68, 40)], fill=DARK)
    s.line([(34, 60), (40, 66)], fill=grey(0.6), width=3)


def weapon_bow(s):
    s.arc(38, 48, 30, 290, 70, fill=DARK, width=6)
    s.line([(48, 20), (48, 76)], fill=grey(0.45), width=2)
    s.line([(30, 48), (74, 48)], fill=DARK, width=4)
    s.poly([(74, 41), (84, 48), (74, 55)], fill=DARK)


def weapon_crossbow(s):
    s.line([(30, 62), (68, 38)], fill=DARK, width=8)
    s.arc(56, 44, 22, 190, 330, fill=DARK, width=5)
    s.line([(36, 30), (70, 64)], fill=grey(0.45), width=2)
    s.poly([(66, 30), (80, 28), (74, 40)], fill=DARK)


def gun(s, barrel_end, barrel_h, grip=True, body=(26, 38, 58, 52)):
    x0, y0, x1, y1 = body
    s.rrect(x0, y0, x1, y1, 4, fill=DARK)
    s.rrect(x1 - 4, y0 + 2, barrel_end, y0 + 2 + barrel_h, 2, fill=DARK)
    if grip:
        s.poly([(x0 + 4, y1 - 2), (x0 + 16, y1 - 2), (x0 + 12, y1 + 20), (x0, y1 + 20)], fill=DARK)


def weapon_pistol(s):
    gun(s, 72, 9, body=(28, 36, 54, 50))


def weapon_rifle(s):
    s.poly([(14, 46), (30, 40), (34, 54), (16, 60)], fill=DARK)  # stock
    gun(s, 84, 6, body=(30, 40, 56, 52))


def weapon_rifle_auto(s):
    weapon_rifle(s)
    s.rrect(44, 52, 52, 70, 2, fill=DARK)  # magazine
    s.rect(62, 34, 66, 42, fill=DARK)      # sight


def weapon_bazooka(s):
    s.rrect(14, 38, 82, 56, 8, fill=DARK)
    s.rrect(74, 34, 86, 60, 4, fill=DARK)
    s.rect(38, 56, 46, 70, fill=DARK)
    s.circle(24, 47, 4, fill=grey(0.6))


def weapon_minigun(s):
    for i, y in enumerate((36, 44, 52)):
        s.rrect(40, y, 86, y + 6, 3, fill=DARK)
    s.rrect(18, 32, 46, 62, 6, fill=DARK)
    s.rrect(24, 62, 36, 74, 3, fill=DARK)
    s.circle(32, 47, 5, fill=grey(0.6))


WEAPONS = ["rock", "axe", "spear", "bow", "crossbow", "pistol", "rifle", "rifle_auto", "bazooka", "minigun"]


def weapons():
    for name in WEAPONS:
        s = Sprite(96, 96)
        medallion(s)
        globals()["weapon_" + name](s)
        s.save("weapon_" + name)


# --- creatures on the upgrade card ---------------------------------------------------------------

def monling(level):
    """The creature the next upgrade brings, plumper and more horned as it grows."""
    s = Sprite(96, 96)
    horns = level - 1
    for i in range(horns):
        a = math.radians(-90 + (i - (horns - 1) / 2) * 30)
        bx, by = 48 + 28 * math.cos(a), 54 + 28 * math.sin(a)
        tx, ty = 48 + 46 * math.cos(a), 54 + 46 * math.sin(a)
        nx, ny = -math.sin(a) * 7, math.cos(a) * 7
        s.poly([(bx + nx, by + ny), (tx, ty), (bx - nx, by - ny)], fill=grey(0.7))
    s.circle(26, 30, 10, fill=grey(0.78))  # ears
    s.circle(70, 30, 10, fill=grey(0.78))
    s.circle(48, 56, 32, fill=grey(0.6))
    s.circle(48, 54, 32, fill=grey(1.0))
    s.circle(48, 66, 16, fill=grey(0.86))  # belly
    for x in (37, 59):
        s.circle(x, 48, 7, fill=WHITE, outline=DARK, width=2)
        s.circle(x + 1, 49, 3.5, fill=grey(0.15))
    s.arc(48, 58, 8, 20, 160, fill=DARK, width=2.5)
    s.save("monling_%d" % level)


def monling_progress(k):
    """How far the creature upgrade has come: k of four quarters lit."""
    s = Sprite(96, 96)
    s.circle(48, 48, 42, fill=(30, 26, 50, 230))
    for q in range(4):
        colour = (110, 225, 90, 255) if q < k else (90, 86, 110, 255)
        s.arc(48, 48, 36, -90 + q * 90 + 6, -90 + (q + 1) * 90 - 6, fill=colour, width=10)
    s.circle(48, 48, 18, fill=(110, 225, 90, 255) if k >= 4 else (60, 56, 80, 255))
    if k >= 4:
        s.line([(40, 48), (46, 54), (57, 41)], fill=WHITE, width=4)
    s.save("monling_progress_%d" % k)


# --- game-over faces -------------------------------------------------------------------------------

def emoji(win):
    s = Sprite(220, 220)
    s.circle(110, 116, 96, fill=grey(0.62))
    s.circle(110, 110, 96, fill=grey(1.0))
    s.arc(110, 110, 84, 200, 250, fill=WHITE, width=6)
    if win:
        for x in (76, 144):  # eyes closed in a grin
            s.arc(x, 96, 16, 200, 340, fill=DARK, width=8)
        s.pie(110, 118, 52, 0, 180, fill=DARK)
        s.pie(110, 140, 24, 20, 160, fill=grey(0.78))  # tongue
        for x in (58, 162):
            s.circle(x, 132, 12, fill=grey(0.84))       # cheeks
    else:
        for x in (78, 142):
            s.circle(x, 98, 11, fill=DARK)
        s.arc(110, 182, 50, 235, 305, fill=DARK, width=9)
        s.poly([(150, 110), (160, 128), (140, 128)], fill=grey(0.8))  # a tear
        s.circle(150, 130, 10, fill=grey(0.8))
    s.save("emoji_win" if win else "emoji_lose")


# --- panels, buttons, the league table ------------------------------------------------------------

def popup_background():
    w, h = 760, 1000
    s = Sprite(w, h)
    s.rrect(6, 10, w - 6, h - 2, 48, fill=grey(0.45, 200))  # drop shadow below the panel
    s.rrect(6, 4, w - 6, h - 10, 46, fill=grey(1.0))
    s.rrect(16, 14, w - 16, h - 20, 38, fill=grey(0.86))
    s.rrect(16, 14, w - 16, 120, 38, fill=grey(0.96))       # header band behind the title
    s.rect(16, 90, w - 16, 120, fill=grey(0.96))
    s.save("popupBackground")


def button_green():
    w, h = 300, 100
    s = Sprite(w, h)
    s.rrect(4, 10, w - 4, h - 3, 30, fill=grey(0.62))   # the lip under the face
    s.rrect(4, 4, w - 4, h - 12, 30, fill=grey(1.0))
    s.rrect(18, 9, w - 18, 30, 12, fill=(255, 255, 255, 255))
    s.rrect(10, 34, w - 10, h - 16, 24, fill=grey(0.9))
    s.save("buttonGreen")


def leaderboard_row():
    w, h = 640, 54
    s = Sprite(w, h)
    s.rrect(2, 2, w - 2, h - 2, 14, fill=grey(1.0))
    s.rrect(2, 28, w - 2, h - 2, 14, fill=grey(0.88))
    s.rect(2, 28, w - 2, 40, fill=grey(0.88))
    s.save("leaderboardRow")


def leaderboard_frame(first):
    w, h = 660, 62
    s = Sprite(w, h)
    s.rrect(3, 3, w - 3, h - 3, 18, outline=WHITE, width=5 if not first else 7)
    if first:  # a star at each end marks the leader
        for x in (26, w - 26):
            s.poly(star(x, h / 2, 14, 6), fill=WHITE)
    s.save("leaderboardFrameFirst" if first else "leaderboardFrame")


def leaderboard_column():
    w, h = 680, 375
    s = Sprite(w, h)
    s.rrect(2, 2, w - 2, h - 2, 26, fill=WHITE)
    s.save("leaderboardColumn")


def shield(s, cx, cy, r, fill):
    s.poly([(cx - r, cy - r * 0.8), (cx, cy - r * 1.05), (cx + r, cy - r * 0.8), (cx + r * 0.9, cy + r * 0.25),
            (cx, cy + r * 1.05), (cx - r * 0.9, cy + r * 0.25)], fill=fill)


def league_badge(name, locked=False):
    s = Sprite(140, 140)
    shield(s, 70, 74, 58, grey(0.5))
    shield(s, 70, 70, 58, grey(0.92) if not locked else grey(0.62))
    if not locked:
        s.poly([(18, 26), (70, 13), (70, 70), (16, 68)], fill=grey(1.0))  # the lit half
        s.clip_to(lambda m: shield(m, 70, 74, 58, 255) or shield(m, 70, 70, 58, 255))
    shield(s, 70, 70, 44, grey(0.78) if not locked else grey(0.5))
    if locked:  # a padlock
        s.arc(70, 62, 14, 180, 360, fill=grey(0.9), width=6)
        s.rect(56, 61, 59, 66, fill=grey(0.9))
        s.rect(81, 61, 84, 66, fill=grey(0.9))
        s.rrect(50, 64, 90, 96, 6, fill=grey(0.92))
        s.circle(70, 78, 5, fill=grey(0.4))
        s.rect(68, 80, 72, 88, fill=grey(0.4))
    else:
        s.poly(star(70, 72, 28, 12), fill=grey(0.6))
        s.poly(star(70, 69, 28, 12), fill=WHITE)
    s.save(name)


def league_badge_frame():
    s = Sprite(160, 160)
    s.circle(80, 80, 74, outline=WHITE, width=6)
    s.circle(80, 80, 64, outline=grey(1.0, 120), width=3)
    for i in range(12):
        a = math.radians(i * 30)
        s.circle(80 + 74 * math.cos(a), 80 + 74 * math.sin(a), 5, fill=WHITE)
    s.save("leagueBadgeFrame")


# --- flags ----------------------------------------------------------------------------------------------

FW, FH = 56, 38
RED, BLUE, WHITE_F = (206, 32, 41, 255), (0, 47, 135, 255), (255, 255, 255, 255)


def flag(name, draw):
    s = Sprite(FW, FH)
    draw(s)
    s.clip_to(lambda m: m.rrect(1, 1, FW - 1, FH - 1, 5, fill=255))
    # A thin dark edge keeps white flags apart from a light row.
    edge = Sprite(FW, FH)
    edge.rrect(1, 1, FW - 1, FH - 1, 5, outline=(0, 0, 0, 70), width=1)
    s.im = Image.alpha_composite(s.im, edge.im)
    s.save("flags/" + name)


def stripes_h(s, colours, weights=None):
    weights = weights or [1] * len(colours)
    total, y = sum(weights), 0.0
    for c, wgt in zip(colours, weights):
        h = FH * wgt / total
        s.rect(0, y, FW, y + h + 0.5, fill=c)
        y += h


def stripes_v(s, colours):
    w = FW / len(colours)
    for i, c in enumerate(colours):
        s.rect(i * w, 0, (i + 1) * w + 0.5, FH, fill=c)


def us(s):
    for i in range(13):
        s.rect(0, i * FH / 13, FW, (i + 1) * FH / 13 + 0.3, fill=RED if i % 2 == 0 else WHITE_F)
    s.rect(0, 0, FW * 0.42, FH * 7 / 13, fill=(60, 59, 110, 255))
    for row in range(4):
        for col in range(5):
            s.circle(3 + col * 4.6 + (row % 2) * 2.3, 3 + row * 4.8, 0.9, fill=WHITE_F)


def gb(s):
    s.rect(0, 0, FW, FH, fill=(1, 33, 105, 255))
    s.line([(0, 0), (FW, FH)], fill=WHITE_F, width=8)
    s.line([(FW, 0), (0, FH)], fill=WHITE_F, width=8)
    s.line([(0, 0), (FW, FH)], fill=(200, 16, 46, 255), width=3)
    s.line([(FW, 0), (0, FH)], fill=(200, 16, 46, 255), width=3)
    s.rect(FW / 2 - 6, 0, FW / 2 + 6, FH, fill=WHITE_F)
    s.rect(0, FH / 2 - 6, FW, FH / 2 + 6, fill=WHITE_F)
    s.rect(FW / 2 - 3.5, 0, FW / 2 + 3.5, FH, fill=(200, 16, 46, 255))
    s.rect(0, FH / 2 - 3.5, FW, FH / 2 + 3.5, fill=(200, 16, 46, 255))


def de(s):
    stripes_h(s, [(20, 20, 20, 255), (221, 0, 0, 255), (255, 206, 0, 255)])


def fr(s):
    stripes_v(s, [(0, 85, 164, 255), WHITE_F, (239, 65, 53, 255)])


def es(s):
    stripes_h(s, [(198, 11, 30, 255), (255, 196, 0, 255), (198, 11, 30, 255)], [1, 2, 1])
    s.rrect(12, 14, 19, 24, 2, fill=(170, 21, 27, 255))


def it(s):
    stripes_v(s, [(0, 146, 70, 255), WHITE_F, (206, 43, 55, 255)])


def tr(s):
    s.rect(0, 0, FW, FH, fill=(227, 10, 23, 255))
    s.circle(22, FH / 2, 10, fill=WHITE_F)
    s.circle(25, FH / 2, 8, fill=(227, 10, 23, 255))
    s.poly(star(36, FH / 2, 5, 2, turn=180), fill=WHITE_F)


def br(s):
    s.rect(0, 0, FW, FH, fill=(0, 156, 59, 255))
    s.poly([(FW / 2, 4), (FW - 5, FH / 2), (FW / 2, FH - 4), (5, FH / 2)], fill=(255, 223, 0, 255))
    s.circle(FW / 2, FH / 2, 8, fill=(0, 39, 118, 255))
    s.arc(FW / 2, FH / 2 + 6, 11, 235, 305, fill=WHITE_F, width=1.5)


def jp(s):
    s.rect(0, 0, FW, FH, fill=WHITE_F)
    s.circle(FW / 2, FH / 2, 10, fill=(188, 0, 45, 255))


def kr(s):
    s.rect(0, 0, FW, FH, fill=WHITE_F)
    cx, cy, r = FW / 2, FH / 2, 9
    s.pie(cx, cy, r, 180, 360, fill=(205, 46, 58, 255))
    s.pie(cx, cy, r, 0, 180, fill=(0, 71, 160, 255))
    s.circle(cx - r / 2, cy, r / 2, fill=(205, 46, 58, 255))
    s.circle(cx + r / 2, cy, r / 2, fill=(0, 71, 160, 255))
    black = (20, 20, 20, 255)
    for (x, y, a) in ((11, 8, 35), (45, 8, -35), (11, 30, -35), (45, 30, 35)):
        dx, dy = math.cos(math.radians(a)) * 4, math.sin(math.radians(a)) * 4
        for k in (-2.2, 0, 2.2):
            ox, oy = -math.sin(math.radians(a)) * k, math.cos(math.radians(a)) * k
            s.line([(x - dx + ox, y - dy + oy), (x + dx + ox, y + dy + oy)], fill=black, width=1.3)


def india(s):
    stripes_h(s, [(255, 153, 51, 255), WHITE_F, (19, 136, 8, 255)])
    s.circle(FW / 2, FH / 2, 5, outline=(0, 0, 128, 255), width=1.3)
    for i in range(12):
        a = math.radians(i * 30)
        s.line([(FW / 2, FH / 2), (FW / 2 + 4.5 * math.cos(a), FH / 2 + 4.5 * math.sin(a))], fill=(0, 0, 128, 255),
               width=0.6)


def ca(s):
    red = (216, 6, 33, 255)
    s.rect(0, 0, FW, FH, fill=WHITE_F)
    s.rect(0, 0, 14, FH, fill=red)
    s.rect(FW - 14, 0, FW, FH, fill=red)
    cx, cy = FW / 2, FH / 2
    leaf = [(0, -11), (2.5, -6), (5, -7), (4, -1), (9, -4), (8, -1), (11, 0), (6, 4), (7, 6), (1, 5),
            (1, 10), (-1, 10), (-1, 5), (-7, 6), (-6, 4), (-11, 0), (-8, -1), (-9, -4), (-4, -1), (-5, -7),
            (-2.5, -6)]
    s.poly([(cx + x, cy + y) for x, y in leaf], fill=red)


def world(s):
    """The player's own flag: the globe, for the rest of the world."""
    s.rect(0, 0, FW, FH, fill=(38, 110, 200, 255))
    cx, cy, r = FW / 2, FH / 2, 13
    s.circle(cx, cy, r, fill=(70, 160, 235, 255), outline=WHITE_F, width=1.5)
    s.d.ellipse(s.s(cx - r * 0.45, cy - r, cx + r * 0.45, cy + r), outline=WHITE_F, width=int(1.2 * SS))
    s.line([(cx, cy - r), (cx, cy + r)], fill=WHITE_F, width=1.2)
    s.line([(cx - r, cy), (cx + r, cy)], fill=WHITE_F, width=1.2)
    s.arc(cx, cy - r * 1.1, r, 35, 145, fill=WHITE_F, width=1.2)
    s.arc(cx, cy + r * 1.1, r, 215, 325, fill=WHITE_F, width=1.2)


def default_flag(s):
    s.rect(0, 0, FW, FH, fill=(200, 204, 214, 255))
    s.rect(0, FH * 0.62, FW, FH, fill=(160, 166, 180, 255))
    s.poly(star(FW / 2, FH / 2 - 2, 9, 4), fill=WHITE_F)


FLAGS = {"us": us, "gb": gb, "de": de, "fr": fr, "es": es, "it": it, "tr": tr, "br": br, "jp": jp, "kr": kr,
         "in": india, "ca": ca, "row": world, "default": default_flag}


def main():
    coin()
    gem()
    hand()
    tap_ring()
    glow()
    years_icon()
    weapons()
    for level in range(1, 6):
        monling(level)
    for k in range(5):
        monling_progress(k)
    emoji(True)
    emoji(False)
    popup_background()
    button_green()
    leaderboard_row()
    leaderboard_frame(False)
    leaderboard_frame(True)
    leaderboard_column()
    league_badge("badgeActive")
    league_badge("leagueBadgeActive")
    league_badge("leagueBadgeLocked", locked=True)
    league_badge_frame()
    for name, draw in FLAGS.items():
        flag(name, draw)


if __name__ == "__main__":
    main()
