"""Pose keyframes of the player's and the enemies' animations.

A key is (frame, pose, ease to the next key); poses name only what differs
from the rig's rest pose (rig.DEFAULT_POSE). The frames the game acts on:
melee blows at 3 (speed buff) and 7, the arrow at 9, a footstep each time
the run loop starts again, and the last frame of every clip that is not a
loop. The game runs at 60 frames per second.

Each clip comes out as one dictionary of part transforms per frame."""

import math

import char_rig as rig

A = rig.ANKLE_H


def P(base=None, **kw):
    p = dict(base or {})
    p.update(kw)
    return p


def posed(keys, frames, loop=False):
    return [rig.solve(p) for p in rig.timeline(keys, frames, loop)]


# ---- stances --------------------------------------------------------------------

def blade(pose, angle):
    """The pose with the weapon turned to angle on the figure (0 up, 90
    pointing forward), whatever the arm does."""
    q = dict(pose)
    hand = q.get("rot", 0.0) + q.get("lean", 0.0) + q.get("rs", 0.0) + q.get("re", 0.0) + q.get("rw", 0.0)
    q["wpn"] = angle - hand
    return q


def between(a, b, t, **over):
    q = rig.blend(a, b, t)
    q.update(over)
    return q


# The guard: the shield is pushed out on the far arm so the forearm shows
# reaching into it; the blade is up and forward, clear of the face.
STANCE = blade(P(y=6, lean=5, head=-3, rfx=25, lfx=-19, rs=-20, re=-62, rw=4, ls=-80, le=-8, shd=2, shx=12, shy=-2),
               22)
BREATHE = blade(P(STANCE, y=8.5, lean=7, head=-1, rs=-18, re=-58, ls=-77, le=-8), 24)


def idle(stance=STANCE, breathe=BREATHE):
    return posed([(1, stance, "io"), (30, breathe, "io")], 60, loop=True)


# One leg through a running stride, by phase from its contact: ankle target
# ahead of the hips, lift off the ground and the foot's turn.
STRIDE = [(0.00, 30, 0, -14),    # contact: heel down, leg reaching
          (0.10, 17, 0, 0),      # down: the knee takes the weight
          (0.24, 0, 0, 0),       # passing: the foot under the hips
          (0.38, -20, 2, 26),    # push: heel up, driving back
          (0.48, -30, 12, 44),   # toe off
          (0.62, -22, 32, 38),   # recovery: heel kicked up behind
          (0.76, 2, 36, 10),     # passing in the air, knee high
          (0.90, 26, 16, -16)]   # reach


def stride(q):
    """STRIDE sampled at phase q with a closed Catmull-Rom curve."""
    q %= 1.0
    keys = STRIDE + [(1.0,) + STRIDE[0][1:]]
    i = max(k for k in range(len(keys) - 1) if keys[k][0] <= q)
    t = (q - keys[i][0]) / (keys[i + 1][0] - keys[i][0])
    p0, p1, p2, p3 = (keys[(i + d) % (len(keys) - 1)] if i + d < len(keys) else keys[(i + d) - (len(keys) - 1)]
                      for d in (-1, 0, 1, 2))
    out = []
    for c in (1, 2, 3):
        a, b, cc, d = p0[c], p1[c], p2[c], p3[c]
        out.append(0.5 * (2 * b + (-a + cc) * t + (2 * a - 5 * b + 4 * cc - d) * t * t + (-a + 3 * b - 3 * cc + d) * t ** 3))
    return out


def run(frames=24, lean=14, stance=STANCE, shield=True):
    """One stride pair; the near foot strikes the ground on frame 1. The body
    drops as each foot takes the weight and rises off the push."""
    out = []
    for f in range(frames):
        ph = f / frames
        p = P(stance, lean=lean, head=-4)
        for side, off in (("r", 0.0), ("l", 0.5)):
            fx, lift, fa = stride(ph + off)
            p[side + "fx"], p[side + "fy"], p[side + "fa"] = fx, -A - max(0.0, lift), fa
        bob = math.cos(4 * math.pi * (ph - 0.10))
        p["y"] = 4 + 5 * bob
        p["lean"] = lean + 2 * bob
        p["head"] = -4 - 2 * bob
        swing = math.cos(2 * math.pi * ph)
        p["rs"], p["re"] = -28 + 34 * swing, -78 - 12 * swing
        p["rw"] = 0
        p["ls"], p["le"] = (-70 - 8 * swing, -12) if shield else (-30 - 34 * swing, -40)
        out.append(rig.solve(blade(p, 18 + 8 * swing)))
    return out


