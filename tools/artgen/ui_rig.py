"""The skeleton figure of the loading badge and the intro: 16 part clips and
the forward kinematics that place them from joint angles.

Every part is drawn around its joint (its registration point); limbs hang
along +y at rotation 0. The figure stands on the origin at its feet, faces
right and is about 200 units tall at scale 1.
"""

import math

from clipwriter import Clip, linear, path, radial
from palette import OUTLINE, BONE_LIGHT, BONE, BONE_SHADE, BONE_DARK, RECRUIT, STEEL_LIGHT, STEEL, STEEL_DARK
from ui_kit import bone, circle, ellipse, poly, polyline, rot, shade, smooth

PART_NAMES = ["Shield", "HandLeft", "HandRight", "Head", "Body", "ThighRight", "ThighLeft", "CalfLeft",
              "FootLeft", "UpperArmRight", "ForeArmRight", "Weapon", "UpperArmLeft", "ForeArmLeft",
              "CalfRight", "FootRight"]

# Far side first: the left limbs lie behind the body, the right ones before it.
DRAW_ORDER = ["UpperArmLeft", "ForeArmLeft", "ThighLeft", "CalfLeft", "FootLeft", "Body", "Head",
              "HandLeft", "Shield", "ThighRight", "CalfRight", "FootRight", "UpperArmRight", "ForeArmRight",
              "Weapon", "HandRight"]

THIGH, CALF, ANKLE = 45.0, 42.0, 9.0
UPPER, FORE = 32.0, 30.0
NECK = (1.0, -64.0)       # from the hip, body upright
SHOULDER = (3.0, -56.0)


def _bone_paths(x1, y1, x2, y2, w, knob, width, far=False):
    light = BONE_SHADE if far else BONE
    dark = BONE_DARK if far else BONE_SHADE
    d = bone(x1, y1, x2, y2, w, knob)
    # Shade the side away from the light: a thin strip on the right of the shaft.
    shadow = poly([(x1 + w * 0.1, y1 + knob), (x1 + w / 2, y1 + knob), (x2 + w / 2, y2 - knob), (x2 + w * 0.1, y2 - knob)])
    return [path(d, fill=OUTLINE, stroke=OUTLINE, width=width * 2),
            path(d, fill=light),
            path(shadow, fill=dark)]


