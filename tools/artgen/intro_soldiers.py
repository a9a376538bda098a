"""The soldiers of the intro cartoon, drawn and jointed as the battle's
enemies are: the same rig, limbs, faces and rank costumes, with the intro's
props (torch, banner) in hand where they carry one. Each soldier clip faces
left with its feet on the origin, as the cartoon places them; outlines are
thinned to suit the scale the cartoon shows them at."""

import math

import char_limbs as limbs
import char_rig as rig
import char_skins_enemy as enemy
from char_anims import P, blade
from char_style import Layer
from characters import FIGURE_SCALE, segments, sized
from clipwriter import Clip, SharedShape
from intro_props import flag_clip
from palette import BLOOD_DARK, CAPTAIN, GOLD, VETERAN

A = rig.ANKLE_H
THIN = 2 / 3   # 6-unit outlines become 4: about 3 px at the cartoon's 0.8

# kind: (rank, head, body, weapon or prop, shield), costume indices from 1 as in the battle
KINDS = {
    "SoldierSword": ("soldier", 3, 3, 3, 3),
    "SoldierTorch": ("recruit", 2, 2, "torch", None),
    "SoldierSpear": ("ranger", 8, 8, 4, 7),
    "SoldierBanner": ("veteran", 6, 5, "IntroVeteranFlag", None),
    "KnightSword": ("knight", 9, 9, 7, 8),
    "CaptainBanner": ("captain", 12, 12, "IntroCaptainFlag", None),
}
CARRY = {"sword": 24, "spear": 0, "torch": -8, "banner": 0}   # how each item is held, 0 upright


def thin(layers):
    return [Layer(l.path, l.fill, l.stroke, l.width * THIN if l.stroke else l.width, l.evenodd) for l in layers]


def shape(sid, layers):
    return SharedShape(sid, [l.line() for l in thin(layers)])


def carried(kind):
    item = KINDS[kind][3]
    if isinstance(item, int):
        return "spear" if item == 4 else "sword"
    return "torch" if item == "torch" else "banner"


def stand_pose(kind, breath=0.0):
    item, shield = carried(kind), KINDS[kind][4]
    p = P(y=4 + 2 * breath, lean=3 + breath, head=-2, rfx=20, lfx=-16, rw=0)
    if item == "sword":
        p.update(rs=-20 + 2 * breath, re=-60 + 4 * breath)
    elif item == "spear":
        p.update(rs=-12, re=-78 + 3 * breath)
    else:
        p.update(rs=-14, re=-84 + 3 * breath)
    if shield:
        p.update(ls=-78 + 3 * breath, le=-8, shx=12, shy=-2)
    else:
        p.update(ls=8 - 3 * breath, le=-12)
    return blade(p, CARRY[item])


def walk_pose(kind, ph):
    """A march: heel, flat, toe off, a low swing through; the body rises over
    the planted foot."""
    p = stand_pose(kind)
    for side, off in (("r", 0.0), ("l", 0.5)):
        q = (ph + off) % 1.0
        if q < 0.55:                      # on the ground, sweeping back
            t = q / 0.55
            p[side + "fx"], p[side + "fy"] = 20 - 40 * t, -A
            p[side + "fa"] = -10 * (1 - t) ** 3 + 22 * t ** 4
        else:                             # swinging through
            t = (q - 0.55) / 0.45
            s = t * t * (3 - 2 * t)
            p[side + "fx"] = -20 + 40 * s
            p[side + "fy"] = -A - 12 * math.sin(math.pi * t)
            p[side + "fa"] = 18 * (1 - t) - 10 * t
    p["y"] = 4 - 3 * abs(math.cos(2 * math.pi * ph))
    swing = math.sin(2 * math.pi * ph)
    item, shield = carried(kind), KINDS[kind][4]
    if item == "sword":
        p["rs"] = -20 - 6 * swing
    if not shield:
        p["ls"] = 8 + 24 * swing
    return blade(p, CARRY[item])


def figure_clip(name, kind, poses, refs):
    """The facing-right figure: the parts moved by keyframes over the poses."""
    per_frame = [rig.solve(p) for p in poses]
    c = Clip(name, len(per_frame))
    for part in rig.PART_ORDER:
        if part not in refs:
            continue
        values = []
        for t in per_frame:
            v = t[part]
            values.append((v[0] * FIGURE_SCALE, v[3]) if part == "Shadow" else
                          (v[0] * FIGURE_SCALE, v[1] * FIGURE_SCALE, v[2]))
        keys = segments(values)
        kind_, ref = refs[part]
        child = None
        for k, f in enumerate(keys):
            v = values[f]
            tf = dict(x=v[0], y=0, scale=v[1]) if part == "Shadow" else dict(x=v[0], y=v[1], rotation=v[2])
            nxt = keys[k + 1] if k + 1 < len(keys) else None
            tf["tween"] = nxt is not None and nxt > f + 1 and values[nxt] != v
            if child is None:
                child = (c.shape(part, use=ref, **tf) if kind_ == "shape" else c.clip(part, ref, **tf))
            else:
                child.key(f + 1, **tf)
    return c


def soldier_set():
    """The shapes, figures and soldier clips the cartoon uses."""
    items = [flag_clip("IntroVeteranFlag", VETERAN, GOLD), flag_clip("IntroCaptainFlag", CAPTAIN, BLOOD_DARK)]
    plain = limbs.human_parts()
    for part in rig.PART_ORDER:
        if part not in rig.SKIN_PARTS:
            items.append(shape("ShpIntroSoldier" + part, sized(part, plain[part])))
    clips = []
    for kind, (rank, head, body, item, shield) in KINDS.items():
        refs = {part: ("shape", "ShpIntroSoldier" + part) for part in rig.PART_ORDER if part not in rig.SKIN_PARTS}
        for part, index, table in (("Head", head, enemy.HEADS), ("Body", body, enemy.BODIES),
                                   ("Weapon", item, enemy.WEAPONS), ("Shield", shield, enemy.SHIELDS)):
            if index is None:
                continue
            if isinstance(index, int):
                sid = "ShpIntro%s%s" % (kind, part)
                items.append(shape(sid, sized(part, table[index - 1]())))
                refs[part] = ("shape", sid)
            elif index == "torch":
                refs[part] = ("clip", "IntroHeldTorch")
            else:
                refs[part] = ("clip", index)
        for walking, frames in ((True, 32), (False, 96)):
            name = "Intro%s%s" % (kind, "Walk" if walking else "Stand")
            if walking:
                poses = [walk_pose(kind, f / frames) for f in range(frames)]
            else:
                poses = [stand_pose(kind, 0.5 - 0.5 * math.cos(2 * math.pi * f / frames)) for f in range(frames)]
            inner = figure_clip("IntroFigure" + name[5:], kind, poses, refs)
            outer = Clip(name, frames, comment="A %s soldier facing left, %s; feet on the origin." % (
                rank, "marching" if walking else "standing"))
            outer.clip("Figure", inner.name, scaleX=-1)
            clips += [inner, outer]
    return items + clips
