#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws Veltara's application icon: Mohr's circle on a dark blue tile.

The mark is the picture the program's report is about: the circle of stress
states at a point, the σ axis through its centre, and the tilted diameter whose
ends are the two stresses on a rotated plane. It is drawn from shapes described
by their distance functions and supersampled, so every size is sharp and
anti-aliased, with an alpha channel outside the rounded tile.

Writes assets/icons/veltara-<size>.png for every size the window system asks
for (the desktop's icon theme installs these) and the two a phone asks of a
web app, and assets/icons/veltara.icon,
the same pictures as raw RGBA rows that the program carries: reading them
needs no image decoder, which keeps the decoder plug-ins out of start-up.
Standard library only:

    python3 scripts/gen_icon.py
"""

import math
import pathlib
import struct
import zlib

SIZES = (16, 24, 32, 48, 64, 72, 96, 128)
# Only as PNG, for the browser version's web app manifest: the sizes a phone
# asks for to put the app on its home screen and to show it starting.
WEB_SIZES = (192, 512)
SUPERSAMPLE = 4

TILE_TOP = (0x1D, 0x35, 0x57)
TILE_BOTTOM = (0x2B, 0x52, 0x86)
CIRCLE = (0xF1, 0xFA, 0xEE)
AXIS = (0xA8, 0xDA, 0xDC)
DIAMETER = (0xF4, 0xB9, 0x42)

CENTRE = (0.5, 0.5)
RADIUS = 0.29
ANGLE = math.radians(32)


def rounded_square(x, y, corner):
    """Signed distance to the unit tile with rounded corners (< 0 inside)."""
    qx = abs(x - 0.5) - (0.5 - corner)
    qy = abs(y - 0.5) - (0.5 - corner)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - corner


def segment(x, y, ax, ay, bx, by):
    """Distance from (x, y) to the segment a-b."""
    px, py = x - ax, y - ay
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - t * dx, py - t * dy)


def shapes(size):
    """The layers from bottom to top: (distance function, colour).

    Strokes never get thinner than about 1.3 pixels, so the small sizes keep
    their lines instead of fading them into the tile.
    """
    pixel = 1.0 / size
    ring = max(0.065, 1.3 * pixel)
    thin = max(0.035, 1.1 * pixel)
    dot = max(0.065, 1.6 * pixel)
    cx, cy = CENTRE
    ex, ey = RADIUS * math.cos(ANGLE), RADIUS * math.sin(ANGLE)
    return [
        (lambda x, y: segment(x, y, 0.14, cy, 0.86, cy) - thin / 2, AXIS),
        (lambda x, y: abs(math.hypot(x - cx, y - cy) - RADIUS) - ring / 2, CIRCLE),
        (lambda x, y: segment(x, y, cx - ex, cy + ey, cx + ex, cy - ey) - thin / 2, DIAMETER),
        (lambda x, y: math.hypot(x - cx - ex, y - cy + ey) - dot, DIAMETER),
        (lambda x, y: math.hypot(x - cx + ex, y - cy - ey) - dot, DIAMETER),
    ]


def render(size):
    layers = shapes(size)
    corner = 0.2
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(SUPERSAMPLE):
                for sx in range(SUPERSAMPLE):
                    x = (px + (sx + 0.5) / SUPERSAMPLE) / size
                    y = (py + (sy + 0.5) / SUPERSAMPLE) / size
                    if rounded_square(x, y, corner) > 0:
                        continue
                    colour = tuple(t + (u - t) * y for t, u in zip(TILE_TOP, TILE_BOTTOM))
                    for distance, paint in layers:
                        if distance(x, y) <= 0:
                            colour = paint
                    r, g, b, a = r + colour[0], g + colour[1], b + colour[2], a + 1
            samples = SUPERSAMPLE * SUPERSAMPLE
            if a:
                row += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / samples)))
            else:
                row += b"\0\0\0\0"
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    raw = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    folder = pathlib.Path(__file__).resolve().parent.parent / "assets" / "icons"
    folder.mkdir(parents=True, exist_ok=True)
    raw = b""
    for size in SIZES:
        rows = render(size)
        (folder / f"veltara-{size}.png").write_bytes(png(size, rows))
        print(f"assets/icons/veltara-{size}.png")
        # Each picture: its size as two bytes, little-endian, then its rows of
        # 8-bit R, G, B, A, top row first.
        raw += struct.pack("<H", size) + b"".join(rows)
    (folder / "veltara.icon").write_bytes(raw)
    print("assets/icons/veltara.icon")
    for size in WEB_SIZES:
        (folder / f"veltara-{size}.png").write_bytes(png(size, render(size)))
        print(f"assets/icons/veltara-{size}.png")


if __name__ == "__main__":
    main()