def part_paths(part, width):
    """The art of one part with outlines of the given width."""
    far = part.endswith("Left") and part not in ("HandLeft",)
    w = width
    if part == "Head":
        skull = [(-19, -16), (-24, -32), (-15, -50), (3, -56), (21, -50), (29, -36), (29, -22), (25, -13),
                 (23, -4), (13, 0), (2, -2), (-8, -7), (-15, -9)]
        d = smooth(skull, t=0.2)
        shadow = smooth([(-19, -16), (-24, -32), (-16, -46), (-10, -34), (-4, -22), (6, -12), (13, 0),
                         (2, -2), (-8, -7)], t=0.2)
        return [path(d, fill=OUTLINE, stroke=OUTLINE, width=w * 2),
                path(d, fill=radial(-4, -44, 46, (0, BONE_LIGHT), (0.6, BONE), (1, BONE))),
                path(shadow, fill=BONE_SHADE),
                # Sockets, nose and teeth.
                path(ellipse(13, -29, 7.5, 8.5) + " " + ellipse(25.5, -29, 3.6, 7.5), fill=OUTLINE),
                path(poly([(24, -21), (28.5, -14), (22, -15)]), fill=OUTLINE),
                path(polyline([(10, -7), (25, -7)]) + " " + polyline([(14, -10), (14, -3)]) + " "
                  + polyline([(18.5, -10), (18.5, -2)]) + " " + polyline([(23, -10), (22.5, -4)]),
                  stroke=OUTLINE, width=w * 0.5),
                # An old crack over the crown.
                path(polyline([(-4, -54), (-1, -47), (-6, -43), (-2, -36)]), stroke=OUTLINE, width=w * 0.45)]
    if part == "Body":
        pelvis = smooth([(-15, -12), (0, -17), (14, -12), (17, -2), (9, 7), (1, 3), (-8, 7), (-17, -2)], t=0.2)
        cage = smooth([(-12, -61), (6, -66), (19, -56), (21, -41), (15, -28), (2, -24), (-10, -28), (-16, -43)], t=0.2)
        out = [path(pelvis, fill=OUTLINE, stroke=OUTLINE, width=w * 2), path(pelvis, fill=BONE),
               path(smooth([(-15, -12), (-6, -14), (-10, -4), (-8, 7), (-17, -2)], t=0.2), fill=BONE_SHADE),
               path(ellipse(3, -5, 4, 3.5), fill=OUTLINE)]
        # Spine behind the cage.
        spine = " ".join(ellipse(-4 - i * 0.2, -16 - i * 6.5, 5.2, 3.4) for i in range(8))
        out += [path(spine, fill=BONE_SHADE, stroke=OUTLINE, width=w * 0.6)]
        out += [path(cage, fill=OUTLINE, stroke=OUTLINE, width=w * 2), path(cage, fill="#2c2631")]
        for i, (y, x0, x1) in enumerate(((-56, -10, 17), (-47, -13, 19), (-38, -12, 18), (-30, -7, 13))):
            rib = "M%d %d C%d %d %d %d %d %d" % (x0, y + 3, x0 + 6, y - 6, x1 - 6, y - 7, x1, y)
            out += [path(rib, stroke=OUTLINE, width=w * 1.8), path(rib, stroke=BONE if i < 2 else BONE_SHADE, width=w * 0.9)]
        out += [path(polyline([(15, -62), (17, -34)]), stroke=OUTLINE, width=w * 1.6),
                path(polyline([(15, -62), (17, -34)]), stroke=BONE_LIGHT, width=w * 0.7),
                path(ellipse(2, -62, 8, 4), fill=BONE_LIGHT, stroke=OUTLINE, width=w * 0.6)]
        return out
    if part in ("ThighRight", "ThighLeft"):
        return _bone_paths(0, 2, 0, THIGH - 2, 10, 6.5, w, far)
    if part in ("CalfRight", "CalfLeft"):
        return _bone_paths(0, 2, 0, CALF - 2, 8, 5.5, w, far)
    if part in ("UpperArmRight", "UpperArmLeft"):
        return _bone_paths(0, 2, 0, UPPER - 2, 7.5, 5, w, far)
    if part in ("ForeArmRight", "ForeArmLeft"):
        return _bone_paths(0, 2, 0, FORE - 2, 6.5, 4.5, w, far)
    if part in ("FootRight", "FootLeft"):
        foot = smooth([(-6, -4), (4, -5), (16, 1), (23, 6), (19, 9.5), (-5, 9.5), (-9, 4)], t=0.2)
        return [path(foot, fill=OUTLINE, stroke=OUTLINE, width=w * 2), path(foot, fill=BONE_SHADE if far else BONE),
                path(polyline([(10, 3), (13, 9)]) + " " + polyline([(16, 4), (18, 9)]), stroke=OUTLINE, width=w * 0.45)]
    if part in ("HandRight", "HandLeft"):
        fist = smooth([(-6, 0), (0, -3), (7, 1), (8, 9), (3, 13), (-4, 11), (-7, 5)], t=0.25)
        return [path(fist, fill=OUTLINE, stroke=OUTLINE, width=w * 2), path(fist, fill=BONE),
                path(polyline([(1, 5), (7, 5)]) + " " + polyline([(0, 9), (5, 9.5)]), stroke=OUTLINE, width=w * 0.45)]
    if part == "Weapon":
        blade = poly([(-5, -8), (-5, -80), (0, -94), (5, -80), (5, -8)])
        chip = poly([(5, -50), (1.5, -46), (5, -42)])
        return [path(polyline([(0, -4), (0, 12)]), stroke=OUTLINE, width=6 + w * 2),
                path(polyline([(0, -4), (0, 12)]), stroke=RECRUIT, width=6),
                path(circle(0, 14, 4.5), fill=STEEL_DARK, stroke=OUTLINE, width=w),
                path(blade, fill=OUTLINE, stroke=OUTLINE, width=w * 2),
                path(blade, fill=linear(-5, 0, 5, 0, (0, STEEL_LIGHT), (0.5, STEEL_LIGHT), (0.51, STEEL), (1, STEEL))),
                path(chip, fill=OUTLINE),
                path(polyline([(-3, -60), (0, -55), (-2, -50), (1, -44)]), stroke=OUTLINE, width=w * 0.45),
                path(polyline([(-13, -7), (13, -7)]), stroke=OUTLINE, width=6 + w * 2),
                path(polyline([(-13, -7), (13, -7)]), stroke=STEEL, width=6)]
    if part == "Shield":
        wood = shade(RECRUIT, 1.0)
        rim = circle(3, 2, 30)
        planks = " ".join(polyline([(3 + dx, -26), (3 + dx, 30)]) for dx in (-12, 0, 12))
        return [path(rim, fill=OUTLINE, stroke=OUTLINE, width=w * 2),
                path(rim, fill=STEEL_DARK),
                path(circle(3, 2, 24), fill=radial(-6, -8, 34, (0, shade(wood, 1.15)), (1, shade(wood, 0.85)))),
                path(planks, stroke=shade(wood, 0.8), width=w * 0.5),
                path(circle(3, 2, 24), stroke=OUTLINE, width=w * 0.6),
                path(circle(3, 2, 8), fill=STEEL, stroke=OUTLINE, width=w * 0.7),
                path(poly([(19, -17), (14, -9), (19, -5), (13, 4)], closed=False), stroke=OUTLINE, width=w * 0.5)]
    raise ValueError(part)


def part_clips(prefix, width):
    """One clip per part, named prefix + part."""
    clips = []
    for part in PART_NAMES:
        c = Clip(prefix + part)
        c.shape("Art", part_paths(part, width))
        clips.append(c)
    return clips


# ---- poses -----------------------------------------------------------------

