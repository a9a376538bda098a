"""The jointed figure: bone lengths, forward and two-bone inverse kinematics,
and the per-frame part transforms of a pose. Coordinates are the figure's own:
y grows downwards, the registration point is on the ground between the feet,
the figure faces right. An angle of 0 points a limb straight down; positive
angles turn clockwise."""

import math

PELVIS_Y = -82.0          # hip centre above the ground at rest
THIGH, CALF = 36.0, 34.0
UPPER_ARM, FORE_ARM = 30.0, 27.0
ANKLE_H = 12.0            # ankle above the sole
NECK = (0.0, -56.0)       # from the pelvis, in the body's frame
SHOULDER = (2.0, -46.0)
HIP_NEAR, HIP_FAR = (4.0, 0.0), (-4.0, 0.0)
SHOULDER_NEAR, SHOULDER_FAR = (3.0, 0.0), (-3.0, 0.0)
GRIP = 8.0                # hand: wrist to the centre of the fist

# Draw order, bottom first: far limbs behind the body, near ones in front. The
# far forearm and hand lie over the body but under the shield, so the arm is
# seen reaching into the shield it holds.
PART_ORDER = ["Shadow", "UpperArmLeft", "ThighLeft", "CalfLeft", "FootLeft", "Body", "ForeArmLeft", "HandLeft",
              "ThighRight", "CalfRight", "FootRight", "Head", "Shield",
              "UpperArmRight", "ForeArmRight", "Weapon", "HandRight"]
SKIN_PARTS = ["Head", "Body", "Weapon", "Shield"]


def rot(v, deg):
    r = math.radians(deg)
    c, s = math.cos(r), math.sin(r)
    return (v[0] * c - v[1] * s, v[0] * s + v[1] * c)


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def along(p, ang, length):
    """The point length away from p along a limb at angle ang."""
    return add(p, rot((0.0, length), ang))


def angle_of(dx, dy):
    return math.degrees(math.atan2(-dx, dy))


def two_bone(root, target, a, b, hint):
    """Angles of the upper and lower bone reaching from root toward target;
    the middle joint bends to the side of hint."""
    dx, dy = target[0] - root[0], target[1] - root[1]
    d = max(abs(a - b) + 1e-3, min(a + b - 1e-3, math.hypot(dx, dy)))
    base = angle_of(dx, dy)
    alpha = math.degrees(math.acos(max(-1, min(1, (a * a + d * d - b * b) / (2 * a * d)))))
    best = None
    for sign in (1, -1):
        upper = base + sign * alpha
        mid = along(root, upper, a)
        score = (mid[0] - root[0]) * hint[0] + (mid[1] - root[1]) * hint[1]
        if best is None or score > best[0]:
            end = (root[0] + dx / math.hypot(dx, dy) * d if (dx or dy) else root[0],
                   root[1] + dy / math.hypot(dx, dy) * d if (dx or dy) else root[1])
            lower = angle_of(end[0] - mid[0], end[1] - mid[1])
            best = (score, upper, lower)
    return best[1], best[2]


DEFAULT_POSE = {
    "x": 0.0, "y": 0.0, "rot": 0.0,          # pelvis offset from rest and turn of the whole figure
    "px": 0.0, "py": 0.0,                    # the point it turns about, relative to the pelvis
    "lean": 0.0, "head": 0.0,                # body lean (+ forward) and head tilt on the body
    # legs: ankle targets on the ground frame (IK) ...
    "rfx": 10.0, "rfy": -ANKLE_H, "rfa": 0.0,
    "lfx": -10.0, "lfy": -ANKLE_H, "lfa": 0.0,
    # ... or joint angles when "legs" is "fk"
    "rh": 0.0, "rk": 0.0, "lh": 0.0, "lk": 0.0,
    # arms: shoulder, elbow, wrist relative to the body
    "rs": 0.0, "re": 0.0, "rw": 0.0,
    "ls": 0.0, "le": 0.0, "lw": 0.0,
    "wpn": 90.0,                             # weapon on the near hand, relative to the hand
    "shd": 0.0, "shx": 0.0, "shy": 0.0,      # shield turn relative to the body, offset on the far hand
    "shadow": 1.0,
}


