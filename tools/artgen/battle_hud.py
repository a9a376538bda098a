"""Battle HUD: gold, HP bar, kills, the control buttons, the skill slot, the
press wrapper of buttons, and the name labels of enemies and mercenaries.

Writes assets/clips/battle/hud.clip and labels.clip. Run from anywhere:
    python3 tools/artgen/battle_hud.py
"""

import math
import os

from battle_lib import *  # noqa: F401,F403
from clipwriter import Clip, generated_by, n, path, write
from palette import *  # noqa: F401,F403

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "clips", "battle")


def shared_labels():
    clips = []
    # Label symbols whose field sits at one y for every user (their text origin key is shared).
    c = Clip("SymLabelGold", 1, "Gold amount label; the field's y is shared by every LabelGold (HUD, level-up buttons).")
    c.text("Gold", "0", 36, TORCH, "left", (0, -22, 130, 44))
    clips.append(c)
    c = Clip("SymLabelHpCurrent", 1, "Current HP number on the HP bar.")
    c.text("StatusAttPoint", "100", 36, TEXT_ON_DARK, "center", (-120, -22, 240, 44))
    clips.append(c)
    c = Clip("SymLabelKill", 1, "Kill counter text.")
    c.text("StatusAttPoint", "0 Kill", 36, TEXT_ON_DARK, "center", (-110, -22, 220, 44))
    clips.append(c)
    c = Clip("SymEmptyHolder", 1, "An empty clip for the code to fill (button art, banner pictures).")
    clips.append(c)
    return clips


def hud():
    clips = []
    # Gold: a dark pill with a coin, the amount in gold.
    c = Clip("McIngameGetGold", 1, "HUD gold counter, registration point at its centre.")
    c.shape(None, [outlined(rrect(-90, -27, 180, 54, 27), NIGHT[1] + "d0"),
                   path(rrect(-84, -21, 168, 10, 5), fill="#ffffff12")])
    c.shape(None, [outlined(circle(-60, 0, 19), GOLD),
                   path(circle(-60, 0, 12), fill=GOLD_DARK),
                   path("M-64 -8 L-56 -8 L-56 8 L-64 8 Z", fill=TORCH),
                   path(circle(-66, -7, 4), fill="#fff4c880")])
    c.clip("LabelGold", "SymLabelGold", x=-34, y=0)
    clips.append(c)

    # HP bar: skull badge, a long red gauge, the number over it.
    clips.append(gauge("SymHpGauge", 440, 38, BLOOD, NIGHT[0], "HP gauge of the HUD (100 frames, frame n = n %)."))
    c = Clip("McIngameHpBar", 1, "HUD HP bar, centred on its registration point.")
    c.shape(None, [outlined(rrect(-250, -34, 520, 68, 34), NIGHT[1] + "e0"),
                   path(rrect(-240, -28, 500, 12, 6), fill="#ffffff10")])
    c.clip("BarIngameHpGauge", "SymHpGauge", x=-190, y=0)
    c.shape(None, [outlined(circle(-238, 0, 40), BONE),
                   path("M-238 40 A40 40 0 0 1 -278 0 A40 40 0 0 0 -238 32 Z", fill=BONE_DARK),
                   outlined(ellipse(-251, -4, 9, 11), OUTLINE, 2),
                   outlined(ellipse(-225, -4, 9, 11), OUTLINE, 2),
                   path("M-238 8 L-243 17 L-233 17 Z", fill=OUTLINE),
                   path("M-252 26 H-224", stroke=OUTLINE, width=3),
                   path("M-245 22 V30 M-238 22 V30 M-231 22 V30", stroke=OUTLINE, width=2)])
    c.clip("LabelIngameCurrentHp", "SymLabelHpCurrent", x=30, y=0)
    clips.append(c)

    c = Clip("McIngameKill", 1, "HUD kill counter under the HP bar.")
    c.shape(None, [path(rrect(-80, -20, 160, 40, 20), fill="#0b090d90")])
    c.clip("LabelIngameKill", "SymLabelKill", x=0, y=0)
    clips.append(c)
    return clips


def plate(w, h, fill, shade, r=18):
    """A button plate with the guide's outline and one flat shade at the lower right."""
    return [outlined(rrect(-w / 2, -h / 2, w, h, r), fill),
            path("M%s %s H%s V%s A%s %s 0 0 1 %s %s H%s Z" % (
                n(-w / 2 + 3 + r), n(h / 2 - 3 - h * 0.22), n(w / 2 - 3), n(h / 2 - 3 - r), n(r), n(r),
                n(w / 2 - 3 - r), n(h / 2 - 3), n(-w / 2 + 3 + r)), fill=shade),
            path(rrect(-w / 2 + 10, -h / 2 + 8, w - 20, h * 0.16, h * 0.08), fill="#ffffff26")]


