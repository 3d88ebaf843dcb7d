#!/usr/bin/env python3
"""Writes content/Icon/swarm-256.png, the program's icon (the window's, and the desktop's when installed).

The game's own mosquito (`swarm --render-model Skins/Default`, the model the swarm flies with, drawn
by the game's renderer on a transparent background) over a round blood-red badge with a dark rim.
Drawn from the model, so the icon follows the art: run this after changing the mosquito. Builds the
program first (in build/, or the directory given); the rest is the standard library (zlib, struct):
    scripts/make-window-icon.py [BUILD_DIR]
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SIZE = 256
BADGE = (196, 28, 40)     # the game's blood red
BADGE_LIGHT = (236, 72, 72)
RIM = (20, 8, 12)


def read_png(path):
    """(width, height, rows of (r, g, b, a)) of an 8-bit RGBA or RGB PNG, not interlaced."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"make-window-icon: {path} is not a PNG")
    pos, idat, width, height, kind = 8, b"", 0, 0, 6
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        tag, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if tag == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or kind not in (2, 6) or interlace:
                sys.exit(f"make-window-icon: {path}: only 8-bit RGB(A) PNGs are read")
        elif tag == b"IDAT":
            idat += body
    channels = 4 if kind == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind_of_filter, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind_of_filter == 1:
                line[i] = (line[i] + a) & 255
            elif kind_of_filter == 2:
                line[i] = (line[i] + b) & 255
            elif kind_of_filter == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind_of_filter == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        rows.append([tuple(line[x * channels:x * channels + channels]) + ((255,) if channels == 3 else ())
                     for x in range(width)])
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def badge_pixel(x, y):
    """The badge at pixel (x, y): a disc with a rim and a light from the top left, 4x4 samples."""
    r_out, r_in = SIZE * 0.48, SIZE * 0.44
    colour, cover = [0.0, 0.0, 0.0], 0
    for sy in range(4):
        for sx in range(4):
            px, py = x + (sx + 0.5) / 4 - SIZE / 2, y + (sy + 0.5) / 4 - SIZE / 2
            d = (px * px + py * py) ** 0.5
            if d > r_out:
                continue
            cover += 1
            if d > r_in:
                c = RIM
            else:
                t = max(0.0, min(1.0, 0.5 - (px + py) / (2.2 * r_in)))
                c = tuple(BADGE[i] + (BADGE_LIGHT[i] - BADGE[i]) * t for i in range(3))
            for i in range(3):
                colour[i] += c[i]
    if cover == 0:
        return (0, 0, 0, 0)
    return tuple(int(colour[i] / cover + 0.5) for i in range(3)) + (int(255 * cover / 16 + 0.5),)


def over(top, bottom):
    ta, ba = top[3] / 255, bottom[3] / 255
    a = ta + ba * (1 - ta)
    if a <= 0:
        return (0, 0, 0, 0)
    return tuple(int((top[i] * ta + bottom[i] * ba * (1 - ta)) / a + 0.5) for i in range(3)) + (int(a * 255 + 0.5),)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    subprocess.run(["cmake", "--build", build, "--target", "swarm", "-j", "3"], check=True)
    with tempfile.TemporaryDirectory() as tmp:
        model = os.path.join(tmp, "mosquito.png")
        size = SIZE * 15 // 16
        subprocess.run([os.path.join(build, "swarm"), "--render-model", "Skins/Default", "--out", model,
                        "--size", f"{size}x{size}"], check=True, stdout=subprocess.DEVNULL)
        w, h, art = read_png(model)
    ox, oy = (SIZE - w) // 2, (SIZE - h) // 2
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            px = badge_pixel(x, y)
            if 0 <= x - ox < w and 0 <= y - oy < h:
                px = over(art[y - oy][x - ox], px)
            row.append(px)
        rows.append(row)
    out = os.path.join(ROOT, "content", "Icon", "swarm-256.png")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    write_png(out, SIZE, SIZE, rows)
    print(f"make-window-icon: wrote {os.path.relpath(out, ROOT)}")


if __name__ == "__main__":
    main()
