#!/usr/bin/env python3
"""Writes the character clips (rig parts, skins, part pictures and the player
and enemy animations) into assets/clips/characters/.

    python3 tools/artgen/characters.py [--out DIR]

An authoring tool: the build compiles the .clip files it writes, which are
checked in; run it again after changing a drawing or a pose."""

import argparse
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import char_rig as rig
import char_limbs as limbs
import char_anims as anims
import char_skins_player as skins_player
import char_skins_enemy as skins_enemy
from char_geom import poly, line
from char_style import bounds, transform
from clipwriter import Clip, SharedShape, generated_by, path, save
from palette import BONE_LIGHT

HEADER = "# %s\n" % generated_by("characters.py")

# The figures are posed in the rig's units and written a size up, so that at
# the shown scale of 0.5 they hold their own beside the HUD; heads a little
# more again, since the face is what tells one fighter from another.
FIGURE_SCALE = 1.15
HEAD_SCALE = 1.08


def sized(part, layers):
    k = FIGURE_SCALE * (HEAD_SCALE if part == "Head" else 1.0)
    return transform(layers, lambda p: p.scale(k))


def fmt(v):
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


def shape_block(sid, layers):
    return "\n".join(SharedShape(sid, [l.line() for l in layers]).lines())


def skin_nudge(layers_list, scale_of_part=0.5):
    """Skins of one part whose art comes out at the same whole-pixel size
    would share a cached bitmap; grow the later one by a hair until no two
    sizes are equal."""
    seen = set()
    out = []
    for layers in layers_list:
        k = 1.0
        while True:
            ls = layers if k == 1.0 else transform(layers, lambda p, k=k: p.scale(k))
            x0, y0, x1, y1 = bounds(ls)
            key = (math.floor((x1 - x0) * scale_of_part), math.floor((y1 - y0) * scale_of_part))
            if key not in seen:
                seen.add(key)
                out.append(ls)
                break
            k += 0.02
    return out


def part_clip(name, shape_ids):
    # The skin files put span= before use=, unlike Clip, so these lines (and
    # the pictures') are spelled out here to keep the files as they are.
    lines = ["clip %s frames=%d" % (name, len(shape_ids))]
    for i, sid in enumerate(shape_ids):
        if sid:
            lines.append("  shape span=%d use=%s" % (i + 1, sid))
    lines.append("end")
    return "\n".join(lines)


def limb_spans(styles):
    """(style, first frame, last frame) for each run of equal styles, frames from 1."""
    runs = []
    for frame, style in enumerate(styles, 1):
        if runs and runs[-1][0] == style:
            runs[-1][2] = frame
        else:
            runs.append([style, frame, frame])
    return [tuple(r) for r in runs]


def write_rig(out):
    blocks = [HEADER, "# The plain parts of the figure, each drawn about its joint. The skeleton's\n"
                      "# limbs have one frame per body skin, showing the limbs that body wears.\n"]
    carved = {"Bone": limbs.skeleton_parts(), "Wood": limbs.wooden_parts()}
    for style, parts in (("Bone", carved["Bone"]), ("Human", limbs.human_parts())):
        for name in rig.PART_ORDER:
            if name in rig.SKIN_PARTS:
                continue
            sid = "ShpRig%s%s" % (style, name)
            blocks.append(shape_block(sid, sized(name, parts[name])))
            if style != "Bone" or name == "Shadow":
                c = Clip("Rig%s%s" % (style, name))
                c.shape(use=sid)
                blocks.append("\n".join(c.lines()) + "\n")
                continue
            spans = limb_spans(skins_player.BODY_LIMBS)
            for other in sorted({s for s, _, _ in spans} - {"Bone"}):
                blocks.append(shape_block("ShpRig%s%s" % (other, name), sized(name, carved[other][name])))
            c = Clip("Rig%s%s" % (style, name), frames=len(skins_player.BODY_LIMBS))
            for look, first, last in spans:
                c.shape(use="ShpRig%s%s" % (look, name), span=(first, last))
            blocks.append("\n".join(c.lines()) + "\n")
    save(os.path.join(out, "Rig.clip"), "\n".join(blocks))


