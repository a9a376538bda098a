#!/usr/bin/env python3
"""Writes assets/clips/ui/Loading.clip: the loading badge with the skeleton
running in place (LoadingRun). The figure is the battle's own: its 16 parts
are the character part clips, posed by the characters' running stride.

Run from anywhere: python3 tools/artgen/ui_loading.py
"""

import math
import os

from clipwriter import Clip, generated_by, path, radial, write
from palette import OUTLINE, NIGHT, STONE, MORTAR, TORCH, GOLD, GOLD_DARK
from ui_kit import alpha, circle, ellipse
import char_anims
import char_rig
from characters import FIGURE_SCALE as CHARACTER_SCALE, segments

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "clips", "ui")

RUN_FRAMES = 28        # one stride pair at 60 fps, a brisk jog
FIGURE_SCALE = 0.5     # the characters are drawn at 2x with 6-unit outlines


def loading_run():
    c = Clip("UiLoadingRun", frames=RUN_FRAMES, comment=(
        "The skeleton running in place: the battle figure's 16 part clips, each one\n"
        "instance for the whole loop, moved only by keyframed transforms. Faces\n"
        "right, feet on the origin; the code stops every part on its first skin."))
    per_frame = char_anims.run(frames=RUN_FRAMES)
    for part in char_rig.PART_ORDER:
        if part == "Shadow":
            continue
        ref = ("RigPlayer" if part in char_rig.SKIN_PARTS else "RigBone") + part
        values = [tuple(v * CHARACTER_SCALE for v in t[part][:2]) + (t[part][2],) for t in per_frame]
        keys = segments(values)
        child = None
        for k, f in enumerate(keys):
            x, y, r = values[f]
            nxt = keys[k + 1] if k + 1 < len(keys) else None
            tf = dict(x=x, y=y, rotation=r, tween=nxt is not None and nxt > f + 1 and values[nxt] != values[f])
            if child is None:
                child = c.clip(part, ref, **tf)
            else:
                child.key(f + 1, **tf)
    return c


def spinner():
    """Twelve torch-gold beads chasing round the badge's rim."""
    frames = 48
    c = Clip("UiLoadingBeads", frames=frames, comment="Beads circling the badge rim, one turn a loop.")
    beads = []
    for i in range(12):
        a = 2 * math.pi * i / 12
        r = 2.5 + 4.5 * (i / 11)
        col = TORCH if i > 8 else (GOLD if i > 4 else GOLD_DARK)
        beads.append(path(circle(math.cos(a) * 96, math.sin(a) * 96, r), fill=alpha(col, 0.35 + 0.65 * i / 11)))
    ring = c.shape("Beads", beads, rotation=0, tween=True)
    ring.key(frames, rotation=360 * (frames - 1) / frames)
    return c


def dust():
    """Little puffs kicked up behind the feet, in step with the run."""
    c = Clip("UiLoadingDust", frames=RUN_FRAMES, comment="Dust puffs behind the running feet, one per step.")
    half = RUN_FRAMES // 2
    for i, start in enumerate((1, half + 1)):
        p = c.shape("Puff%d" % (i + 1), [path(circle(0, 0, 10), fill=alpha(MORTAR, 0.7)),
                                         path(circle(-9, 3, 7), fill=alpha(MORTAR, 0.55))],
                    span=(start, start + half - 1), x=-8, y=-4, scale=0.4, alpha=0.9, tween=True)
        p.key(start + half - 1, x=-46, y=-16, scale=1.2, alpha=0)
    return c


def badge():
    c = Clip("McLoading", comment=(
        "The loading indicator: a dark round badge, torchlit, with the skeleton running\n"
        "in place on a strip of flagstone. Blocks nothing; centred on the screen."))
    c.shape("Badge", [
        path(circle(0, 6, 112), fill="#00000060"),
        path(circle(0, 0, 112), fill=radial(-30, -40, 150, (0, NIGHT[4]), (0.55, NIGHT[3]), (1, NIGHT[1])),
          stroke=OUTLINE, width=3),
        path(circle(0, 0, 104), stroke=STONE, width=4),
        path(circle(-26, -48, 70), fill=radial(-26, -48, 70, (0, "#ffd36b30"), (1, "#ffd36b00"))),
        # The floor the figure runs on.
        path("M-92 58 H92 C88 78 60 100 0 104 C-60 100 -88 78 -92 58 Z", fill=NIGHT[2]),
        path("M-92 58 H92", stroke=OUTLINE, width=3),
        path("M-40 58 L-46 80 M22 58 L18 92 M70 58 L68 76", stroke="#1a141080", width=2),
    ])
    c.clip("Beads", "UiLoadingBeads")
    c.shape("FeetShadow", [path(ellipse(0, 58, 40, 6), fill="#0b090d90")])
    c.clip("Dust", "UiLoadingDust", x=-16, y=58)
    c.clip("LoadingRun", "UiLoadingRun", x=-14, y=58, scale=FIGURE_SCALE)
    return c


def main():
    os.makedirs(OUT, exist_ok=True)
    items = [loading_run(), spinner(), dust(), badge()]
    write(os.path.join(OUT, "Loading.clip"),
          generated_by("ui_loading.py") + "\n"
          "The loading indicator and its running skeleton.", items)


if __name__ == "__main__":
    main()
