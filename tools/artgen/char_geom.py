"""Vector paths built in code: absolute commands that can be transformed,
measured and written as SVG path data for the clip format."""

import math


def _num(v):
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


def cubic_points(start, ctrl, n):
    """n points along a cubic from start through ctrl (x1 y1 x2 y2 x3 y3), its end last."""
    x0, y0 = start
    x1, y1, x2, y2, x3, y3 = ctrl
    out = []
    for i in range(1, n + 1):
        t = i / n
        u = 1 - t
        out.append((u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3,
                    u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3))
    return out


class Path:
    """A list of absolute M/L/C/Z commands (one or more subpaths)."""

    def __init__(self, cmds=None):
        self.cmds = list(cmds or [])

    def M(self, x, y):
        self.cmds.append(("M", x, y))
        return self

    def L(self, x, y):
        self.cmds.append(("L", x, y))
        return self

    def C(self, x1, y1, x2, y2, x, y):
        self.cmds.append(("C", x1, y1, x2, y2, x, y))
        return self

    def Q(self, qx, qy, x, y):
        px, py = self.last()
        return self.C(px + 2 / 3 * (qx - px), py + 2 / 3 * (qy - py),
                      x + 2 / 3 * (qx - x), y + 2 / 3 * (qy - y), x, y)

    def Z(self):
        self.cmds.append(("Z",))
        return self

    def last(self):
        for c in reversed(self.cmds):
            if c[0] != "Z":
                return c[-2], c[-1]
        return 0, 0

    def __add__(self, other):
        return Path(self.cmds + other.cmds)

    def map(self, fn):
        out = []
        for c in self.cmds:
            if c[0] == "Z":
                out.append(c)
                continue
            vals = list(c[1:])
            pts = []
            for i in range(0, len(vals), 2):
                pts.extend(fn(vals[i], vals[i + 1]))
            out.append((c[0],) + tuple(pts))
        return Path(out)

    def affine(self, a=1, b=0, c=0, d=1, tx=0, ty=0):
        return self.map(lambda x, y: (a * x + c * y + tx, b * x + d * y + ty))

    def move(self, dx, dy):
        return self.affine(tx=dx, ty=dy)

    def scale(self, sx, sy=None, cx=0, cy=0):
        sy = sx if sy is None else sy
        return self.map(lambda x, y: (cx + (x - cx) * sx, cy + (y - cy) * sy))

    def rotate(self, deg, cx=0, cy=0):
        r = math.radians(deg)
        co, si = math.cos(r), math.sin(r)
        return self.map(lambda x, y: (cx + (x - cx) * co - (y - cy) * si,
                                      cy + (x - cx) * si + (y - cy) * co))

    def flipx(self, cx=0):
        return self.map(lambda x, y: (2 * cx - x, y))

    def samples(self):
        pts = []
        cur = (0, 0)
        for c in self.cmds:
            if c[0] in ("M", "L"):
                cur = (c[1], c[2])
                pts.append(cur)
            elif c[0] == "C":
                pts.extend(cubic_points(cur, c[1:], 12))
                cur = (c[5], c[6])
        return pts

    def bbox(self):
        pts = self.samples()
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        return min(xs), min(ys), max(xs), max(ys)

    def svg(self):
        out = []
        for c in self.cmds:
            out.append(c[0] + " ".join(_num(v) for v in c[1:]) if c[0] != "Z" else "Z")
        return " ".join(out)


def smooth(pts, closed=True, t=1.0):
    """A curve through pts; a point given as (x, y, 1) is a sharp corner.
    Catmull-Rom tangents make the curve pass through every point."""
    n = len(pts)
    P = [(p[0], p[1]) for p in pts]
    sharp = [len(p) > 2 and p[2] for p in pts]
    path = Path().M(*P[0])

    def tangent(i):
        if sharp[i]:
            return (0.0, 0.0)
        if closed:
            a, b = P[(i - 1) % n], P[(i + 1) % n]
        else:
            a, b = P[max(i - 1, 0)], P[min(i + 1, n - 1)]
        return ((b[0] - a[0]) * t / 6, (b[1] - a[1]) * t / 6)

    segs = n if closed else n - 1
    for i in range(segs):
        j = (i + 1) % n
        if sharp[i] and sharp[j]:
            path.L(*P[j])
            continue
        ti, tj = tangent(i), tangent(j)
        path.C(P[i][0] + ti[0], P[i][1] + ti[1], P[j][0] - tj[0], P[j][1] - tj[1], P[j][0], P[j][1])
    if closed:
        path.Z()
    return path


def poly(pts, closed=True):
    return smooth([(p[0], p[1], 1) for p in pts], closed)


