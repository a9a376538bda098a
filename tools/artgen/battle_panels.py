"""Battle panels (the option panel with the lobby's and the battle's pages,
result popup, reward popup) and the two start-up backgrounds.

Writes assets/clips/battle/panels.clip and backgrounds.clip:
    python3 tools/artgen/battle_panels.py
"""

import os

from battle_lib import *  # noqa: F401,F403
from clipwriter import Clip, generated_by, linear, n, path, radial, write
from lobby_lib import bone_bar, gem, skull
from palette import *  # noqa: F401,F403

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "clips", "battle")


def panel(w, h, title_band=64):
    x, y = -w / 2, -h / 2
    return [path(rrect(x, y + 6, w, h, 12), fill="#00000060"),
            outlined(rrect(x, y, w, h, 12), PAPER),
            path(rrect(x + 3, y + 3, w - 6, h - 6, 10) + " " + rrect(x + 9, y + 9, w - 18, h - 18, 6),
                 fill=PAPER_EDGE, evenodd=True),
            path("M%s %s H%s V%s H%s Z" % (n(x + 9), n(y + 9), n(x + w - 9), n(y + title_band), n(x + 9)), fill=HEADER_BAND)]


def button_art(w, h, fill, shade, r=10):
    return [outlined(rrect(-w / 2, -h / 2, w, h, r), fill),
            path(rrect(-w / 2 + 3, h / 2 - 3 - h * 0.28, w - 6, h * 0.28, r * 0.6), fill=shade),
            path(rrect(-w / 2 + 10, -h / 2 + 6, w - 20, h * 0.18, 4), fill="#ffffff30")]


def ribbon(w, y, h=56, tail=44):
    """A title ribbon across the top edge of a popup: a dark band with gold trim over two
    folded tails, centred on (0, y)."""
    x0, x1, t, b = -w / 2, w / 2, y - h / 2, y + h / 2
    fold = 10
    out = []
    for s in (-1, 1):
        edge = x1 if s > 0 else x0
        tip = edge + s * tail
        out.append(outlined(poly([(edge - s * 16, t + fold), (tip, t + fold), (tip - s * 16, y + fold / 2 + 4),
                                  (tip, b + fold), (edge - s * 16, b + fold)]), shade_of(HEADER_BAND, 0.8)))
        out.append(path(poly([(edge, b), (edge - s * 16, b + fold), (edge - s * 16, b)]), fill=NIGHT[1]))
    out += [outlined(rect(x0, t, w, h), HEADER_BAND),
            path(rect(x0 + 4, t + 5, w - 8, 3), fill=GOLD_DARK),
            path(rect(x0 + 4, b - 8, w - 8, 3), fill=GOLD_DARK),
            path(rect(x0 + 4, t + 9, w - 8, h * 0.3), fill="#ffffff12")]
    return out


