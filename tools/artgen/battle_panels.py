"""Battle panels (option panel, result popup, reward popup) and the two
start-up backgrounds.

Writes assets/clips/battle/panels.clip and backgrounds.clip:
    python3 tools/artgen/battle_panels.py
"""

import os

from battle_lib import *  # noqa: F401,F403

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "clips", "battle")


def panel(w, h, title_band=64):
    x, y = -w / 2, -h / 2
    return [path(rrect(x, y + 6, w, h, 12), fill="#00000060"),
            outlined(rrect(x, y, w, h, 12), PAPER),
            path(rrect(x + 3, y + 3, w - 6, h - 6, 10) + " " + rrect(x + 9, y + 9, w - 18, h - 18, 6),
                 fill=PAPER_EDGE, evenodd=True),
            path("M%s %s H%s V%s H%s Z" % (n(x + 9), n(y + 9), n(x + w - 9), n(y + title_band), n(x + 9)), fill=HEADER)]


def button_art(w, h, fill, shade, r=10):
    return [outlined(rrect(-w / 2, -h / 2, w, h, r), fill),
            path(rrect(-w / 2 + 3, h / 2 - 3 - h * 0.28, w - 6, h * 0.28, r * 0.6), fill=shade),
            path(rrect(-w / 2 + 10, -h / 2 + 6, w - 20, h * 0.18, 4), fill="#ffffff30")]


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
    c.text("Text", "Give up the battle", 28, TEXT_DARK_BG, "center", (-130, -18, 260, 36))
    clips.append(c)
    c = Clip("SymLabelStatusExpPercent", 1, "Experience percent; one field y for every LabelStatusExpPercent.")
    c.text("StatusExpPercent", "0%", 22, TEXT_DARK_BG, "center", (-60, -14, 120, 28))
    clips.append(c)
    c = Clip("SymBtnMenuClose", 1, "Round bone close button with a dark X (56 px); shared by every panel's BtnMenuClose.")
    c.shape(None, [outlined(circle(0, 0, 28), BONE[1]), path("M-20 10 A22 22 0 0 0 20 10 A28 28 0 0 1 -20 10 Z",
                                                             fill=BONE[3]),
                   path("M-10 -10 L10 10 M10 -10 L-10 10", stroke=OUTLINE, width=6)])
    clips.append(c)
    return clips


def option():
    clips = []
    c = Clip("SymVolumeKnob", 1, "Volume knob: a bone skull-cap handle.")
    c.shape(None, [outlined(rrect(-24, -28, 48, 56, 16), BONE[1]), path(rrect(-21, 6, 42, 19, 10), fill=BONE[3]),
                   path("M-10 -10 V10 M0 -10 V10 M10 -10 V10", stroke=BONE[3], width=3)])
    clips.append(c)
    clips.append(gauge("SymVolumeLine", 275, 20, GOLD[1], NIGHT[2], "Volume line (100 frames); its fill ends under the\n"
                       "knob, which the code moves from x = 0 to 275 past the line's start."))
    c = Clip("SymOptionBanner", 1, "Banner frame; the code puts a 640 x 360 picture in BannerSlot.")
    c.shape(None, [outlined(rrect(-326, -186, 652, 372, 12), NIGHT[2])])
    c.clip("BannerSlot", "SymEmptyHolder")
    clips.append(c)
    c = Clip("BtnGoToLobby", 1, "Give-up button, red.")
    c.shape(None, button_art(272, 58, BLOOD[0], BLOOD[1]))
    c.clip("LabelItemGreen", "SymLabelItemGreen", y=-2)
    clips.append(c)

    # Contents: page 1 the lobby's, page 2 the battle's. Its origin sits 397 left of the panel's
    # centre so the knobs' travel (x 259.8..534.8) lies centred in the panel.
    c = Clip("SymOptionContents", 2, "Option pages: frame 1 lobby page, frame 2 battle page.")
    c.clip("McOptionBanner", "SymOptionBanner", span=(2, 2), x=397, y=-118, scale=0.46)
    for label, y in (("Music", 58), ("Sound", 138)):
        c.text(None, label, 28, TEXT_PAPER, "right", (0, -18, 150, 36), x=84, y=y)
    c.clip("BarBgmScrollLine", "SymVolumeLine", x=259.8, y=58, show=100)
    c.clip("BgmScrollIcon", "SymVolumeKnob", x=534.8, y=58)
    c.clip("BarSfxScrollLine", "SymVolumeLine", x=259.8, y=138, show=100)
    c.clip("SfxScrollIcon", "SymVolumeKnob", x=534.8, y=138)
    c.clip("BtnGoToLobby", "BtnGoToLobby", span=(2, 2), x=397, y=222)
    clips.append(c)

    c = Clip("McOption", 1, "Option panel (battle page is Contents frame 2).")
    bg = c.shape("Panel", panel(1000, 600))
    title = c.text(None, "Options", 44, TEXT_DARK_BG, "center", (-200, -26, 400, 52), y=-264)
    contents = c.clip("Contents", "SymOptionContents", x=-397, y=0)
    close = c.clip("BtnMenuClose", "SymBtnMenuClose", x=470, y=-270)
    sections(c, [(bg, (0, 0)), (title, (0, -264)), (contents, (-397, 0)), (close, (470, -270))])
    clips.append(c)
    return clips