def disc(r, fill, shade):
    return [outlined(circle(0, 0, r), fill),
            path("M%s 0 A%s %s 0 0 1 %s %s A%s %s 0 0 0 %s 0 Z" % (
                n(r - 3), n(r - 3), n(r - 3), n(-(r - 3) * 0.7), n((r - 3) * 0.7), n(r * 0.95), n(r * 0.95), n(r - 3)),
                fill=shade),
            path(ellipse(-r * 0.3, -r * 0.45, r * 0.42, r * 0.2), fill="#ffffff30")]


def buttons():
    clips = []
    c = Clip("BtnGlobalAnimation", 10,
             "Press wrapper of every UI button: the art goes into BtnGlobalMc.\n"
             "Idle holds; Pressed shrinks and darkens; Released springs back, then Idle.")
    c.label("Idle", 1)
    c.label("Pressed", 2)
    c.label("Released", 5)
    m = c.clip("BtnGlobalMc", "SymEmptyHolder", tween=False)
    m.key(2, scale=1, tween=True).key(4, scale=0.92, mul="0.9,0.9,0.9,1")
    m.key(5, scale=0.92, mul="0.9,0.9,0.9,1", tween=True).key(7, scale=1.04, mul="1,1,1,1", tween=True)
    m.key(10, scale=1)
    clips.append(c)

    # Move buttons: a translucent stone plate over the whole touch area, a bone arrow.
    for name, sign in (("BtnIngameMoveLeft", -1), ("BtnIngameMoveRight", 1)):
        c = Clip(name, 1, "Run %s; the plate covers the whole touch area." % ("left" if sign < 0 else "right"))
        arrow = [(sign * 44, 0), (sign * -10, -46), (sign * -10, -20), (sign * -44, -20), (sign * -44, 20),
                 (sign * -10, 20), (sign * -10, 46)]
        c.shape(None, [outlined(rrect(-80, -78, 160, 156, 28), MORTAR + "a0"),
                       path(rrect(-72, -70, 144, 24, 12), fill="#ffffff18"),
                       path(rrect(-72, 40, 144, 30, 14), fill="#0b090d40"),
                       outlined(poly(arrow), BONE, 4),
                       path(poly([(sign * 44, 0), (sign * -10, 46), (sign * -10, 20), (sign * -44, 20),
                                  (sign * -44, 8), (sign * 30, 8)]), fill=BONE_DARK)])
        clips.append(c)

    c = Clip("BtnIngameAttack", 1, "Attack: a big gold round button with a crossed sword and bone.")
    c.shape(None, disc(90, GOLD, GOLD_DARK) + [
        outlined(poly([(-40, 40), (38, -38), (56, -56), (50, -30), (-28, 50)]), STEEL_LIGHT, 4),
        path(poly([(-34, 46), (44, -32), (50, -30), (-28, 50)]), fill=STEEL_DARK),
        outlined(poly([(-58, 28), (-28, 58), (-22, 52), (-52, 22)]), GOLD_DARK, 4),
        outlined(poly([(-48, 48), (-66, 66), (-58, 74), (-40, 56)]), "#5a3a2a", 4),
        outlined(circle(-66, 70, 8), TORCH, 3)])
    clips.append(c)

    c = Clip("BtnIngameTumbling", 1, "Roll: a stone round button with a circling arrow.")
    a_end = 110
    tip_r = 33
    a = math.radians(a_end)
    tangent = (-math.sin(a), math.cos(a))
    head = poly([(math.cos(a) * 50, math.sin(a) * 50), (math.cos(a) * 16, math.sin(a) * 16),
                 (math.cos(a) * tip_r + tangent[0] * 24, math.sin(a) * tip_r + tangent[1] * 24)])
    c.shape(None, disc(62, MORTAR, STONE) + [outlined(arc_band(0, 0, 40, 26, 190, a_end + 360), BONE, 4),
                                               outlined(head, BONE, 4),
                                               outlined(circle(0, 0, 10), BONE_SHADE, 3)])
    clips.append(c)

    c = Clip("BtnLobbyOption", 1, "Options: a round stone button with a bone-white gear.")
    teeth = []
    for i in range(8):
        a = math.radians(i * 45)
        teeth.append(poly([(math.cos(a - 0.2) * 24, math.sin(a - 0.2) * 24),
                           (math.cos(a - 0.14) * 33, math.sin(a - 0.14) * 33),
                           (math.cos(a + 0.14) * 33, math.sin(a + 0.14) * 33),
                           (math.cos(a + 0.2) * 24, math.sin(a + 0.2) * 24)]))
    c.shape(None, disc(42, MORTAR, STONE) + [outlined(" ".join(teeth), BONE, 3),
                                               outlined(ring(0, 0, 25, 10), BONE, 3, evenodd=True)])
    clips.append(c)

    # Skill slot: a ring frame over the icon, a veil for the cool-down, the seconds left.
    c = Clip("SymSkillVeil", 1, "Cool-down veil over a skill icon.")
    c.shape(None, [path(rrect(-46, -46, 92, 92, 16), fill="#0b090db8")])
    clips.append(c)
    c = Clip("BtnSkillSlot", 2, "Skill slot: the icon shows through the frame's opening.\n"
             "Active: a usable slot; Inactive: empty (a dark socket).")
    c.label("Active", 1)
    c.label("Inactive", 2)
    socket = c.shape("Socket", [path(rrect(-46, -46, 92, 92, 16), fill=NIGHT[1]),
                                path("M-14 0 H14 M0 -14 V14", stroke=MORTAR, width=6)], alpha=0)
    socket.key(2, alpha=1)
    c.clip("ImgSkillInactive", "SymSkillVeil", alpha=1)
    c.shape("Frame", [outlined(rrect(-50, -50, 100, 100, 20) + " " + rrect(-44, -44, 88, 88, 15), STONE, 3,
                               evenodd=True),
                      path(rrect(-50, -50, 100, 100, 20) + " " + rrect(-44, -44, 88, 88, 15), stroke=MORTAR,
                           width=2, evenodd=True),
                      path("M-40 -47 H40", stroke="#ffffff30", width=2)])
    c.text("CoolTime", "", 36, TEXT_ON_DARK, "center", (-48, -22, 96, 44), flags=("bold",))
    clips.append(c)
    return clips