def pose(**a):
    """A pose: joint angles in degrees (clockwise; limbs hang at 0, a negative angle swings them forward)."""
    base = dict(hipX=0.0, hipY=-(THIGH + CALF + ANKLE), body=8.0, head=-4.0,
                thighR=0.0, kneeR=0.0, footR=0.0, thighL=0.0, kneeL=0.0, footL=0.0,
                armR=10.0, elbowR=-30.0, armL=-10.0, elbowL=-40.0, weapon=90.0, shield=0.0,
                rootX=0.0, rootY=0.0)
    base.update(a)
    return base


def place(p):
    """Part name -> (x, y, rotation) of its registration point."""
    out = {}
    hx, hy = p["hipX"] + p["rootX"], p["hipY"] + p["rootY"]
    out["Body"] = (hx, hy, p["body"])
    nx, ny = rot(NECK[0], NECK[1], p["body"])
    out["Head"] = (hx + nx, hy + ny, p["body"] + p["head"])
    sx, sy = rot(SHOULDER[0], SHOULDER[1], p["body"])
    for side in ("R", "L"):
        suffix = "Right" if side == "R" else "Left"
        t = p["thigh" + side]
        k = t + p["knee" + side]
        out["Thigh" + suffix] = (hx, hy, t)
        kx, ky = rot(0, THIGH, t)
        out["Calf" + suffix] = (hx + kx, hy + ky, k)
        ax, ay = rot(0, CALF, k)
        out["Foot" + suffix] = (hx + kx + ax, hy + ky + ay, p["foot" + side])
        u = p["arm" + side]
        f = u + p["elbow" + side]
        shx = hx + sx + (-4 if side == "L" else 0)
        shy = hy + sy
        out["UpperArm" + suffix] = (shx, shy, u)
        ex, ey = rot(0, UPPER, u)
        out["ForeArm" + suffix] = (shx + ex, shy + ey, f)
        wx, wy = rot(0, FORE, f)
        out["Hand" + suffix] = (shx + ex + wx, shy + ey + wy, f)
        if side == "R":
            gx, gy = rot(0, 6, f)
            out["Weapon"] = (shx + ex + wx + gx, shy + ey + wy + gy, f + p["weapon"])
        else:
            gx, gy = rot(0, 5, f)
            out["Shield"] = (shx + ex + wx + gx, shy + ey + wy + gy, p["shield"])
    return out


def grounded(p):
    """Moves the pose up or down so the lower foot rests on the ground line."""
    pl = place(p)
    lowest = max(pl["FootRight"][1], pl["FootLeft"][1]) + ANKLE
    p = dict(p)
    p["hipY"] -= lowest - p["rootY"]
    return p


def run_pose(phase):
    """The running cycle at phase 0..1 (the right leg reaches forward at 0)."""
    a = 2 * math.pi * phase
    out = {}
    for side, off in (("R", 0.0), ("L", math.pi)):
        q = a + off
        thigh = -34 * math.cos(q) + 4
        # The knee folds most while the leg swings forward (thigh moving forward).
        swing = max(0.0, math.sin(q))
        knee = 18 + 78 * swing
        foot = -8 + 30 * swing * 0.6
        out["thigh" + side] = thigh
        out["knee" + side] = knee
        out["foot" + side] = foot + max(0.0, -math.cos(q)) * 20
    # The arms swing against the legs.
    armR = 32 * math.cos(a) + 2
    armL = 32 * math.cos(a + math.pi) + 2
    bob = 5 * math.cos(2 * a)
    p = pose(body=14 + 2 * math.cos(2 * a), head=-10, armR=armR, elbowR=-70 - 10 * math.sin(a),
             armL=armL, elbowL=-75, weapon=105, shield=-10, **out)
    p = grounded(p)
    p["hipY"] -= max(0.0, bob)
    return p


def lerp_pose(p, q, t):
    return {k: p[k] + (q[k] - p[k]) * t for k in p}


def emit_rig(clip, parts_prefix, poses, names=None, span=None, scale=1.0, x=0.0, y=0.0, mirror=False,
             mul=None, tween=True, hidden=()):
    """Places the 16 parts in clip with a keyframe per entry of poses [(frame, pose)].

    The parts are named like the rig (or names[part]) and live over span.
    Returns the children by part name.
    """
    sx = -scale if mirror else scale
    children = {}
    for part in DRAW_ORDER:
        if part in hidden:
            continue
        nm = names[part] if names else part
        child = None
        for i, (frame, p) in enumerate(poses):
            px, py, r = place(p)[part]
            tf = dict(x=x + px * sx, y=y + py * scale, rotation=-r if mirror else r, tween=tween and i + 1 < len(poses))
            if mirror:
                tf["scaleX"] = -scale
                tf["scaleY"] = scale
            elif scale != 1:
                tf["scale"] = scale
            if mul is not None:
                tf["mul"] = mul
            if child is None:
                s = span if span else None
                child = clip.clip(nm, parts_prefix + part, span=s, **tf)
                if span and frame != span[0]:
                    raise ValueError("first pose must sit on the span's first frame")
            else:
                child.key(frame, **tf)
        children[part] = child
    return children