def shade_of(color, f):
    """A darker (f < 1) tint of a palette colour."""
    rgb = [int(color[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(v * f) for v in rgb)


def paper_body(w, h, r=14):
    """A popup's paper with its shadow, edge band and outline, centred."""
    x, y = -w / 2, -h / 2
    return [path(rrect(x, y + 8, w, h, r), fill="#00000070"),
            outlined(rrect(x, y, w, h, r), PAPER),
            path(rrect(x + 3, y + 3, w - 6, h - 6, r - 2) + " " + rrect(x + 10, y + 10, w - 20, h - 20, r - 6),
                 fill=PAPER_EDGE, evenodd=True),
            path(rrect(x + 10, y + 10, w - 20, h - 20, r - 6), fill=radial(0, -h * 0.2, w * 0.6, (0, "#ffffff40"),
                                                                        (1, "#ffffff00")))]


def inset(x, y, w, h, r=10, fill=None):
    """A recessed well in the paper: darker inside, its shadow along the top edge."""
    return [path(rrect(x, y, w, h, r), fill=fill or shade_of(PAPER, 0.9)),
            path(rrect(x, y, w, h, r) + " " + rrect(x + 1.5, y + 4, w - 3, h - 5.5, r - 1), fill="#3a2a1e30",
                 evenodd=True),
            path(rrect(x, y, w, h, r), stroke=PAPER_EDGE, width=2)]


def corner_fitting(x, y, sx, sy, size=34):
    """An L-shaped gold fitting with a rivet on a frame's corner at (x, y); sx, sy point outwards."""
    k = size
    pts = [(x, y), (x - sx * k, y), (x - sx * k, y - sy * 9), (x - sx * 9, y - sy * 9), (x - sx * 9, y - sy * k),
           (x, y - sy * k)]
    return [outlined(poly(pts), GOLD, 2.5), path(circle(x - sx * 6, y - sy * 6, 3.5), fill=TORCH)]


def sections(c, children, appear=8, repeat_len=1, disappear=8):
    """Appear (pop in), a holding Repeat, Disappear (shrink away) on the given children's transforms."""
    rep = appear + 1
    dis = rep + repeat_len
    c.label("Appear", 1)
    c.label("Repeat", rep)
    c.label("Disappear", dis)
    c.frames = dis + disappear - 1
    for child, (x, y) in children:
        child.key(1, x=x * 0.8, y=y * 0.8 + 30, scale=0.8, alpha=0, tween=True)
        child.key(max(2, appear - 3), x=x * 1.04, y=y * 1.04, scale=1.04, alpha=1, tween=True)
        child.key(appear, x=x, y=y, scale=1)
        child.key(dis, x=x, y=y, scale=1, alpha=1, tween=True)
        child.key(c.frames, x=x * 0.85, y=y * 0.85 + 20, scale=0.85, alpha=0)


def shared():
    clips = []
    c = Clip("SymLabelItemGreen", 1, "Caption of a green-row button; one field y for every LabelItemGreen.")
    c.text("Text", "Give up the battle", 28, TEXT_ON_DARK, "center", (-130, -18, 260, 36))
    clips.append(c)
    c = Clip("SymLabelStatusExpPercent", 1, "Experience percent; one field y for every LabelStatusExpPercent.")
    c.text("StatusExpPercent", "0%", 22, TEXT_ON_DARK, "center", (-60, -14, 120, 28))
    clips.append(c)
    c = Clip("SymBtnMenuClose", 1, "Round bone close button with a dark X (56 px); shared by every panel's BtnMenuClose.")
    c.shape(None, [outlined(circle(0, 0, 28), BONE), path("M-20 10 A22 22 0 0 0 20 10 A28 28 0 0 1 -20 10 Z",
                                                             fill=BONE_DARK),
                   path("M-10 -10 L10 10 M10 -10 L-10 10", stroke=OUTLINE, width=6)])
    clips.append(c)
    return clips


def option():
    clips = []
    c = Clip("SymVolumeKnob", 1, "Volume knob: a bone skull-cap handle.")
    c.shape(None, [outlined(rrect(-24, -28, 48, 56, 16), BONE), path(rrect(-21, 6, 42, 19, 10), fill=BONE_DARK),
                   path("M-10 -10 V10 M0 -10 V10 M10 -10 V10", stroke=BONE_DARK, width=3)])
    clips.append(c)
    clips.append(gauge("SymVolumeLine", 275, 20, GOLD, NIGHT[2], "Volume line (100 frames); its fill ends under the\n"
                       "knob, which the code moves from x = 0 to 275 past the line's start."))
    # Without a picture (offline) the frame shows a notice board of its own: a dark slate with a
    # faint crossed-bones crest and corner fittings, so the empty slot reads as meant.
    c = Clip("SymOptionBanner", 1, "Banner frame; the code puts a 640 x 360 picture in BannerSlot.")
    c.shape(None, [outlined(rrect(-340, -200, 680, 400, 18), shade_of(GOLD_DARK, 0.8), 6),
                   path(rrect(-332, -192, 664, 384, 14), fill=GOLD_DARK),
                   path(rrect(-326, -186, 652, 372, 10), fill=NIGHT[1]),
                   path(rrect(-326, -186, 652, 372, 10), fill=radial(0, -40, 420, (0, NIGHT[3]), (1, NIGHT[1])))]
            + [path(bone_bar(-150, -96, 150, 96, 22, 17) + " " + bone_bar(-150, 96, 150, -96, 22, 17), fill=NIGHT[3])]
            + skull(0, -10, 1.7, fill=NIGHT[3], shade=NIGHT[2], eyes=NIGHT[1])
            + [path(rrect(-310, -170, 620, 340, 6), stroke=GOLD_DARK + "80", width=3)]
            + sum([corner_fitting(sx * 318, sy * 178, sx, sy) for sx in (-1, 1) for sy in (-1, 1)], []))
    c.clip("BannerSlot", "SymEmptyHolder")
    clips.append(c)
    c = Clip("BtnGoToLobby", 1, "Give-up button, red.")
    c.shape(None, button_art(272, 58, BLOOD, BLOOD_DARK))
    c.clip("LabelItemGreen", "SymLabelItemGreen", y=-2)
    clips.append(c)
    # The lobby page's buttons: green rows whose caption the code writes. The link button is gold,
    # the account network's colour, and carries its caption field itself.
    c = Clip("SymOptionButton", 1, "Option row button, green; its caption in LabelItemGreen/Text.")
    c.shape(None, button_art(272, 58, POISON_DARK, shade_of(POISON_DARK, 0.7)))
    c.clip("LabelItemGreen", "SymLabelItemGreen", y=-2)
    clips.append(c)
    c = Clip("SymOptionLinkButton", 1, "Account-network link button, gold; its caption field Text is a direct child.")
    c.shape(None, button_art(272, 58, GOLD_DARK, shade_of(GOLD_DARK, 0.7)))
    c.text("Text", "Link", 28, TEXT_ON_DARK, "center", (-130, -18, 260, 36), y=-2)
    clips.append(c)

    # Contents: page 1 the lobby's, page 2 the battle's. Its origin sits 397 left of the panel's
    # centre so the knobs' travel (x 259.8..534.8) lies centred in the panel.
    c = Clip("SymOptionContents", 2, "Option pages: frame 1 lobby page, frame 2 battle page.")
    # The lobby page: a small banner on top, the sliders, then three columns of buttons (the two
    # account buttons share a place: the code keeps one of them).
    c.clip("McOptionBanner", "SymOptionBanner", span=(1, 1), x=397, y=-160, scale=0.3)
    c.text("LabelBgm", "Music", 28, TEXT_ON_PAPER, "right", (0, -18, 150, 36), span=(1, 1), x=84, y=-70)
    c.text(None, "Sound", 28, TEXT_ON_PAPER, "right", (0, -18, 150, 36), span=(1, 1), x=84, y=-10)
    c.clip("BarBgmScrollLine", "SymVolumeLine", span=(1, 1), x=259.8, y=-70, show=100)
    c.clip("BgmScrollIcon", "SymVolumeKnob", span=(1, 1), x=534.8, y=-70)
    c.clip("BarSfxScrollLine", "SymVolumeLine", span=(1, 1), x=259.8, y=-10, show=100)
    c.clip("SfxScrollIcon", "SymVolumeKnob", span=(1, 1), x=534.8, y=-10)
    columns = (97, 397, 697)
    rows = (75, 150, 225)
    for name, use, (column, row) in (("BtnSubAccount", "SymOptionButton", (0, 0)),
                                     ("BtnLanguage", "SymOptionButton", (1, 0)),
                                     ("BtnVeluneNetworkInit", "SymOptionLinkButton", (2, 0)),
                                     ("BtnVeluneNetwork", "SymOptionButton", (2, 0)),
                                     ("BtnCode", "SymOptionButton", (0, 1)),
                                     ("BtnLiteMode", "SymOptionButton", (1, 1)),
                                     ("BtnCredit", "SymOptionButton", (2, 1)),
                                     ("BtnIntroMovie", "SymOptionButton", (1, 2))):
        c.clip(name, use, span=(1, 1), x=columns[column], y=rows[row])
    # The battle page.
    c.clip("McOptionBanner", "SymOptionBanner", span=(2, 2), x=397, y=-118, scale=0.46)
    for label, y in (("Music", 58), ("Sound", 138)):
        c.text(None, label, 28, TEXT_ON_PAPER, "right", (0, -18, 150, 36), span=(2, 2), x=84, y=y)
    c.clip("BarBgmScrollLine", "SymVolumeLine", span=(2, 2), x=259.8, y=58, show=100)
    c.clip("BgmScrollIcon", "SymVolumeKnob", span=(2, 2), x=534.8, y=58)
    c.clip("BarSfxScrollLine", "SymVolumeLine", span=(2, 2), x=259.8, y=138, show=100)
    c.clip("SfxScrollIcon", "SymVolumeKnob", span=(2, 2), x=534.8, y=138)
    c.clip("BtnGoToLobby", "BtnGoToLobby", span=(2, 2), x=397, y=222)
    clips.append(c)

    c = Clip("McOption", 1, "Option panel (lobby page is Contents frame 1, battle page frame 2).")
    bg = c.shape("Panel", panel(1000, 600))
    title = c.text(None, "Options", 44, TEXT_ON_DARK, "center", (-200, -26, 400, 52), y=-264)
    contents = c.clip("Contents", "SymOptionContents", x=-397, y=0)
    close = c.clip("BtnMenuClose", "SymBtnMenuClose", x=470, y=-270)
    sections(c, [(bg, (0, 0)), (title, (0, -264)), (contents, (-397, 0)), (close, (470, -270))])
    clips.append(c)
    return clips


def coin_stack(x, y, count, s=1.0):
    """Gold coins stacked on (x, y), bottom first."""
    out = []
    for i in range(count):
        cy = y - i * 9 * s
        out += [outlined(ellipse(x, cy, 24 * s, 10 * s), GOLD, 2.5),
                path(ellipse(x, cy - 1.5 * s, 16 * s, 5.5 * s), fill=TORCH)]
    return out


def result():
    clips = []
    c = Clip("SymLevelUp", 1, "LEVEL UP mark: a gold sticker on the level badge's corner.")
    c.shape(None, [outlined(star(0, 0, 30, 20, 12), GOLD), path(star(0, 0, 22, 15, 12, -75), fill=TORCH),
                   path(star(-2, -2, 7, 3, 4), fill=BONE_LIGHT)])
    c.text(None, "LEVEL UP!", 30, TORCH, "left", (0, -22, 200, 44), x=30, rotation=-6, flags=("bold",),
           outline=OUTLINE, outline_width=4)
    clips.append(c)
    c = Clip("SymLabelLv", 1, "Level text, centred in the level badge.")
    c.text("StatusLv", "Lv 1", 32, TEXT_ON_DARK, "center", (-70, -24, 140, 48), flags=("bold",), outline=OUTLINE,
           outline_width=3)
    clips.append(c)
    clips.append(gauge("SymExpGauge", 400, 30, MAGIC, NIGHT[2], "Experience gauge (100 frames)."))
    c = Clip("BtnPopupOk", 1, "OK button, gold.")
    c.shape(None, button_art(200, 64, GOLD, GOLD_DARK))
    c.text(None, "OK", 34, TEXT_ON_PAPER, "center", (-90, -22, 180, 44), flags=("bold",))
    clips.append(c)

    # 640 x 384: a ribbon title over the top edge; the level badge, gauge and experience in one
    # well; the kills and the gold as two tiles; OK centred at the foot. The ribbon stays below
    # the HUD's kill counter, which the popup leaves in view.
    bx, by = -214, -80
    c = Clip("SymResultContents", 1, "Everything of the result popup, in one persistent container.")
    c.shape(None, paper_body(640, 384) + ribbon(420, -190)
            + inset(-290, -146, 580, 130)
            + [path(circle(bx + 2, by + 4, 54), fill="#00000030"),
               outlined(circle(bx, by, 54), GOLD, 3), path(circle(bx, by, 45), fill=GOLD_DARK),
               path(circle(bx, by, 41), fill=radial(bx - 12, by - 14, 58, (0, NIGHT[4]), (1, NIGHT[1]))),
               path(arc_band(bx, by, 50, 47, 200, 300), fill=TORCH + "90")]
            + inset(-290, 2, 284, 86, fill=NIGHT[3]) + inset(6, 2, 284, 86, fill=NIGHT[3])
            + skull(-244, 44, 0.46) + coin_stack(44, 62, 3, 1))
    c.text(None, "Battle Result", 34, TEXT_ON_DARK, "center", (-200, -22, 400, 44), y=-192, flags=("bold",),
           outline=OUTLINE, outline_width=3)
    c.clip("LabelLv", "SymLabelLv", x=bx, y=by)
    c.clip("BarExp", "SymExpGauge", x=-130, y=-92, show=1)
    c.clip("LabelStatusExpPercent", "SymLabelStatusExpPercent", x=70, y=-92)
    c.text("LabelExp", "EXP 0/100", 22, TEXT_ON_PAPER_SECONDARY, "left", (0, -14, 260, 28), x=-130, y=-52)
    c.text("LabelGetExp", "+ 0 exp", 28, MAGIC_DARK, "right", (-200, -18, 200, 36), x=272, y=-52, flags=("bold",))
    c.text("LabelKillEnemy", "0 kill", 32, TEXT_ON_DARK, "left", (0, -22, 190, 44), x=-196, y=45, flags=("bold",),
           outline=OUTLINE, outline_width=3)
    c.text("LabelGetGold", "0 gold", 32, TORCH, "left", (0, -22, 190, 44), x=88, y=45, flags=("bold",),
           outline=OUTLINE, outline_width=3)
    c.clip("McLevelUp", "SymLevelUp", x=bx + 28, y=by - 60, scale=0.9)
    c.clip("BtnPopupOk", "BtnPopupOk", x=0, y=140)
    clips.append(c)

    c = Clip("McResult", 1, "Battle result popup.")
    content = c.clip("McPopupContents", "SymResultContents")
    sections(c, [(content, (0, 0))])
    clips.append(c)
    return clips


def reward():
    clips = []
    c = Clip("SymRewardPictures", 4, "Reward pictures: 1 some gold, 2 much gold, 3 some crystals, 4 many crystals.")
    pictures = [coin_stack(-34, 30, 2, 1.2) + coin_stack(30, 34, 3, 1.2) + coin_stack(0, 46, 1, 1.2),
                coin_stack(-48, 30, 3, 1.1) + coin_stack(48, 32, 3, 1.1) + coin_stack(-22, 40, 4, 1.2)
                + coin_stack(24, 44, 5, 1.2) + coin_stack(0, 54, 1, 1.2),
                gem(-26, 12, 1.4) + gem(28, 18, 1.2),
                gem(-48, 20, 1.2) + gem(48, 20, 1.2) + gem(0, 4, 1.8)]
    for f, art in enumerate(pictures, start=1):
        c.shape(None, art, span=(f, f))
    clips.append(c)
    c = Clip("SymLabelRewardTitle", 1, "Reward title text, on the ribbon.")
    c.text("LabelTitle", "Achievement", 32, TEXT_ON_DARK, "center", (-210, -22, 420, 44), flags=("bold",),
           outline=OUTLINE, outline_width=3)
    clips.append(c)
    c = Clip("SymLabelReward", 1, "Reward description text.")
    c.text("LabelReward", "", 28, TEXT_ON_PAPER, "center", (-270, -34, 540, 68), flags=("multiline", "wrap", "bold"))
    clips.append(c)
    c = Clip("SymRewardRays", 1, "Light rays turning behind the reward, fading before the medallion's rim.")
    wedges = " ".join(poly([(0, 0), (98 * math_cos(a - 7), 98 * math_sin(a - 7)), (98 * math_cos(a + 7), 98 * math_sin(a + 7))])
                      for a in range(0, 360, 30))
    c.shape(None, [path(wedges, fill=radial(0, 0, 98, (0, TORCH + "f0"), (0.55, TORCH + "70"), (1, TORCH + "00"))),
                   glow(60, TORCH, "90")])
    clips.append(c)

    # 640 x 400: the title on a ribbon, the reward in a round lit well, its text, OK at the foot.
    # Appear 1-10 (LabelReward from 4, BtnOk from 7, both inside Appear), Repeat 11-70 turns the
    # rays, Disappear 71-78.
    c = Clip("McGetReward", 78, "Reward popup.")
    c.label("Appear", 1)
    c.label("Repeat", 11)
    c.label("Disappear", 71)
    body = c.shape("Panel", paper_body(640, 400) + ribbon(460, -196)
                   + [outlined(circle(0, -40, 108), GOLD, 3), path(circle(0, -40, 100), fill=GOLD_DARK),
                      path(circle(0, -40, 96), fill=radial(0, -40, 96, (0, NIGHT[4]), (1, NIGHT[1])))])
    title = c.clip("LabelTitle", "SymLabelRewardTitle", y=-198)
    rays_child = c.clip(None, "SymRewardRays", y=-40, alpha=0, blend="add")
    pic = c.clip("Reward", "SymRewardPictures", y=-44, show=3)
    lab = c.clip("LabelReward", "SymLabelReward", span=(4, 78), y=96, alpha=0)
    ok = c.clip("BtnOk", "BtnPopupOk", span=(7, 78), y=160, scale=0.7, alpha=0)
    for child, (x, y) in ((body, (0, 0)), (title, (0, -198)), (pic, (0, -44))):
        child.key(1, x=x * 0.8, y=y * 0.8 + 30, scale=0.8, alpha=0, tween=True)
        child.key(5, x=x * 1.04, y=y * 1.04, scale=1.04, alpha=1, tween=True)
        child.key(8, x=x, y=y, scale=1)
        child.key(71, x=x, y=y, scale=1, alpha=1, tween=True)
        child.key(78, x=x * 0.85, y=y * 0.85 + 20, scale=0.85, alpha=0)
    lab.keys([(4, dict(alpha=0, tween=True)), (8, dict(alpha=1)), (71, dict(alpha=1, tween=True)), (78, dict(alpha=0))])
    ok.keys([(7, dict(scale=0.7, alpha=0, tween=True)), (10, dict(scale=0.9, alpha=1)), (71, dict(tween=True)),
             (78, dict(alpha=0))])
    rays_child.keys([(8, dict(alpha=0, tween=True)), (11, dict(alpha=1, rotation=0, tween=True)),
                     (70, dict(rotation=29)), (71, dict(rotation=0, tween=True)), (78, dict(alpha=0))])
    clips.append(c)
    return clips


def math_cos(deg):
    import math
    return math.cos(math.radians(deg))


def math_sin(deg):
    import math
    return math.sin(math.radians(deg))


# Shades of the wall: tints of the night row, at most a fifth away from it.
BRICK_TONES = [NIGHT[3], "#342d3a", "#272129"]
BRICK_DARK = ["#241f29", NIGHT[2], "#1b1720"]  # the top rows, out of the torches' reach
PILLAR_SHADE = "#3e3646"
MOSS = ["#327b2e", POISON_DARK]
ROOT = "#62554a"
BANNER = [SOLDIER, "#3f5570"]  # soldier cloth and its shade


def brick_wall(L, R, T, bottom, row_h=44):
    """Rows of bricks of mixed widths and tones, a few chipped or cracked."""
    rand = rnd(7)
    tones = {t: [] for t in BRICK_TONES + BRICK_DARK}
    chips, cracks = [], []
    for r_i, y in enumerate(range(T, bottom - row_h + 1, row_h)):
        x = L - 100 + (0 if r_i % 2 == 0 else 45)
        palette = BRICK_DARK if r_i < 3 else BRICK_TONES
        while x < R:
            w = (90, 90, 90, 60, 120)[int(rand() * 5)]
            v = rand()
            tone = palette[0] if v < 0.6 else palette[1] if v < 0.8 else palette[2]
            tones[tone].append(rrect(x + 2, y + 2, w - 4, row_h - 4, 4))
            if r_i >= 3 and rand() < 0.16:  # a chipped corner
                cx, cy = (x + 2, y + 2) if rand() < 0.5 else (x + w - 2, y + row_h - 2)
                sx = 1 if cx == x + 2 else -1
                chips.append(poly([(cx, cy), (cx + sx * 16, cy), (cx + sx * 6, cy + sx * 7), (cx, cy + sx * 14)]))
            if r_i >= 3 and rand() < 0.05:  # a crack running down into the next row
                pts = jagged([x + w * 0.3 + i * 9 for i in range(6)], 0, 5, int(rand() * 9999))
                cracks.append(poly([(px, y + 6 + i * 13) for i, (px, _) in enumerate(pts)], closed=False))
            x += w
    out = [path(" ".join(v), fill=t) for t, v in tones.items() if v]
    out.append(path(" ".join(" ".join(v) for v in tones.values()), stroke=NIGHT[1], width=2))
    out.append(path(" ".join(chips), fill=NIGHT[2]))
    out.append(path(" ".join(cracks), stroke=NIGHT[1], width=3))
    return out


def arch(ax, top, base, far_glow):
    """An arch in the wall: stone ring and jambs, a reveal and a corridor running away behind it."""
    r, spring = 110, top + 110
    out = []
    # The opening: its reveal (the wall's thickness) around a smaller, higher far opening.
    out.append(path("M%d %d V%d A%d %d 0 0 1 %d %d V%d Z" % (ax - r, base, spring, r, r, ax + r, spring, base),
                    fill=NIGHT[1]))
    fx, fr, fspring, fbase = ax + (66 - ax) * 0.1, 74, spring + 36, base - 34
    far = "M%s %s V%s A%s %s 0 0 1 %s %s V%s Z" % (n(fx - fr), n(fbase), n(fspring), fr, fr, n(fx + fr),
                                                   n(fspring), n(fbase))
    # The reveal's lit side faces the light (upper left), so its right half is paler.
    out.append(path("M%s %s A%s %s 0 0 1 %s %s V%s L%s %s V%s A%s %s 0 0 0 %s %s Z" % (
        n(ax), n(top), r, r, n(ax + r), n(spring), n(base), n(fx + fr), n(fbase), n(fspring), fr, fr, n(fx),
        n(fspring - fr)), fill=NIGHT[2]))
    out.append(path(poly([(ax - r, base), (ax + r, base), (fx + fr, fbase), (fx - fr, fbase)]), fill=NIGHT[2]))
    out.append(path(far, fill=NIGHT[0]))
    if far_glow:  # a torch far down the corridor
        out.append(path(far, fill=radial(fx, fbase - 40, 120, (0, GOLD_DARK + "70"), (0.6, GOLD_DARK + "18"),
                                         (1, GOLD_DARK + "00"))))
        out.append(path(" ".join("M%s %s H%s" % (n(fx - fr), n(y), n(fx + fr)) for y in (fbase - 70, fbase - 120)),
                        stroke=NIGHT[1], width=2))
    # Voussoirs with a keystone, then the jamb blocks.
    ring_out, stones = r + 24, []
    for i in range(9):
        a0, a1 = 180 + i * 20, 180 + (i + 1) * 20
        stones.append(arc_band(ax, spring, ring_out + (8 if i == 4 else 0), r, a0 + 1, a1 - 1, steps=4))
    out.append(path(" ".join(s for i, s in enumerate(stones) if i != 4), fill=STONE))
    out.append(path(stones[4], fill=MORTAR))
    # The stones' upper left edges catch the light.
    out.append(path(arc_band(ax, spring, ring_out, ring_out - 5, 182, 258, steps=10), fill=MORTAR))
    jambs = []
    for side in (-1, 1):
        x0 = ax - r - 24 if side < 0 else ax + r
        y, k = spring, 0
        while y < base - 4:
            h = 46 if k % 2 == 0 else 34
            h = min(h, base - y)
            jambs.append(rrect(x0 + (4 if k % 2 else 0) * (-side if side < 0 else 0), y + 1, 24, h - 2, 3))
            y += h
            k += 1
    out.append(path(" ".join(jambs), fill=STONE))
    out.append(path(" ".join(jambs[len(jambs) // 2:]), fill=PILLAR_SHADE))
    out.append(path(" ".join(stones + jambs), stroke=NIGHT[1], width=2))
    return out


def moss(cx, cy, w, seed):
    """A low clump of moss on a ledge, a little sunk into the stone's shade."""
    rand = rnd(seed)
    blobs, tips = [], []
    for i in range(4):
        x = cx - w / 2 + w * (i + 0.5) / 4
        rr = w * (0.13 + rand() * 0.08)
        blobs.append(ellipse(x, cy - rr * 0.3, rr, rr * 0.5))
        tips.append(ellipse(x - rr * 0.3, cy - rr * 0.55, rr * 0.4, rr * 0.2))
    strands = " ".join("M%s %s q2 5 0 %s" % (n(cx + d), n(cy), n(6 + rand() * 8)) for d in (-w * 0.25, w * 0.2))
    return [path(" ".join(blobs), fill=MOSS[0] + "c0"), path(" ".join(tips), fill=MOSS[1] + "a0"),
            path(strands, stroke=MOSS[0] + "c0", width=2)]


def roots(x, top, seed):
    rand = rnd(seed)
    lines = []
    for i in range(3):
        x0 = x + (i - 1) * 14
        length = 70 + rand() * 70
        lines.append("M%s %s C%s %s %s %s %s %s" % (n(x0), n(top), n(x0 + 18), n(top + length * 0.3),
                                                   n(x0 - 16), n(top + length * 0.6), n(x0 + 4 - i * 3),
                                                   n(top + length)))
    return [path(" ".join(lines), stroke=OUTLINE, width=7), path(" ".join(lines), stroke=ROOT, width=3)]


def banner(ax, top):
    """The human army's banner: soldier blue with a captain's gold sun, hung from a rod."""
    w, h = 104, 150
    x0, x1, y0 = ax - w / 2, ax + w / 2, top + 26
    cloth = poly([(x0, y0), (x1, y0), (x1, y0 + h), (ax, y0 + h - 28), (x0, y0 + h)])
    shade = poly([(ax + w * 0.22, y0), (x1, y0), (x1, y0 + h), (ax + w * 0.22, y0 + h - 16)])
    return [path("M%s %s L%s %s L%s %s" % (n(x0 + 10), n(y0 - 4), n(ax), n(top), n(x1 - 10), n(y0 - 4)),
                 stroke=OUTLINE, width=3),
            outlined(cloth, BANNER[0]),
            path(shade, fill=BANNER[1]),
            path(rect(x0 + 3, y0 + 12, w - 6, 8), fill=CAPTAIN),
            outlined(star(ax, y0 + 66, 30, 16, 8, rotation=-90), CAPTAIN),
            outlined(circle(ax, y0 + 66, 11), BANNER[1]),
            outlined(rrect(x0 - 12, y0 - 6, w + 24, 10, 5), "#5a3a2a"),
            outlined(circle(x0 - 14, y0 - 1, 6), CAPTAIN), outlined(circle(x1 + 14, y0 - 1, 6), CAPTAIN),
            path(cloth, stroke=OUTLINE, width=3)]


def pillar(px, T, base):
    w = 68
    out = [path(rect(px - w / 2, T, w, base - T), fill=STONE),
           path(rect(px - w / 2, T, 10, base - T), fill=MORTAR),
           path(rect(px + w / 2 - 20, T, 20, base - T), fill=PILLAR_SHADE),
           path(" ".join("M%s %d H%s" % (n(px - w / 2), y, n(px + w / 2)) for y in range(-378, base - 40, 88)),
                stroke=NIGHT[1], width=2)]
    # Capital and plinth, a little wider than the shaft.
    for y, h in ((-322, 24), (base - 38, 38)):
        out += [path(rect(px - w / 2 - 10, y, w + 20, h), fill=STONE),
                path(rect(px - w / 2 - 10, y, w + 20, 6), fill=MORTAR),
                path(rect(px + w / 2 - 8, y + 6, 18, h - 6), fill=PILLAR_SHADE),
                path(rect(px - w / 2 - 10, y, w + 20, h), stroke=NIGHT[1], width=2)]
    return out


def torch(px, y):
    return [outlined("M%d %d H%d" % (px - 30, y + 30, px), "#5a3a2a", 3),
            outlined(poly([(px - 14, y), (px + 14, y), (px + 7, y + 40), (px - 7, y + 40)]), "#5a3a2a", 3),
            outlined(rrect(px - 17, y - 5, 34, 9, 3), STEEL_DARK, 3),
            path(flame(px, y - 4, 26, 48, 0.12), fill=GOLD_DARK),
            path(flame(px, y - 4, 20, 38, 0.1), fill=GOLD),
            path(flame(px, y - 4, 10, 22, 0.05), fill=TORCH)]


def chain(x, top, links, hook=True):
    """Hanging chain: alternating face-on and edge-on links, ending in a hook."""
    faces, edges = [], []
    y = top
    for i in range(links):
        if i % 2 == 0:
            faces.append(ellipse(x, y + 11, 7, 12) + " " + ellipse(x, y + 11, 3, 7))
        else:
            edges.append(rrect(x - 2.5, y, 5, 22, 2.5))
        y += 17
    out = [path(" ".join(edges), fill=STEEL_DARK, stroke=OUTLINE, width=3),
           path(" ".join(faces), fill=STEEL_DARK, stroke=OUTLINE, width=3, evenodd=True)]
    if hook:
        out.append(path("M%s %s v14 a12 12 0 1 1 -18 -6" % (n(x), n(y + 2)), stroke=OUTLINE, width=9))
        out.append(path("M%s %s v14 a12 12 0 1 1 -18 -6" % (n(x), n(y + 2)), stroke=STEEL_DARK, width=4))
    return out


ARCHES = (-420, -60, 300, 660)
PILLARS = (-240, 120, 480)
TORCH_Y = -170


def backgrounds():
    """The dungeon hall behind everything and its light overlay, both placed at
    (574.15, 452.05): the stage spans x -574..706 and y -452..268 around it, the
    battle ground line lies at y = 18."""
    clips = []
    L, T, R, B = -600, -480, 730, 290
    ground = 18
    base = -6  # the wall stands a step behind the actors, whose feet are at the ground line
    c = Clip("McBgInner", 1, "Dungeon hall: brick wall with arches, pillars, banners and torches over a stone floor.")
    wall = [path(rect(L, T, R - L, base - T), fill=NIGHT[2])]
    wall += brick_wall(L, R, T, base - 38)
    # Plinth course along the foot of the wall.
    wall.append(path(" ".join(rrect(x + 2, base - 36, 136, 34, 3) for x in range(L - 40, R, 140)), fill=NIGHT[3]))
    wall.append(path(" ".join(rrect(x + 2, base - 36, 136, 34, 3) for x in range(L - 40, R, 140)),
                     stroke=NIGHT[1], width=2))
    # The vault above sinks into darkness behind the HUD.
    wall.append(path(rect(L, T, R - L, 56), fill=NIGHT[1]))
    wall.append(path(rect(L, T + 56, R - L, 12), fill=NIGHT[3]))
    wall.append(path(rect(L, T + 68, R - L, 5), fill=NIGHT[1]))
    for ax in ARCHES:
        wall += arch(ax, -290, base, far_glow=ax == -60)
    # Pillars stand proud of the wall: a cast shadow to their lower right.
    wall.append(path(" ".join(poly([(px + 34, T), (px + 52, T), (px + 52, base), (px + 34, base)]) for px in PILLARS),
                     fill=NIGHT[1] + "a0"))
    for px in PILLARS:
        wall += pillar(px, T, base)
    for ax in (-420, 300):
        wall += banner(ax, -282)
    # Moss grows on the arches' rings where water runs down the stone.
    for i, (ax, angle, w) in enumerate(((-420, 238, 54), (-60, 222, 40), (300, 302, 38), (660, 236, 50))):
        wall += moss(ax + 135 * math_cos(angle), -180 + 135 * math_sin(angle) + 4, w, 3 + i * 2)
    wall += moss(-556, base - 36, 50, 13) + moss(690, base - 36, 44, 17)
    wall += roots(-530, T + 70, 21) + roots(356, T + 70, 23) + roots(600, T + 70, 29)
    for px in PILLARS:
        wall += torch(px, TORCH_Y)

    # Floor: tiles in perspective towards the middle of the stage, darker as they come nearer.
    vx, vy = 66, -420
    rows = [base, 36, 86, 150, 226, B]
    floor_tones = [NIGHT[2], "#1b1720", NIGHT[1], "#100d13", NIGHT[0]]
    floor = [path(rect(L, rows[i], R - L, rows[i + 1] - rows[i]), fill=floor_tones[i]) for i in range(len(rows) - 1)]
    seams = []
    for x in range(-594, 760, 110):
        k = (B - vy) / (base - vy)
        seams.append("M%d %d L%s %s" % (x, base, n(vx + (x - vx) * k), n(B)))
    floor.append(path(" ".join(seams), stroke=NIGHT[1], width=2))
    floor.append(path(" ".join("M%d %d H%d" % (L, y, R) for y in rows[1:-1]), stroke=NIGHT[0], width=3))
    # The step where the floor meets the wall, and the shadow it throws forward.
    floor.append(path(rect(L, base, R - L, 5), fill=STONE))
    floor.append(path(rect(L, base + 5, R - L, 30), fill=linear(0, base + 5, 0, base + 35, (0, NIGHT[0] + "b0"),
                                                                (1, NIGHT[0] + "00"))))
    # A few cracks and pebbles away from where the actors stand.
    floor.append(path(" ".join([poly(jagged(range(-420, -300, 20), 120, 6, 3), closed=False),
                                poly(jagged(range(260, 400, 20), 190, 7, 5), closed=False),
                                poly(jagged(range(-120, -20, 20), 250, 6, 8), closed=False)]),
                      stroke=NIGHT[0], width=3))
    floor.append(outlined(" ".join(ellipse(x, y, rx, rx * 0.55) for x, y, rx in
                                   ((-560, 2, 9), (-546, 4, 6), (690, 3, 10), (-180, 2, 6), (250, 3, 7))),
                          NIGHT[3], 2))
    c.shape(None, wall)
    c.shape(None, floor)
    clips.append(c)

    c = Clip("McBgLight", 1, "Light overlay: warm torch glows and light pools, chains in front, a dark vignette.")
    glows = []
    for px in PILLARS:
        glows.append(path(circle(px, TORCH_Y - 20, 300), fill=radial(px, TORCH_Y - 20, 300, (0, GOLD + "30"),
                                                                     (0.45, GOLD_DARK + "14"), (1, GOLD_DARK + "00"))))
        glows.append(path(circle(px, TORCH_Y - 24, 60), fill=radial(px, TORCH_Y - 24, 60, (0, TORCH + "60"),
                                                                    (1, TORCH + "00"))))
    c.shape(None, glows)
    # Pools of torch light on the floor under each pillar, squashed into the floor's plane.
    for px in PILLARS:
        c.shape(None, [path(circle(0, 0, 220), fill=radial(0, 0, 220, (0, GOLD + "38"), (0.6, GOLD_DARK + "14"),
                                                            (1, GOLD_DARK + "00")))], x=px, y=base + 20, scaleY=0.2)
    c.shape(None, [path(rect(-760, -760, 1520, 1520), fill=radial(0, 0, 800, (0, "#0b090d00"),
                                                                 (0.6, "#0b090d00"), (0.85, "#0b090d70"),
                                                                 (1, "#0b090db0")))],
            x=66, y=-92, scaleY=0.5625)
    c.shape(None, [path(rect(L, T, R - L, 150), fill=linear(0, T, 0, T + 150, (0, "#0b090dc0"), (1, "#0b090d00"))),
                   path(rect(L, 160, R - L, B - 160), fill=linear(0, 160, 0, B, (0, "#0b090d00"), (1, "#0b090d90")))]
            + chain(-304, T + 20, 7) + chain(556, T + 20, 5))
    clips.append(c)
    return clips


if __name__ == "__main__":
    write(os.path.join(OUT, "panels.clip"), generated_by("battle_panels.py"), shared() + option() + result() + reward(),
          long_form=True)
    write(os.path.join(OUT, "backgrounds.clip"), generated_by("battle_panels.py"), backgrounds(), long_form=True)
