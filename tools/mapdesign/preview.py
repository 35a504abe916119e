"""A quick picture of a map's layout: shown picture part, header band, tracks as rows of balls,
shooters and coin places. Plain PNG, written with the standard library only."""
import math
import struct
import zlib

W, H = 480, 800
TRACK_COLOURS = [(214, 120, 40), (60, 140, 210)]


class Image:
    def __init__(self):
        self.px = bytearray(W * H * 3)

    def set(self, x, y, c, alpha=1.0):
        if 0 <= x < W and 0 <= y < H:
            i = (y * W + x) * 3
            for k in range(3):
                self.px[i + k] = int(self.px[i + k] * (1 - alpha) + c[k] * alpha)

    def rect(self, x0, y0, x1, y1, c, alpha=1.0):
        for y in range(max(0, int(y0)), min(H, int(y1))):
            for x in range(max(0, int(x0)), min(W, int(x1))):
                self.set(x, y, c, alpha)

    def disc(self, cx, cy, r, c, alpha=1.0, ring=False):
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                d = math.hypot(x - cx, y - cy)
                if d <= r and (not ring or d >= r - 2):
                    self.set(x, y, c, alpha)

    w, h = W, H

    def save(self, path):
        w, h = self.w, self.h
        raw = b"".join(b"\x00" + bytes(self.px[y * w * 3:(y + 1) * w * 3]) for y in range(h))

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                    + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def dense(points, step=1.0):
    out = []
    for a, b in zip(points, points[1:]):
        n = max(1, int(math.dist(a, b) / step))
        out += [(a[0] + (b[0] - a[0]) * i / n, a[1] + (b[1] - a[1]) * i / n) for i in range(n)]
    return out + [points[-1]]


def draw(path, bg_pos, width, heigh, paths, shooters, coins):
    img = Image()
    img.rect(0, 0, W, H, (40, 40, 48))
    cx, cy = bg_pos
    img.rect(cx - width / 2, cy - heigh / 2, cx + width / 2, cy + heigh / 2, (120, 170, 150))
    img.rect(0, 0, W, 60, (150, 60, 60), 0.6)
    for n, pts in enumerate(paths):
        colour = TRACK_COLOURS[n % 2]
        track = dense(pts)
        for i in range(0, len(track), 36):
            img.disc(track[i][0], track[i][1], 18, colour, 0.55)
        for x, y in track[::2]:
            img.set(int(x), int(y), (20, 20, 20))
        for x, y in pts:
            img.disc(x, y, 1.5, (255, 255, 255))
        ex, ey = pts[-1]
        img.disc(ex, ey, 14, (10, 10, 10))
    for x, y in shooters:
        img.disc(x, y, 45, (230, 230, 90), 0.8)
    for x, y in coins:
        img.disc(x, y, 20, (250, 200, 30), 0.9)
    img.save(path)
    return img


def sheet(images, path, cols=4):
    """Several layouts at half size side by side."""
    rows = (len(images) + cols - 1) // cols
    out = Image()
    out.w, out.h = cols * W // 2, rows * H // 2
    out.px = bytearray(out.w * out.h * 3)
    for n, img in enumerate(images):
        ox, oy = (n % cols) * W // 2, (n // cols) * H // 2
        for y in range(H // 2):
            for x in range(W // 2):
                i, j = ((2 * y) * W + 2 * x) * 3, ((oy + y) * out.w + ox + x) * 3
                out.px[j:j + 3] = img.px[i:i + 3]
    out.save(path)