# ---- melee ------------------------------------------------------------------------
# Three swings that do not share a line: the player's lunge and overhead chop,
# the soldiers' rising swing. Each winds up, whips through on a smear and
# follows through past the mark before it settles; the weapon arm stays
# below or behind the face, the blade above the floor.

LUNGE_BACK = blade(P(STANCE, x=-8, y=12, lean=-9, head=-6, rfx=22, lfx=-26, rs=58, re=-146, rw=0,
                     ls=-78, le=-8), 90)
LUNGE = blade(P(STANCE, x=14, y=15, lean=18, head=6, rfx=48, lfx=-26, rs=-80, re=-8, rw=0, ls=-14, le=-52), 93)
LUNGE_FAR = blade(P(LUNGE, x=16, y=16, lean=21, rs=-84, re=-3), 97)


def attack1(frames=20, stance=STANCE):
    """A lunging thrust: the blade drawn back level at the hip, a long step
    and a straight stab that lands on frame 7, the arm overshooting."""
    step = between(LUNGE_BACK, LUNGE, 0.55, rfy=-A - 9, rfa=-10)
    settle = blade(P(stance, x=6, y=10, lean=10, rs=-50, re=-40, ls=-40, le=-30, rfx=38), 60)
    return posed([(1, stance, "out"), (4, LUNGE_BACK, "in"), (6, step, "lin"), (7, LUNGE, "out"), (9, LUNGE_FAR, "io"),
                  (13, settle, "io"), (frames, stance)], frames)


# The chop's arm goes over the top, so from the wind-up on its angles run past
# 180 (they count on from 150, not back through the hang); the key between
# passes the face fast, already pointing forward and below the eyes.
CHOP_UP = blade(P(STANCE, x=2, y=-2, lean=-10, head=-8, rfx=30, lfx=-22, rs=150, re=-34, rw=-6, ls=-92, le=-18),
                -118)
CHOP_AIR = blade(P(CHOP_UP, y=-12, rfy=-A - 10, lfy=-A - 6, rs=156, re=-30), -112)
CHOP_OVER = blade(P(STANCE, x=6, y=-4, lean=8, head=0, rfx=34, lfx=-22, rfy=-A - 6, rs=236, re=-10, rw=0, ls=-50,
                    le=-30), 36)
CHOP = blade(P(STANCE, x=10, y=16, lean=24, head=8, rfx=40, lfx=-22, rs=288, re=-8, rw=0, ls=-20, le=-40), 100)
CHOP_THRU = blade(P(CHOP, y=18, lean=26, rs=302, re=-12), 106)


def attack2(frames=20, stance=STANCE):
    """The follow-up: from the lunge the blade swings down and back up behind
    the head on a hop, then over the top in a chop that lands on frame 7 as
    the feet come down."""
    start = LUNGE_FAR
    settle = blade(P(stance, x=4, y=12, lean=12, rs=320, re=-50, ls=-50, le=-20), 50)
    end = blade(dict(stance, rs=stance["rs"] + 360), 22)
    return posed([(1, start, "out"), (4, CHOP_UP, "io"), (5, CHOP_AIR, "lin"), (6, CHOP_OVER, "lin"), (7, CHOP, "out"),
                  (10, CHOP_THRU, "io"), (14, settle, "io"), (frames, end)], frames)


def attack_bow(frames=18, stance=STANCE):
    """Drop to one knee, draw and loose on frame 9 with the bow at the height
    the arrow leaves from (90 units at the figures' size). The shield swings
    down and back out of the way, below the face."""
    stow = P(stance, y=18, lean=6, rs=-60, re=-30, ls=20, le=-20, shx=-20, shy=24, shd=-20, lfx=-30)
    aim = P(stance, y=38, lean=4, head=2, rfx=30, rfa=0, lfx=-44, lfy=-A + 2, lfa=30, rs=-76, re=-4, rw=0, wpn=92,
            ls=-96, le=-118, lw=0, shd=-10, shx=-34, shy=40)
    drawn = P(aim, ls=-92, le=-132, lean=2)
    loose = P(aim, rs=-77, ls=-70, le=-150, lean=0, head=0)
    return posed([(1, stance, "out"), (3, stow, "io"), (5, aim, "io"), (8, drawn, "lin"), (9, loose, "out"),
                  (13, loose, "io"), (16, stow, "io"), (frames, stance)], frames)


