#!/usr/bin/env python3
"""Writes content/AreaIcons/001.png ... 003.png, the round icon of each background's area.

The area strip of the title shows the icon of the area being played and of the next one. Each icon
is a small scene in a disc, in the colours of its background (content/README.md, Backgrounds):
    001  a meadow by day: a sun over green hills and a round tree
    002  farmland at dusk: a low sun behind a field, a barn and a windmill
    003  a suburb at night: the moon and stars over a house with a lit window
Drawn with the standard library only (zlib and struct write the PNG), 4x4 supersampled, so the files
are the same on every run:
    scripts/make-area-icons.py        # writes content/AreaIcons/
"""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "AreaIcons")
SIZE = 128   # pixels a side
SS = 4       # samples per pixel along each axis


def png(path, width, height, rgba_rows):
    """Writes 8-bit RGBA rows (lists of (r, g, b, a) tuples of 0-255) as a PNG."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in rgba_rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


# Shapes: each takes a point (x, y) in [0, 1] with y up and says whether it is inside.
def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def hill(cx, top, width):
    """The area under a cosine hump."""
    return lambda x, y: abs(x - cx) < width and y <= top * (0.5 + 0.5 * math.cos(math.pi * (x - cx) / width))


def triangle(ax, ay, bx, by, cx, cy):
    def inside(x, y):
        d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by)
        d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy)
        d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay)
        neg = d1 < 0 or d2 < 0 or d3 < 0
        pos = d1 > 0 or d2 > 0 or d3 > 0
        return not (neg and pos)
    return inside


def blade(cx, cy, angle, length, half_width):
    """A windmill blade: a thin rectangle turned about the hub."""
    ca, sa = math.cos(angle), math.sin(angle)

    def inside(x, y):
        u = (x - cx) * ca + (y - cy) * sa
        v = -(x - cx) * sa + (y - cy) * ca
        return 0 <= u <= length and abs(v) <= half_width
    return inside


def meadow():
    sky = lambda x, y: mix((0.55, 0.80, 1.0), (0.85, 0.95, 1.0), 1 - y)
    layers = [
        (disc(0.70, 0.72, 0.13), (1.0, 0.86, 0.25)),
        (hill(0.25, 0.55, 0.55), (0.38, 0.70, 0.30)),
        (hill(0.85, 0.45, 0.50), (0.30, 0.62, 0.25)),
        (rect(0.34, 0.30, 0.38, 0.50), (0.45, 0.30, 0.18)),
        (disc(0.36, 0.56, 0.11), (0.20, 0.50, 0.20)),
        (rect(0.0, 0.0, 1.0, 0.22), (0.34, 0.66, 0.28)),
    ]
    return sky, layers


def farmland():
    sky = lambda x, y: mix((0.98, 0.55, 0.35), (0.45, 0.30, 0.55), y)
    blades = [(blade(0.74, 0.60, a + 0.4, 0.22, 0.025), (0.95, 0.92, 0.85)) for a in (0, math.pi / 2, math.pi, 3 * math.pi / 2)]
    layers = [
        (disc(0.30, 0.42, 0.16), (1.0, 0.78, 0.35)),
        (rect(0.0, 0.0, 1.0, 0.36), (0.80, 0.62, 0.25)),
        (rect(0.0, 0.0, 1.0, 0.16), (0.62, 0.45, 0.18)),
        (triangle(0.70, 0.36, 0.78, 0.36, 0.74, 0.60), (0.88, 0.85, 0.80)),
        *blades,
        (rect(0.18, 0.30, 0.46, 0.52), (0.72, 0.18, 0.15)),
        (triangle(0.15, 0.52, 0.49, 0.52, 0.32, 0.66), (0.55, 0.12, 0.12)),
        (rect(0.28, 0.30, 0.36, 0.44), (0.95, 0.90, 0.80)),
    ]
    return sky, layers


def suburb():
    sky = lambda x, y: mix((0.04, 0.06, 0.20), (0.12, 0.18, 0.40), 1 - y)
    stars = [(disc(sx, sy, 0.015), (1.0, 1.0, 0.9)) for sx, sy in
             ((0.20, 0.80), (0.35, 0.88), (0.50, 0.76), (0.15, 0.62), (0.88, 0.50), (0.42, 0.66))]
    layers = [
        *stars,
        (disc(0.72, 0.76, 0.13), (0.98, 0.96, 0.82)),
        (disc(0.78, 0.80, 0.11), (0.09, 0.12, 0.30)),  # the crescent's shadow, in the sky's colour
        (rect(0.0, 0.0, 1.0, 0.20), (0.10, 0.20, 0.14)),
        (rect(0.24, 0.20, 0.66, 0.48), (0.40, 0.34, 0.46)),
        (triangle(0.20, 0.48, 0.70, 0.48, 0.45, 0.66), (0.22, 0.18, 0.30)),
        (rect(0.32, 0.30, 0.42, 0.40), (1.0, 0.85, 0.35)),
        (rect(0.50, 0.20, 0.58, 0.36), (0.20, 0.14, 0.12)),
    ]
    return sky, layers


def render(scene):
    sky, layers = scene()
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    x = (px + (sx + 0.5) / SS) / SIZE
                    y = 1 - (py + (sy + 0.5) / SS) / SIZE
                    if (x - 0.5) ** 2 + (y - 0.5) ** 2 > 0.25:
                        continue  # outside the icon's disc: transparent
                    colour = sky(x, y)
                    for inside, c in layers:
                        if inside(x, y):
                            colour = c
                    acc[0] += colour[0]
                    acc[1] += colour[1]
                    acc[2] += colour[2]
                    acc[3] += 1
            n = SS * SS
            alpha = acc[3] / n
            if acc[3] == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(255 * acc[i] / acc[3]) for i in range(3)) + (round(255 * alpha),))
        rows.append(row)
    return rows


def main():
    os.makedirs(ROOT, exist_ok=True)
    for number, scene in ((1, meadow), (2, farmland), (3, suburb)):
        path = os.path.join(ROOT, f"{number:03d}.png")
        png(path, SIZE, SIZE, render(scene))
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