def result():
    clips = []
    c = Clip("SymLevelUp", 1, "LEVEL UP mark.")
    c.shape(None, [outlined(star(0, 0, 34, 16, 8), GOLD[0]), path(star(0, 0, 18, 9, 8), fill=GOLD[1])])
    c.text(None, "LEVEL UP!", 34, GOLD[1], "left", (0, -20, 220, 40), x=40, bold=True)
    clips.append(c)
    c = Clip("SymLabelLv", 1, "Level text.")
    c.text("StatusLv", "Lv 1", 34, TEXT_PAPER, "left", (0, -20, 160, 40))
    clips.append(c)
    clips.append(gauge("SymExpGauge", 420, 26, MAGIC[0], NIGHT[2], "Experience gauge (100 frames)."))
    c = Clip("BtnPopupOk", 1, "OK button, gold.")
    c.shape(None, button_art(200, 64, GOLD[1], GOLD[2]))
    c.text(None, "OK", 34, TEXT_PAPER, "center", (-90, -22, 180, 44), bold=True)
    clips.append(c)
    c = Clip("SymResultIcons", 1, "Small icons before the reward lines: skull, coin.")
    c.shape(None, [outlined(circle(0, 0, 14), BONE[1]), path(circle(-5, -2, 4) + " " + circle(5, -2, 4), fill=OUTLINE),
                   outlined(circle(0, 88, 14), GOLD[1]), path(circle(0, 88, 8), fill=GOLD[0])])
    clips.append(c)

    c = Clip("SymResultContents", 1, "Everything of the result popup, in one persistent container.")
    c.shape(None, panel(640, 360, 60))
    c.text(None, "Battle Result", 34, TEXT_DARK_BG, "center", (-200, -20, 400, 40), y=-148)
    c.clip("LabelLv", "SymLabelLv", x=-270, y=-88)
    c.clip("McLevelUp", "SymLevelUp", x=60, y=-88, scale=0.8)
    c.clip("BarExp", "SymExpGauge", x=-270, y=-44, show=1)
    c.clip("LabelStatusExpPercent", "SymLabelStatusExpPercent", x=-60, y=-44)
    c.text("LabelExp", "EXP 0/100", 22, TEXT_PAPER2, "left", (0, -14, 300, 28), x=-270, y=-16)
    c.text("LabelGetExp", "+ 0 exp", 28, TEXT_PAPER, "right", (-250, -18, 250, 36), x=270, y=-16)
    c.clip(None, "SymResultIcons", x=-150, y=30)
    c.text("LabelKillEnemy", "0 kill", 28, TEXT_PAPER, "left", (0, -18, 300, 36), x=-124, y=30)
    c.text("LabelGetGold", "0 gold", 28, TEXT_PAPER, "left", (0, -18, 300, 36), x=-124, y=118)
    c.clip("BtnPopupOk", "BtnPopupOk", x=200, y=128, scale=0.8)
    clips.append(c)

    c = Clip("McResult", 1, "Battle result popup.")
    content = c.clip("McPopupContents", "SymResultContents")
    sections(c, [(content, (0, 0))])
    clips.append(c)
    return clips