def labels():
    clips = []
    clips.append(gauge("SymMiniHpGaugeEnemy", 160, 18, BLOOD, NIGHT[0], "Enemy HP under the name (100 frames)."))
    clips.append(gauge("SymMiniHpGaugeMember", 150, 18, POISON, NIGHT[0], "Mercenary HP (100 frames)."))
    c = Clip("SymEnemyHp", 1, "Holder of the enemy's mini gauge, centred.")
    c.clip("BarMiniHpGauge", "SymMiniHpGaugeEnemy", x=-80)
    clips.append(c)
    c = Clip("SymMemberHp", 1, "Holder of the mercenary's mini gauge, centred.")
    c.clip("BarMiniHpGauge", "SymMiniHpGaugeMember", x=-75)
    clips.append(c)

    # Inside the enemy (shown at 0.5): art at twice the guide's sizes, centred for mirroring.
    c = Clip("McEnemyInfo", 1, "Enemy name and HP over its head; centred (the code mirrors it).")
    c.text("EnemyName", "Soldier Lv.1", 44, TEXT_ON_DARK, "center", (-230, -82, 460, 66), flags=("bold",),
           outline=OUTLINE, outline_width=6)
    c.clip("EnemyHp", "SymEnemyHp", y=6)
    clips.append(c)

    # Lobby label: shown at 0.75 (scale 1.5 inside a figure at 0.5).
    c = Clip("McMemberInfo", 1, "Mercenary level and name in the lobby; centred.")
    c.shape(None, [path(rrect(-120, -64, 240, 76, 20), fill="#0b090d80")])
    c.text("MemberLv", "Lv 1", 29, TORCH, "center", (-110, -68, 220, 40), flags=("bold",), outline=OUTLINE)
    c.text("MemberName", "Mercenary", 30, TEXT_ON_DARK, "center", (-115, -36, 230, 44), flags=("bold",),
           outline=OUTLINE)
    clips.append(c)

    # Battle label: shown at 0.5 inside the figure.
    c = Clip("McMemberInfoIngame", 1, "Mercenary name and HP in battle; centred.")
    c.text("MemberName", "Mercenary", 44, POISON, "center", (-230, -82, 460, 66), flags=("bold",),
           outline=OUTLINE, outline_width=6)
    c.clip("MemberHp", "SymMemberHp", y=6)
    clips.append(c)
    return clips


if __name__ == "__main__":
    write(os.path.join(OUT, "hud.clip"), generated_by("battle_hud.py"), shared_labels() + hud() + buttons(),
          long_form=True)
    write(os.path.join(OUT, "labels.clip"), generated_by("battle_hud.py"), labels(), long_form=True)