# ---- rolls and dashes -----------------------------------------------------------

def tumbling(frames=15, stance=STANCE):
    """A forward roll: tuck, one full turn, up again."""
    tuck = P(legs="fk", y=22, px=10, py=-30, lean=46, head=28, rh=-110, rk=130, lh=-95, lk=125,
             rs=-100, re=-60, ls=-90, le=-70, wpn=60)
    keys = [(1, P(stance, y=20, lean=25, head=10), "out"), (3, P(tuck, rot=0), "lin")]
    for i, f in enumerate(range(5, 13, 2)):
        keys.append((f, P(tuck, rot=90 * (i + 1)), "lin"))
    keys.append((13, P(tuck, rot=360, y=30), "out"))
    keys.append((frames, P(stance, rot=360, y=14, lean=12)))
    return posed(keys, frames)


def back_dash(frames=12, stance=STANCE):
    """A hop backwards, guard up, landing crouched; cut after 0.2 s."""
    lift = P(stance, y=-14, lean=-16, head=-6, rfx=14, rfy=-A - 16, lfx=-30, lfy=-A - 8, rs=-40, re=-70,
             ls=-80, le=-20, shd=-6)
    land = P(stance, y=14, lean=10, rfx=30, lfx=-24, ls=-70, le=-15)
    return posed([(1, stance, "out"), (4, lift, "io"), (9, land, "out"), (frames, P(land, y=10))], frames)


# ---- the lobby entrance -----------------------------------------------------------

def appear(frames=40, stance=STANCE):
    """Crouched low, spring up, land with the blade raised high in front; the
    last frame is held, the arm under the face so the skull looks out."""
    low = P(stance, y=34, lean=30, head=25, rfx=24, lfx=-22, rs=20, re=-40, ls=-20, le=-30)
    air = blade(P(stance, y=-34, lean=-4, head=-10, rfx=16, rfy=-A - 22, lfx=-14, lfy=-A - 10, rs=-118, re=-26,
                  ls=-60, le=-40), 0)
    land = blade(P(stance, y=16, lean=8, head=-6, rfx=34, lfx=-28, rs=-112, re=-30, ls=-50, le=-30), 4)
    pose = blade(P(stance, y=4, lean=2, head=-8, rfx=30, lfx=-24, rs=-116, re=-26, ls=-72, le=-12), -4)
    return posed([(1, low, "hold"), (8, low, "out"), (16, air, "in"), (22, land, "out"), (32, pose, "io"),
                  (frames, pose)], frames)


# ---- death and revival of the skeleton ---------------------------------------------

# Where each part comes to rest on the ground, as (x, y, rotation).
PILE = {
    "Head": (22, 1, -16), "Body": (-6, -17, -96), "Weapon": (48, -5, 94), "Shield": (-46, -26, 70),
    "UpperArmRight": (2, -5, 86), "ForeArmRight": (30, -4, -98), "HandRight": (56, -4, 20),
    "UpperArmLeft": (-30, -5, -80), "ForeArmLeft": (-56, -4, 96), "HandLeft": (-70, -6, -40),
    "ThighRight": (10, -6, 104), "CalfRight": (44, -5, -86), "FootRight": (70, -12, 8),
    "ThighLeft": (-22, -6, -70), "CalfLeft": (-58, -6, 100), "FootLeft": (-90, -12, -6),
}
# When each part leaves its joint and how long it falls, in frames.
FALL = {
    "ThighRight": (4, 9), "ThighLeft": (4, 10), "CalfRight": (3, 8), "CalfLeft": (3, 9), "FootRight": (3, 6),
    "FootLeft": (3, 6), "Body": (6, 10), "UpperArmRight": (6, 11), "UpperArmLeft": (7, 10),
    "ForeArmRight": (7, 12), "ForeArmLeft": (7, 12), "HandRight": (8, 12), "HandLeft": (8, 12),
    "Weapon": (7, 14), "Shield": (8, 13), "Head": (9, 16),
}
HIT = P(STANCE, y=8, lean=-14, head=-14, rs=-30, re=-40, ls=-80, le=-10, rfx=20, lfx=-26)