def reward():
    clips = []
    c = Clip("SymRewardPictures", 4, "Reward pictures: 1 some gold, 2 much gold, 3 some crystals, 4 many crystals.")
    coin = lambda x, y: [outlined(ellipse(x, y, 26, 11), GOLD[1]), path(ellipse(x, y - 1, 17, 6), fill=GOLD[0])]
    gem = lambda x, y, s: [outlined(poly([(x, y - 30 * s), (x + 20 * s, y - 8 * s), (x, y + 28 * s), (x - 20 * s, y - 8 * s)]),
                                    MAGIC[0]),
                           path(poly([(x, y - 30 * s), (x + 20 * s, y - 8 * s), (x, y - 2 * s)]), fill="#d8f0ff"),
                           path(poly([(x, y - 2 * s), (x + 20 * s, y - 8 * s), (x, y + 28 * s)]), fill=MAGIC[1])]
    pictures = [sum([coin(x, y) for x, y in ((-20, 20), (20, 20), (0, 6))], []),
                sum([coin(x, y) for x, y in ((-40, 26), (0, 26), (40, 26), (-20, 12), (20, 12), (0, -2), (-30, -2),
                                              (30, -2), (0, -16))], []),
                sum([gem(x, y, 1) for x, y in ((-18, 10), (18, 10))], []),
                sum([gem(x, y, s) for x, y, s in ((-38, 14, 0.9), (38, 14, 0.9), (0, 4, 1.3))], [])]
    for f, art in enumerate(pictures, start=1):
        c.shape(None, [path(circle(0, 0, 80), fill=radial(0, 0, 80, (0, GOLD[0] + "70"), (1, GOLD[0] + "00")))] + art,
                span=(f, f))
    clips.append(c)
    c = Clip("SymLabelRewardTitle", 1, "Reward title text.")
    c.text("LabelTitle", "Achievement", 34, TEXT_DARK_BG, "center", (-280, -20, 560, 40))
    clips.append(c)
    c = Clip("SymLabelReward", 1, "Reward description text.")
    c.text("LabelReward", "", 28, TEXT_PAPER, "center", (-280, -36, 560, 72), multiline=True, wrap=True)
    clips.append(c)
    c = Clip("SymRewardRays", 1, "Light rays behind the reward.")
    c.shape(None, [path(" ".join(poly([(0, 0), (math_cos(a - 8) * 170, math_sin(a - 8) * 170),
                                       (math_cos(a + 8) * 170, math_sin(a + 8) * 170)]) for a in range(0, 360, 30)),
                        fill=GOLD[0] + "50")])
    clips.append(c)

    # Appear 1-10 (LabelReward from 4, BtnOk from 7, both inside Appear), Repeat 11-70 turns the rays, Disappear 71-78.
    c = Clip("McGetReward", 78, "Reward popup.")
    c.label("Appear", 1)
    c.label("Repeat", 11)
    c.label("Disappear", 71)
    body = c.shape("Panel", panel(640, 360, 60))
    title = c.clip("LabelTitle", "SymLabelRewardTitle", y=-148)
    rays = c.clip(None, "SymRewardRays", y=-40, alpha=0)
    pic = c.clip("Reward", "SymRewardPictures", y=-40, show=3)
    lab = c.clip("LabelReward", "SymLabelReward", span=(4, 78), y=60, alpha=0)
    ok = c.clip("BtnOk", "BtnPopupOk", span=(7, 78), y=132, scale=0.6, alpha=0)
    for child, (x, y) in ((body, (0, 0)), (title, (0, -148)), (pic, (0, -40))):
        child.key(1, x=x * 0.8, y=y * 0.8 + 30, scale=0.8, alpha=0, tween=True)
        child.key(5, x=x * 1.04, y=y * 1.04, scale=1.04, alpha=1, tween=True)
        child.key(8, x=x, y=y, scale=1)
        child.key(71, x=x, y=y, scale=1, alpha=1, tween=True)
        child.key(78, x=x * 0.85, y=y * 0.85 + 20, scale=0.85, alpha=0)
    lab.keys([(4, dict(alpha=0, tween=True)), (8, dict(alpha=1)), (71, dict(alpha=1, tween=True)), (78, dict(alpha=0))])
    ok.keys([(7, dict(scale=0.6, alpha=0, tween=True)), (10, dict(scale=0.8, alpha=1)), (71, dict(tween=True)),
             (78, dict(alpha=0))])
    rays.keys([(8, dict(alpha=0, tween=True)), (11, dict(alpha=1, rotation=0, tween=True)),
               (70, dict(rotation=29)), (71, dict(rotation=0, tween=True)), (78, dict(alpha=0))])
    clips.append(c)
    return clips