def solve(pose, legs_fk=False):
    """Part name -> (x, y, rotation) for one pose."""
    p = dict(DEFAULT_POSE)
    p.update(pose)
    R = p["rot"]
    # The whole figure turns about a pivot given relative to the pelvis.
    pv = (p["px"], p["py"])
    off = rot((-pv[0], -pv[1]), R)
    pelvis = (p["x"] + pv[0] + off[0], PELVIS_Y + p["y"] + pv[1] + off[1])
    out = {}
    body = R + p["lean"]
    out["Body"] = (pelvis[0], pelvis[1], body)
    neck = add(pelvis, rot(NECK, body))
    out["Head"] = (neck[0], neck[1], body + p["head"])
    sh = add(pelvis, rot(SHOULDER, body))
    for side, off in (("Right", SHOULDER_NEAR), ("Left", SHOULDER_FAR)):
        k = side[0].lower()
        s = add(sh, rot(off, body))
        ua = body + p[k + "s"]
        elbow = along(s, ua, UPPER_ARM)
        fa = ua + p[k + "e"]
        wrist = along(elbow, fa, FORE_ARM)
        ha = fa + p[k + "w"]
        out["UpperArm" + side] = (s[0], s[1], ua)
        out["ForeArm" + side] = (elbow[0], elbow[1], fa)
        out["Hand" + side] = (wrist[0], wrist[1], ha)
        fist = along(wrist, ha, GRIP)
        if side == "Right":
            out["Weapon"] = (fist[0], fist[1], ha + p["wpn"])
        else:
            o = rot((p["shx"], p["shy"]), body)
            out["Shield"] = (fist[0] + o[0], fist[1] + o[1], body + p["shd"])
    for side, off in (("Right", HIP_NEAR), ("Left", HIP_FAR)):
        k = side[0].lower()
        hip = add(pelvis, rot(off, R))
        if legs_fk or pose.get("legs") == "fk":
            th = R + p[k + "h"]
            ca = th + p[k + "k"]
        else:
            target = (p[k + "fx"], p[k + "fy"])
            th, ca = two_bone(hip, target, THIGH, CALF, rot((1.0, 0.0), R))
        knee = along(hip, th, THIGH)
        ankle = along(knee, ca, CALF)
        out["Thigh" + side] = (hip[0], hip[1], th)
        out["Calf" + side] = (knee[0], knee[1], ca)
        fa = p[k + "fa"] if not (legs_fk or pose.get("legs") == "fk") else ca + p.get(k + "a", -(p[k + "h"] + p[k + "k"]))
        out["Foot" + side] = (ankle[0], ankle[1], fa)
    lift = max(0.0, -(pelvis[1] - PELVIS_Y) / 120.0)
    s = max(0.45, min(1.1, p["shadow"] * (1 - lift)))
    out["Shadow"] = (pelvis[0], 0.0, 0.0, s)
    return out


def fk_angles(pose):
    """The leg joint angles an IK pose comes out at, so that a pose can be
    blended into poses that move the legs by angle."""
    p = dict(DEFAULT_POSE)
    p.update(pose)
    t = solve(pose)
    q = dict(pose)
    q["legs"] = "fk"
    for k, side in (("r", "Right"), ("l", "Left")):
        th, ca, fa = t["Thigh" + side][2], t["Calf" + side][2], t["Foot" + side][2]
        q[k + "h"] = th - p["rot"]
        q[k + "k"] = ca - th
        q[k + "a"] = fa - ca
    return q


EASE = {
    "lin": lambda t: t,
    "io": lambda t: t * t * (3 - 2 * t),
    "in": lambda t: t * t,
    "out": lambda t: 1 - (1 - t) * (1 - t),
    "hold": lambda t: 0.0,
}


def blend(a, b, t):
    keys = set(a) | set(b)
    out = {}
    fk = a.get("legs") == "fk" or b.get("legs") == "fk"
    if fk:
        a = fk_angles(a) if a.get("legs") != "fk" else a
        b = fk_angles(b) if b.get("legs") != "fk" else b
        keys = set(a) | set(b)
    for k in keys:
        if k == "legs":
            continue
        va = a.get(k, b.get(k, DEFAULT_POSE.get(k, 0.0)))
        vb = b.get(k, a.get(k, DEFAULT_POSE.get(k, 0.0)))
        if k not in DEFAULT_POSE and k not in ("ra", "la"):
            continue
        out[k] = va + (vb - va) * t
    if fk:
        out["legs"] = "fk"
    return out


def timeline(keys, frames, loop):
    """Poses for frames 1..frames from keys [(frame, pose, ease)], the ease
    shaping the way from that key to the next. A looping clip runs from its
    last key back to the first."""
    keys = sorted(keys, key=lambda k: k[0])
    if loop:
        keys = keys + [(frames + 1, keys[0][1], "io")]
    poses = []
    for f in range(1, frames + 1):
        i = 0
        while i + 1 < len(keys) and keys[i + 1][0] <= f:
            i += 1
        fa, pa, ease = keys[i][0], keys[i][1], keys[i][2] if len(keys[i]) > 2 else "io"
        if i + 1 < len(keys) and f > fa:
            fb, pb = keys[i + 1][0], keys[i + 1][1]
            t = EASE[ease]((f - fa) / (fb - fa))
            poses.append(blend(pa, pb, t))
        else:
            poses.append(blend(pa, pa, 0))
    return poses
