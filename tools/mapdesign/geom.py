"""Tracks built from straight runs, arcs, spirals and smooth joins, cut into an exact number
of path points: corners and joins stay where they are, curves get the points they need."""
import math

STEP = 0.25  # spacing of the dense outline each shape is drawn as


class Piece:
    def __init__(self, pts, curved):
        self.pts = pts  # dense outline, the shape's start point excluded
        self.curved = curved
        self.length = 0.0
        self.turn = 0.0  # total turning in degrees

    def measure(self, start):
        prev, self.length, cum = start, 0.0, [0.0]
        for p in self.pts:
            self.length += math.dist(prev, p)
            cum.append(self.length)
            prev = p
        self.cum = cum
        self.start = start

    def at(self, s):
        """Point at arc length s from the start of the piece."""
        cum, pts = self.cum, [self.start] + self.pts
        lo, hi = 0, len(cum) - 1
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if cum[mid] <= s:
                lo = mid
            else:
                hi = mid
        seg = cum[hi] - cum[lo]
        t = 0 if seg == 0 else (s - cum[lo]) / seg
        a, b = pts[lo], pts[hi]
        return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def heading_of(a, b):
    return math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))


class Track:
    """Headings are screen degrees: 0 right, 90 down, -90 up; a positive turn is clockwise."""

    def __init__(self, head, heading=None):
        self.head = [tuple(p) for p in head]
        self.pos = self.head[-1]
        self.heading = heading if heading is not None else heading_of(self.head[-2], self.head[-1])
        self.pieces = []
        self.tail = []

    # -- shapes
    def _add(self, pts, curved):
        self.pieces.append(Piece(pts, curved))
        self.pos = pts[-1]
        return self

    def line(self, x, y):
        n = max(1, int(math.dist(self.pos, (x, y)) / STEP))
        x0, y0 = self.pos
        self.heading = heading_of(self.pos, (x, y))
        return self._add([(x0 + (x - x0) * i / n, y0 + (y - y0) * i / n) for i in range(1, n + 1)], False)

    def fwd(self, d):
        h = math.radians(self.heading)
        return self.line(self.pos[0] + d * math.cos(h), self.pos[1] + d * math.sin(h))

    def turn(self, r, deg):
        """Arc of radius r turning deg degrees (positive clockwise) from the current heading."""
        side = 1 if deg > 0 else -1
        h = math.radians(self.heading)
        cx = self.pos[0] - side * r * math.sin(h)
        cy = self.pos[1] + side * r * math.cos(h)
        a0 = math.atan2(self.pos[1] - cy, self.pos[0] - cx)
        n = max(2, int(abs(math.radians(deg)) * r / STEP))
        pts = [(cx + r * math.cos(a0 + math.radians(deg) * i / n),
                cy + r * math.sin(a0 + math.radians(deg) * i / n)) for i in range(1, n + 1)]
        self.heading += deg
        self._add(pts, True)
        self.pieces[-1].turn = abs(deg)
        return self

    def curve_to(self, x, y, heading, pull=0.4):
        """Smooth join (cubic) to (x, y), arriving along heading."""
        d = math.dist(self.pos, (x, y)) * pull
        h0, h1 = math.radians(self.heading), math.radians(heading)
        p0, p3 = self.pos, (x, y)
        p1 = (p0[0] + d * math.cos(h0), p0[1] + d * math.sin(h0))
        p2 = (p3[0] - d * math.cos(h1), p3[1] - d * math.sin(h1))
        n = max(8, int(math.dist(p0, p3) * 1.5 / STEP))
        pts = []
        for i in range(1, n + 1):
            t = i / n
            u = 1 - t
            pts.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                        u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
        self.heading = heading
        self._add(pts, True)
        self.pieces[-1].turn = abs(((heading - math.degrees(h0)) + 180) % 360 - 180) + 30
        return self

    def shape(self, f, turn_deg, samples=4000):
        """Any curve f(t), t from 0 to 1, starting where the track stands."""
        pts = [f(i / samples) for i in range(1, samples + 1)]
        self.heading = heading_of(pts[-2], pts[-1])
        self._add(pts, True)
        self.pieces[-1].turn = turn_deg
        return self

    def corners(self, pts, r=40):
        """Straight runs through the given corner points, each corner rounded with radius r
        (a corner may bring its own radius as a third value; 0 keeps it sharp)."""
        pts = [tuple(p) for p in pts]
        for i, c in enumerate(pts):
            cr = c[2] if len(c) > 2 else r
            if i == len(pts) - 1 or cr == 0:
                self.line(c[0], c[1])
                continue
            d_in = heading_of(self.pos, c[:2])
            d_out = heading_of(c[:2], pts[i + 1][:2])
            phi = (d_out - d_in + 180) % 360 - 180
            tl = cr * math.tan(math.radians(abs(phi)) / 2)
            h = math.radians(d_in)
            start = (c[0] - tl * math.cos(h), c[1] - tl * math.sin(h))
            if math.dist(self.pos, start) >= 2:  # two turns may meet with no run between
                self.line(*start)
            self.turn(cr, phi)
        return self

    def ending(self, tail):
        """Fixed last points; the shapes must have led to the first of them."""
        self.tail = [tuple(p) for p in tail[1:]]
        return self

    # -- cutting
    def points(self, count, min_step=11.1):
        start = self.head[-1]
        for pc in self.pieces:
            pc.measure(start)
            start = pc.pts[-1]
        fixed = len(self.head) + len(self.pieces) + len(self.tail)
        free = count - fixed
        if free < 0:
            raise ValueError(f"{fixed} fixed points do not fit in {count}")
        inner = [0] * len(self.pieces)

        def badness(i):
            pc, n = self.pieces[i], inner[i] + 1
            if pc.length / (n + 1) < min_step:
                return -1
            step = pc.length / n
            return step * (1 + pc.turn / n / 4) if pc.curved else step
        for _ in range(free):
            best = max(range(len(self.pieces)), key=badness)
            if badness(best) < 0:
                raise ValueError("no room for more points")
            inner[best] += 1
        out = list(self.head)
        for pc, n in zip(self.pieces, inner):
            out += [pc.at(pc.length * j / (n + 1)) for j in range(1, n + 1)]
            out.append(pc.pts[-1])
        out += self.tail
        assert len(out) == count
        return out


def ellipse_spiral(cx, cy, a0, b0, a1, b1, th0, th1):
    """Spiral of an ellipse whose half axes go from (a0, b0) to (a1, b1) while the angle goes
    from th0 to th1 (degrees, clockwise on screen when th1 > th0)."""
    def f(t):
        th = math.radians(th0 + (th1 - th0) * t)
        a, b = a0 + (a1 - a0) * t, b0 + (b1 - b0) * t
        return (cx + a * math.cos(th), cy + b * math.sin(th))
    return f, abs(th1 - th0)