def math_cos(deg):
    import math
    return math.cos(math.radians(deg))


def math_sin(deg):
    import math
    return math.sin(math.radians(deg))


def backgrounds():
    """The dungeon hall behind everything and its light overlay, both placed at
    (574.15, 452.05): the stage spans x -574..706 and y -452..268 around it, the
    battle ground line lies at y = 18."""
    clips = []
    L, T, R, B = -600, -480, 730, 290
    ground = 18
    c = Clip("McBgInner", 1, "Dungeon hall: brick wall with arches and pillars, a stone floor.")
    wall = [path(rect(L, T, R - L, ground - T), fill=NIGHT[2])]
    # Bricks in rows, mortar lines in a lighter shade.
    bricks = []
    row_h = 44
    for r_i, y in enumerate(range(T, ground - 20, row_h)):
        off = 0 if r_i % 2 == 0 else 45
        for x in range(L - 90 + off, R, 90):
            bricks.append(rrect(x + 2, y + 2, 86, row_h - 4, 4))
    wall.append(path(" ".join(bricks), fill=NIGHT[3]))
    wall.append(path(" ".join(bricks), stroke=NIGHT[1], width=2))
    # Arches with dark recesses.
    arches = []
    for ax in (-420, -60, 300, 660):
        arches.append("M%d %d V%d A110 110 0 0 1 %d %d V%d Z" % (ax - 110, ground, -180, ax + 110, -180, ground))
    wall.append(path(" ".join(arches), fill=NIGHT[0]))
    wall.append(path(" ".join(arches), stroke=STONE, width=14))
    # Pillars between the arches.
    pillars = []
    for px in (-600 + 360 * 0.5, 120, 480):
        pillars.append(rect(px - 34, -480, 68, ground + 480))
    wall.append(path(" ".join(pillars), fill=STONE))
    wall.append(path(" ".join(rect(px + 14, -480, 20, ground + 480) for px in (-420, 120, 480)), fill="#3e3646"))
    # Torch brackets on the pillars (their light is in the overlay).
    torches = []
    for px in (-420, 120, 480):
        torches += [outlined(poly([(px - 12, -150), (px + 12, -150), (px + 6, -110), (px - 6, -110)]), "#5a3a2a", 3),
                    path(flame(px, -152, 22, 40, 0.1), fill=GOLD[1]), path(flame(px, -152, 12, 24, 0.1), fill=GOLD[0])]
    floor = [path(rect(L, ground, R - L, B - ground), fill=NIGHT[1]),
             path(rect(L, ground, R - L, 12), fill=STONE),
             path(" ".join("M%d %d L%d %d" % (x, ground + 12, x * 1.35, B) for x in range(-600, 760, 120)),
                  stroke=NIGHT[2], width=3),
             path(" ".join("M%d %d H%d" % (L, y, R) for y in (ground + 60, ground + 140)), stroke=NIGHT[2], width=3)]
    c.shape(None, wall + torches + floor)
    clips.append(c)

    c = Clip("McBgLight", 1, "Light overlay: warm torch glows, a dark vignette at the top and the edges.")
    glows = [path(circle(px, -150, 260), fill=radial(px, -150, 260, (0, GOLD[0] + "38"), (0.5, GOLD[1] + "14"),
                                                     (1, GOLD[1] + "00"))) for px in (-420, 120, 480)]
    vignette = [path(rect(L, T, R - L, 120), fill=linear(0, T, 0, T + 120, (0, "#0b090dc0"), (1, "#0b090d00"))),
                path(rect(L, T, 160, B - T), fill=linear(L, 0, L + 160, 0, (0, "#0b090d90"), (1, "#0b090d00"))),
                path(rect(R - 160, T, 160, B - T), fill=linear(R, 0, R - 160, 0, (0, "#0b090d90"), (1, "#0b090d00")))]
    chains = [path("M%d %d V%d" % (x, T, T + 90 + (x % 50)), stroke=OUTLINE, width=6) for x in (-300, 560)]
    c.shape(None, glows + vignette + chains)
    clips.append(c)
    return clips


if __name__ == "__main__":
    write(os.path.join(OUT, "panels.clip"), "battle_panels.py", shared() + option() + result() + reward())
    write(os.path.join(OUT, "backgrounds.clip"), "battle_panels.py", backgrounds())