def _scatter(start, t, part):
    """A part on its way from its joint (t = 0) to the pile (t = 1): out along
    a thrown arc, one small bounce, then still."""
    x0, y0, r0 = start[:3]
    x1, y1, r1 = PILE[part]
    if t <= 0:
        return (x0, y0, r0)
    if t >= 1:
        return (x1, y1, r1)
    T = 0.8
    if t < T:
        u = t / T
        x = x0 + (x1 - x0) * (1 - (1 - u) ** 2) * 0.96
        h = 30 if part == "Head" else 14
        y = y0 + (y1 - y0) * u * u - h * math.sin(math.pi * u)
        r = r0 + (r1 - r0) * (1 - (1 - u) ** 2)
    else:
        u = (t - T) / (1 - T)
        x = x0 + (x1 - x0) * (0.96 + 0.04 * u)
        y = y1 - (8 if part == "Head" else 3) * math.sin(math.pi * u)
        r = r1
    return (x, y, r)


def dead(frames=36):
    """Struck, the bones come apart and clatter into a heap."""
    hit = rig.solve(HIT)
    head = posed([(1, STANCE, "out"), (4, HIT)], 4)
    out = []
    for f in range(1, frames + 1):
        if f <= 4:
            out.append(head[f - 1])
            continue
        t = {"Shadow": (hit["Shadow"][0], 0.0, 0.0, max(0.5, 1 - (f - 4) / 20))}
        for part in PILE:
            s, d = FALL[part]
            t[part] = _scatter(hit[part], (f - 4 - s + 4) / d if f - 4 >= s - 4 else 0, part)
        out.append(t)
    return out


def dead_idle(frames=60):
    """The heap; the skull rocks a little."""
    out = []
    for f in range(frames):
        t = {p: PILE[p] for p in PILE}
        x, y, r = PILE["Head"]
        t["Head"] = (x, y, r + 3 * math.sin(2 * math.pi * f / frames))
        t["Shadow"] = (0.0, 0.0, 0.0, 0.5)
        out.append(t)
    return out


def revival(frames=60):
    """The heap trembles, the bones fly up and lock together, the skull last."""
    target = rig.solve(STANCE)
    rise = {"FootRight": 8, "FootLeft": 9, "CalfRight": 11, "CalfLeft": 12, "ThighRight": 14, "ThighLeft": 15,
            "Body": 18, "UpperArmLeft": 21, "ForeArmLeft": 22, "HandLeft": 23, "Shield": 25, "UpperArmRight": 22,
            "ForeArmRight": 23, "HandRight": 24, "Weapon": 27, "Head": 32}
    settle = posed([(1, STANCE, "out"), (6, P(STANCE, y=18, lean=14, head=12), "io"),
                    (13, P(STANCE, y=-4, lean=-2, head=-10, rs=-40, re=-90), "io"), (20, STANCE)], 20)
    out = []
    for f in range(1, frames + 1):
        if f > 40:
            out.append(settle[f - 41])
            continue
        t = {}
        for part in PILE:
            x1, y1, r1 = PILE[part]
            shake = 1.5 * math.sin(f * 2.3 + len(part)) if f < rise[part] else 0
            s = rise[part]
            u = (f - s) / 8.0
            if u <= 0:
                t[part] = (x1, y1 + shake, r1 + shake * 2)
            else:
                u = min(1.0, u)
                e = 1 - (1 - u) ** 3
                tx, ty, tr = target[part][:3]
                t[part] = (x1 + (tx - x1) * e, y1 + (ty - y1) * e - 26 * math.sin(math.pi * u), r1 + (tr - r1) * e)
        t["Shadow"] = (0.0, 0.0, 0.0, 0.5 + 0.5 * min(1.0, max(0.0, (f - 8) / 30)))
        out.append(t)
    # the hop of the finished figure ends exactly in the stance
    return out


# ---- the soldiers -----------------------------------------------------------------------

SOLDIER = blade(P(y=4, lean=3, head=-2, rfx=23, lfx=-18, rs=-20, re=-60, rw=4, ls=-78, le=-8, shd=0, shx=12, shy=-2),
                24)
SOLDIER_BREATHE = blade(P(SOLDIER, y=6, lean=4, rs=-18, re=-56, ls=-75), 26)