def ellipse(cx, cy, rx, ry=None):
    ry = rx if ry is None else ry
    k = 0.5523
    return (Path().M(cx + rx, cy)
            .C(cx + rx, cy + ry * k, cx + rx * k, cy + ry, cx, cy + ry)
            .C(cx - rx * k, cy + ry, cx - rx, cy + ry * k, cx - rx, cy)
            .C(cx - rx, cy - ry * k, cx - rx * k, cy - ry, cx, cy - ry)
            .C(cx + rx * k, cy - ry, cx + rx, cy - ry * k, cx + rx, cy).Z())


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def rect(x, y, w, h, r=0):
    if r <= 0:
        return poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)])
    r = min(r, w / 2, h / 2)
    k = 0.5523 * r
    return (Path().M(x + r, y).L(x + w - r, y).C(x + w - r + k, y, x + w, y + r - k, x + w, y + r)
            .L(x + w, y + h - r).C(x + w, y + h - r + k, x + w - r + k, y + h, x + w - r, y + h)
            .L(x + r, y + h).C(x + r - k, y + h, x, y + h - r + k, x, y + h - r)
            .L(x, y + r).C(x, y + r - k, x + r - k, y, x + r, y).Z())


def line(pts):
    """An open polyline (for strokes)."""
    return poly(pts, closed=False)


def curve(pts, t=1.0):
    """An open smooth curve (for strokes)."""
    return smooth(pts, closed=False, t=t)


def star(cx, cy, r1, r2, n, rot=0):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n - 90)
        r = r1 if i % 2 == 0 else r2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts)


def bone(x0, y0, x1, y1, w, knob):
    """A bone from (x0, y0) to (x1, y1): a shaft of width w with a double knob
    of radius knob at each end, as one outline."""
    dx, dy = x1 - x0, y1 - y0
    L = math.hypot(dx, dy)
    # Built along +y, then turned onto the axis.
    h = w / 2
    k = knob
    pts = [(-h, k * 1.2), (-k * 1.05, k * 0.2), (-k * 0.9, -k * 0.6), (-k * 0.2, -k * 0.95), (0, -k * 0.35, 1),
           (k * 0.2, -k * 0.95), (k * 0.9, -k * 0.6), (k * 1.05, k * 0.2), (h, k * 1.2),
           (h, L - k * 1.2), (k * 1.05, L - k * 0.2), (k * 0.9, L + k * 0.6), (k * 0.2, L + k * 0.95),
           (0, L + k * 0.35, 1), (-k * 0.2, L + k * 0.95), (-k * 0.9, L + k * 0.6), (-k * 1.05, L - k * 0.2),
           (-h, L - k * 1.2)]
    p = smooth(pts, t=0.9)
    ang = math.degrees(math.atan2(-dx, dy))
    return p.rotate(ang).move(x0, y0)


def subpaths(path):
    """The closed outlines of a path, each as a list of sample points."""
    out, cur = [], []
    pos = (0, 0)
    for c in path.cmds:
        if c[0] == "M":
            if len(cur) > 2:
                out.append(cur)
            pos = (c[1], c[2])
            cur = [pos]
        elif c[0] == "L":
            pos = (c[1], c[2])
            cur.append(pos)
        elif c[0] == "C":
            cur.extend(cubic_points(pos, c[1:], 8))
            pos = (c[5], c[6])
    if len(cur) > 2:
        out.append(cur)
    return out


def rim_crescents(path, light, inner, width, threshold=0.3, step=3.5):
    """Crescents lying just inside the edge of path where it faces the light
    (a unit vector toward it): inner units in from the edge, at most width
    wide, tapering to nothing at both ends. A list of closed paths."""
    out = []
    for pts in subpaths(path):
        # evenly spaced points round the outline, without the closing repeat
        if math.hypot(pts[0][0] - pts[-1][0], pts[0][1] - pts[-1][1]) < 1e-6:
            pts = pts[:-1]
        n = len(pts)
        ring = []
        for i in range(n):
            a, b = pts[i], pts[(i + 1) % n]
            seg = math.hypot(b[0] - a[0], b[1] - a[1])
            k = max(1, int(seg / step))
            for j in range(k):
                t = j / k
                ring.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
        m = len(ring)
        if m < 8:
            continue
        area = sum(ring[i][0] * ring[(i + 1) % m][1] - ring[(i + 1) % m][0] * ring[i][1] for i in range(m))
        sign = 1 if area > 0 else -1
        normals, lit = [], []
        for i in range(m):
            a, b = ring[(i - 2) % m], ring[(i + 2) % m]
            dx, dy = b[0] - a[0], b[1] - a[1]
            d = math.hypot(dx, dy) or 1
            nx, ny = sign * dy / d, -sign * dx / d
            normals.append((nx, ny))
            lit.append(nx * light[0] + ny * light[1])
        if all(v > threshold for v in lit) or not any(v > threshold for v in lit):
            continue
        start = next(i for i in range(m) if lit[i] <= threshold)
        run = []
        for k in range(1, m + 1):
            i = (start + k) % m
            if lit[i] > threshold:
                run.append(i)
                continue
            if len(run) >= 4:
                out.append(_crescent(ring, normals, lit, run, inner, width, threshold))
            run = []
    return out


def _crescent(ring, normals, lit, run, inner, width, threshold):
    outer, back = [], []
    count = len(run)
    for k, i in enumerate(run):
        (x, y), (nx, ny) = ring[i], normals[i]
        taper = math.sin(math.pi * (k + 0.5) / count) ** 0.7
        strength = min(1.0, (lit[i] - threshold) / (1 - threshold) * 2.0)
        w = width * taper * strength
        outer.append((x - nx * inner, y - ny * inner))
        back.append((x - nx * (inner + w), y - ny * (inner + w)))
    return poly(outer + back[::-1])