PICTURE = {
    # part: (scale the code shows it at, offset the code adds, fitted size in shown pixels)
    "Head": (0.3, (0, 28), 92),
    "Body": (0.5, (0, 0), 92),
    "Weapon": (0.3, (-15, 28), 100),
    "Shield": (0.5, (0, 0), 88),
}


def write_skins(out, who, skins, counts, pictures):
    blocks = [HEADER]
    for part in rig.SKIN_PARTS:
        drawings = skins[part]
        n = counts[part]
        ids = []
        layers_list = [sized(part, d()) if d else None for d in drawings]
        present = [l for l in layers_list if l is not None]
        nudged = iter(skin_nudge(present))
        for i, layers in enumerate(layers_list):
            if layers is None:
                ids.append(None)
                continue
            sid = "Shp%s%s%02d" % (who, part, i + 1)
            blocks.append(shape_block(sid, next(nudged)))
            ids.append(sid)
        ids += [None] * (n - len(ids))
        blocks.append(part_clip("Rig%s%s" % (who, part), ids))
        if pictures:
            scale, (ox, oy), size = PICTURE[part]
            lines = ["# The costume list's picture: centred where the list puts it.",
                     "clip %s%s frames=%d" % (who, part, n)]
            biggest = max(max(b[2] - b[0], b[3] - b[1]) for b in (bounds(l) for l in present))
            inner = size / scale / biggest
            for i, sid in enumerate(ids):
                if not sid:
                    continue
                x0, y0, x1, y1 = bounds(layers_list[i])
                cx, cy = (x0 + x1) / 2 * inner, (y0 + y1) / 2 * inner
                lines.append("  shape span=%d use=%s x=%s y=%s scale=%s" % (
                    i + 1, sid, fmt(-cx - ox / scale), fmt(-cy - oy / scale), "%.3f" % inner))
            lines.append("end")
            blocks.append("\n".join(lines))
    save(os.path.join(out, "%sSkins.clip" % who), "\n\n".join(blocks) + "\n")


TOLERANCE = (0.3, 0.3, 0.4)   # units, units, degrees: far below a pixel at the shown scale


def part_values(t, part):
    if part == "Shadow":
        return (t[part][0] * FIGURE_SCALE, t[part][3])
    x, y, r = t[part][:3]
    return (x * FIGURE_SCALE, y * FIGURE_SCALE, r)


def segments(values):
    """Frames (0-based) where keys go: each key tweens linearly to the next
    one, and every frame between stays within TOLERANCE of its exact value."""
    keys = [0]
    a = 0
    n = len(values)
    while a < n - 1:
        b = a + 1
        while b + 1 < n:
            c = b + 1
            ok = True
            for f in range(a + 1, c):
                t = (f - a) / (c - a)
                for i, (va, vc, vf) in enumerate(zip(values[a], values[c], values[f])):
                    if abs(va + (vc - va) * t - vf) > TOLERANCE[min(i, 2)]:
                        ok = False
                        break
                if not ok:
                    break
            if not ok:
                break
            b = c
        keys.append(b)
        a = b
    return keys


SMEAR_REACH = (36.0, 100.0)   # from the grip: where the blur starts and where the tip runs


def weapon_at(per_frame, f):
    """The weapon's (x, y, rotation) at a fractional frame (1-based), between the frames either side."""
    a = max(1, min(len(per_frame), int(math.floor(f))))
    b = min(len(per_frame), a + 1)
    t = f - a
    va, vb = per_frame[a - 1]["Weapon"], per_frame[b - 1]["Weapon"]
    return tuple(va[i] + (vb[i] - va[i]) * t for i in range(3))