SWING_LOW = blade(P(SOLDIER, x=-6, y=14, lean=8, head=-2, rfx=20, lfx=-24, rs=48, re=-22, rw=0, ls=-88, le=-8), -104)
SWING_HIGH = blade(P(SOLDIER, x=8, y=2, lean=14, head=-6, rfx=38, lfx=-20, rs=-122, re=-14, rw=0, ls=-30, le=-40), 48)
SWING_THRU = blade(P(SWING_HIGH, y=0, lean=9, rs=-128, re=-26), 12)


def enemy_attack(frames=22, stance=SOLDIER):
    """The soldiers' own blow: a slow crouch that drags the weapon low behind,
    telling the player it comes, then a rising swing landing on frame 7."""
    settle = blade(P(stance, x=4, y=8, lean=8, rs=-60, re=-40, ls=-50, le=-20), 60)
    return posed([(1, stance, "in"), (5, SWING_LOW, "in"), (7, SWING_HIGH, "out"), (10, SWING_THRU, "io"),
                  (15, settle, "io"), (frames, stance)], frames)


def enemy_dead(frames=40):
    """Knocked off his feet onto his back; the body lies still after that."""
    stagger = P(SOLDIER, y=4, lean=-18, head=-20, rs=-60, re=-50, ls=-90, le=-20, rfx=10, lfx=-30)
    fall = P(legs="fk", x=-14, y=34, rot=-40, lean=-10, head=-10, rh=-40, rk=40, lh=-20, lk=30,
             rs=-120, re=-30, ls=-140, le=-20)
    down = P(legs="fk", x=-26, y=66, rot=-84, lean=-4, head=8, rh=-14, rk=18, lh=-4, lk=26,
             rs=-150, re=-20, ls=-170, le=-10, wpn=110)
    bounce = P(down, y=62, rot=-80)
    return posed([(1, SOLDIER, "out"), (5, stagger, "in"), (14, fall, "in"), (20, down, "out"), (24, bounce, "in"),
                  (28, down, "hold"), (frames, down)], frames)


# The smear behind a fast weapon: the clip, the kind of blur ("arc" for a
# swing, "thrust" for a stab) and the frames that show it.
SMEARS = {
    "PlayerAttack1": ("thrust", (5, 6, 7)),
    "PlayerAttack2": ("arc", (6, 7)),
    "EnemyAttack": ("arc", (6, 7)),
}


def player_clips():
    return {
        "PlayerIdle": (idle(), "Breathing in the fighting stance; loops. Also the lobby's standing figure."),
        "PlayerRun": (run(), "One stride pair of 0.4 s; the near foot lands on frame 1 (the footstep)."),
        "PlayerAttack1": (attack1(), "Lunging thrust: blows on frame 3 (speed buff) and 7; ends on 20."),
        "PlayerAttack2": (attack2(), "Hop and overhead chop: blows on frame 3 (speed buff) and 7; ends on 20."),
        "PlayerDead": (dead(), "The bones come apart and fall into a heap; DeadIdle follows the last frame."),
        "PlayerDeadIdle": (dead_idle(), "The heap; loops."),
        "PlayerRevival": (revival(), "The heap flies together into the stance; 1 s before the HUD appears."),
        "PlayerAppear": (appear(), "The lobby entrance: spring up, blade raised; the last frame is held."),
        "PlayerTumbling": (tumbling(), "A forward roll of 0.25 s (200 px at 800 px/s)."),
        "PlayerBackDash": (back_dash(), "A hop back of 0.2 s; the last frame is held."),
        "PlayerAttackBow": (attack_bow(), "Kneel and shoot: the arrow leaves on frame 9, 90 units up; ends on 18."),
    }


def enemy_clips():
    return {
        "EnemyIdle": (idle(SOLDIER, SOLDIER_BREATHE), "Guard up, breathing; loops."),
        "EnemyRun": (run(stance=SOLDIER, lean=10), "One stride pair of 0.4 s; loops."),
        "EnemyAttack": (enemy_attack(), "Crouch and rising swing landing on frame 7; ends on 22."),
        "EnemyDead": (enemy_dead(), "Falls on his back and lies still (the node goes 1 s after death)."),
        "EnemyAttackBow": (attack_bow(20, SOLDIER), "Kneel and shoot: the arrow leaves on frame 9; ends on 20."),
    }