def smear_paths(per_frame, f, kind):
    """The blur the blade leaves coming into frame f: for a swing the band it
    sweeps since the frame before last, for a thrust streaks along its line."""
    def point(w, reach):
        x, y, r = w
        dx, dy = rig.rot((0.0, -reach), r)
        return ((x + dx) * FIGURE_SCALE, (y + dy) * FIGURE_SCALE)

    steps = [f - 2 + i / 8 for i in range(17)] if kind == "arc" else [f - 1.5 + i / 4 for i in range(7)]
    ws = [weapon_at(per_frame, t) for t in steps if t >= 1]
    if kind == "arc":
        # a crescent that thins and fades toward where the blade was
        near, far = SMEAR_REACH
        n = len(ws) - 1
        out = []
        for k, alpha in enumerate(("18", "30", "50", "80")):
            seg = ws[k * n // 4:(k + 1) * n // 4 + 1]
            m = len(seg) - 1
            outer = [point(w, far) for w in seg]
            inner = [point(w, far - (far - near) * (k + i / m) / 4) for i, w in enumerate(seg)]
            out.append(path(poly(outer + inner[::-1]).svg(), fill=BONE_LIGHT + alpha))
        return out
    lines = []
    x, y, r = ws[-1]
    for off, reach, tail, alpha in ((-12.0, 84.0, 90.0, "a0"), (11.0, 70.0, 80.0, "80"), (20.0, 40.0, 60.0, "60")):
        side = rig.rot((off * FIGURE_SCALE, 0.0), r)
        pb = point(ws[-1], reach)
        pa = point(ws[0], reach - tail)
        lines.append(path(line([(pa[0] + side[0], pa[1] + side[1]), (pb[0] + side[0], pb[1] + side[1])]).svg(),
                          stroke=BONE_LIGHT + alpha, width=4 if off == 0 else 3))
    return lines


def animation_clip(name, style, who, per_frame, smear=None):
    c = Clip(name, len(per_frame))
    for part in rig.PART_ORDER:
        if smear and part == "UpperArmRight":
            # the blur goes under the weapon arm, over the body and the shield
            for f in smear[1]:
                c.shape(None, smear_paths(per_frame, f, smear[0]), span=(f, f))
        ref = ("Rig%s%s" % (who, part)) if part in rig.SKIN_PARTS else ("Rig%s%s" % (style, part))
        values = [part_values(t, part) for t in per_frame]
        keys = segments(values)
        child = None
        for k, f in enumerate(keys):
            v = values[f]
            if part == "Shadow":
                tf = dict(x=fmt(v[0]), y="0", scale="%.2f" % v[1])
            else:
                tf = dict(x=fmt(v[0]), y=fmt(v[1]), rotation=fmt(v[2]))
            nxt = keys[k + 1] if k + 1 < len(keys) else None
            tf["tween"] = nxt is not None and nxt > f + 1 and values[nxt] != v
            if f == 0:
                child = c.clip(part, ref, **tf)
            else:
                child.key(f + 1, **tf)
    return "\n".join(c.lines())


def write_animations(out, who, style, clips):
    blocks = [HEADER]
    for name, (per_frame, note) in clips.items():
        blocks.append("# %s" % note)
        blocks.append(animation_clip(name, style, who, per_frame, anims.SMEARS.get(name)))
    save(os.path.join(out, "%sAnimations.clip" % who), "\n\n".join(blocks) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=os.path.normpath(os.path.join(here, "../../assets/clips/characters")))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    write_rig(args.out)
    write_skins(args.out, "Player", skins_player.SKINS, {"Head": 23, "Body": 23, "Weapon": 22, "Shield": 21}, True)
    write_skins(args.out, "Enemy", skins_enemy.SKINS, {"Head": 12, "Body": 12, "Weapon": 13, "Shield": 10}, False)
    write_animations(args.out, "Player", "Bone", anims.player_clips())
    write_animations(args.out, "Enemy", "Human", anims.enemy_clips())


if __name__ == "__main__":
    main()
