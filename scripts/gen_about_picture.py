#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the About window's picture and encodes it as assets/about/about.jpg.

The picture is the subject of the program's report, drawn in light lines on a
dark blue ground: above, a square element under the stresses σx, σy and τxy
with the plane whose normal n makes the angle α with the x axis; below, Mohr's
circle with the diameter of the x and y faces and the one turned by 2α. The
window puts white text in black boxes over the top-left corner and the bottom
strip, so those stay plain ground.

Shapes are described by their distance functions and anti-aliased by the
distance to their edge, as in gen_icon.py. The picture is 400 × 513, the size
the window is laid out for. Standard library only; the encoding is cjpeg's
(Debian: libjpeg-turbo-progs), a baseline JPEG of three components:

    python3 scripts/gen_about_picture.py [--ppm OUT.ppm]

The colours at GUARANTEED_POINTS hold exactly in the drawing, over a square of
GUARANTEED_SIZE pixels around each, so that the tests can check a decoded
picture against them with no more tolerance than JPEG's loss.
"""

import argparse
import math
import pathlib
import subprocess
import sys

WIDTH, HEIGHT = 400, 513
QUALITY = 90

GROUND = (0x13, 0x1B, 0x2B)
ELEMENT_FILL = (0x25, 0x35, 0x50)
MOHR_FILL = (0x1B, 0x28, 0x40)
EDGE = (0xE8, 0xF0, 0xF4)
AXIS = (0x7F, 0x9C, 0xB5)
SIGMA = (0xA8, 0xDA, 0xDC)
TAU = (0xC9, 0xD6, 0xE3)
ACCENT = (0xF4, 0xB9, 0x42)

# (x, y) in picture pixels, colour. The tests keep a copy of this table.
GUARANTEED_POINTS = (
    ((30, 150), GROUND),
    ((370, 30), GROUND),
    ((380, 500), GROUND),
    ((172, 195), ELEMENT_FILL),
    ((195, 395), MOHR_FILL),
)
GUARANTEED_SIZE = 13

ALPHA = math.radians(30)

# The element: a square about its centre, in picture pixels (y grows down).
ELEMENT_CENTRE = (200.0, 165.0)
ELEMENT_HALF = 46.0
# Mohr's circle: the σ axis through its centre, the τ axis to its left.
MOHR_CENTRE = (230.0, 360.0)
MOHR_RADIUS = 78.0
X_FACE_ANGLE = math.radians(200)  # where the x face's point lies on the circle


# ---- distance functions: < 0 inside, in pixels --------------------------------

def segment(ax, ay, bx, by, width):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def distance(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - width / 2
    return distance


def dashed(ax, ay, bx, by, width, dash, gap):
    """A segment drawn as dashes of `dash` pixels with `gap` between them."""
    length = math.hypot(bx - ax, by - ay)
    ux, uy = (bx - ax) / length, (by - ay) / length
    period = dash + gap

    def distance(x, y):
        t = (x - ax) * ux + (y - ay) * uy
        start = math.floor(t / period) * period
        # The nearest dash: this period's, or the next one's start.
        best = math.inf
        for s in (start, start + period):
            lo, hi = max(0.0, s), min(length, s + dash)
            if lo > hi:
                continue
            k = max(lo, min(hi, t))
            best = min(best, math.hypot(x - ax - k * ux, y - ay - k * uy))
        return best - width / 2
    return distance


def disc(cx, cy, radius):
    return lambda x, y: math.hypot(x - cx, y - cy) - radius


def ring(cx, cy, radius, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - radius) - width / 2


def arc(cx, cy, radius, width, start, end):
    """Part of a ring from angle `start` to `end`, counter-clockwise as seen
    on the screen (angles measured with y up)."""
    ends = [(cx + radius * math.cos(a), cy - radius * math.sin(a)) for a in (start, end)]

    def distance(x, y):
        a = math.atan2(-(y - cy), x - cx) % (2 * math.pi)
        if (a - start) % (2 * math.pi) <= (end - start) % (2 * math.pi):
            return abs(math.hypot(x - cx, y - cy) - radius) - width / 2
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - width / 2
    return distance


def triangle(points):
    """A filled convex triangle; the distance is exact enough near its edges."""
    (x0, y0), (x1, y1), (x2, y2) = points
    area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)
    sign = 1.0 if area > 0 else -1.0
    edges = []
    for (ax, ay), (bx, by) in (((x0, y0), (x1, y1)), ((x1, y1), (x2, y2)), ((x2, y2), (x0, y0))):
        length = math.hypot(bx - ax, by - ay)
        edges.append((ax, ay, (bx - ax) / length, (by - ay) / length))

    def distance(x, y):
        # Positive outside: the interior lies on the side the winding turns to.
        return max(sign * ((x - ax) * uy - (y - ay) * ux) for ax, ay, ux, uy in edges)
    return distance


def union(*parts):
    return lambda x, y: min(part(x, y) for part in parts)


def arrow(ax, ay, bx, by, width, head=9.0):
    """A shaft from a to b with its head at b."""
    length = math.hypot(bx - ax, by - ay)
    ux, uy = (bx - ax) / length, (by - ay) / length
    base_x, base_y = bx - ux * head, by - uy * head
    half = head * 0.42
    tip = triangle([(bx, by), (base_x - uy * half, base_y + ux * half), (base_x + uy * half, base_y - ux * half)])
    return union(segment(ax, ay, base_x + ux * 1.0, base_y + uy * 1.0, width), tip)


def polygon_square(cx, cy, half):
    return lambda x, y: max(abs(x - cx), abs(y - cy)) - half


def square_outline(cx, cy, half, width):
    return lambda x, y: abs(max(abs(x - cx), abs(y - cy)) - half) - width / 2


# ---- the drawing ------------------------------------------------------------------

def element_layers():
    cx, cy = ELEMENT_CENTRE
    h = ELEMENT_HALF
    gap = 9.0          # from a face to its shear arrow
    start = h + 16.0   # a normal stress arrow starts beyond the shear arrows
    reach = h + 56.0
    shear = 26.0       # half the length of a shear arrow
    n_x, n_y = math.cos(ALPHA), -math.sin(ALPHA)          # the normal, on the screen
    p_x, p_y = math.cos(ALPHA + math.pi / 2), -math.sin(ALPHA + math.pi / 2)  # along the plane
    plane = 76.0
    normal = 96.0
    return [
        # The x and y axes, apart from the element, lower left.
        (arrow(52, 252, 96, 252, 1.4, 7.0), AXIS),
        (arrow(52, 252, 52, 208, 1.4, 7.0), AXIS),
        (polygon_square(cx, cy, h), ELEMENT_FILL),
        (square_outline(cx, cy, h, 2.0), EDGE),
        # σx out of the right and left faces, σy out of the top and bottom.
        (arrow(cx + start, cy, cx + reach, cy, 2.0), SIGMA),
        (arrow(cx - start, cy, cx - reach, cy, 2.0), SIGMA),
        (arrow(cx, cy - start, cx, cy - reach, 2.0), SIGMA),
        (arrow(cx, cy + start, cx, cy + reach, 2.0), SIGMA),
        # τxy, positive: up the right face, down the left, right along the
        # top, left along the bottom.
        (arrow(cx + h + gap, cy + shear, cx + h + gap, cy - shear, 1.6, 8.0), TAU),
        (arrow(cx - h - gap, cy - shear, cx - h - gap, cy + shear, 1.6, 8.0), TAU),
        (arrow(cx - shear, cy - h - gap, cx + shear, cy - h - gap, 1.6, 8.0), TAU),
        (arrow(cx + shear, cy + h + gap, cx - shear, cy + h + gap, 1.6, 8.0), TAU),
        # The plane at α, its normal n and the angle between n and x.
        (dashed(cx - p_x * plane, cy - p_y * plane, cx + p_x * plane, cy + p_y * plane, 1.6, 7.0, 4.0), ACCENT),
        (dashed(cx, cy, cx + 34.0 + 10.0, cy, 1.0, 3.0, 3.0), ACCENT),
        (arc(cx, cy, 34.0, 1.4, 0.0, ALPHA), ACCENT),
        (arrow(cx, cy, cx + n_x * normal, cy + n_y * normal, 2.0, 10.0), ACCENT),
        (disc(cx, cy, 2.6), ACCENT),
    ]


def mohr_layers():
    cx, cy = MOHR_CENTRE
    r = MOHR_RADIUS

    def on_circle(angle):
        return cx + r * math.cos(angle), cy - r * math.sin(angle)

    x_face, y_face = on_circle(X_FACE_ANGLE), on_circle(X_FACE_ANGLE + math.pi)
    turned = X_FACE_ANGLE + 2 * ALPHA
    n_face, t_face = on_circle(turned), on_circle(turned + math.pi)
    principal_1, principal_2 = on_circle(0.0), on_circle(math.pi)
    return [
        (disc(cx, cy, r), MOHR_FILL),
        (arrow(52, cy, 372, cy, 1.4, 8.0), AXIS),         # σ
        (arrow(92, cy + 95, 92, cy - 95, 1.4, 8.0), AXIS),  # τ
        (ring(cx, cy, r, 2.2), EDGE),
        (segment(*x_face, *y_face, 1.2), TAU),
        (disc(*x_face, 3.2), TAU),
        (disc(*y_face, 3.2), TAU),
        (segment(*n_face, *t_face, 2.0), ACCENT),
        (disc(*n_face, 4.2), ACCENT),
        (disc(*t_face, 4.2), ACCENT),
        (arc(cx, cy, 24.0, 1.2, X_FACE_ANGLE, turned), ACCENT),
        (disc(*principal_1, 3.6), SIGMA),
        (disc(*principal_2, 3.6), SIGMA),
        (disc(cx, cy, 2.4), EDGE),
    ]


def render():
    layers = element_layers() + mohr_layers()
    pixels = bytearray()
    for py in range(HEIGHT):
        y = py + 0.5
        for px in range(WIDTH):
            x = px + 0.5
            r, g, b = GROUND
            for distance, paint in layers:
                # Coverage of the pixel by the shape, from its distance to the edge.
                cover = 0.5 - distance(x, y)
                if cover <= 0.0:
                    continue
                cover = min(cover, 1.0)
                r += (paint[0] - r) * cover
                g += (paint[1] - g) * cover
                b += (paint[2] - b) * cover
            pixels += bytes((round(r), round(g), round(b)))
    return pixels


def check_guarantees(pixels):
    half = GUARANTEED_SIZE // 2
    for (px, py), colour in GUARANTEED_POINTS:
        for y in range(py - half, py + half + 1):
            for x in range(px - half, px + half + 1):
                at = (y * WIDTH + x) * 3
                if tuple(pixels[at:at + 3]) != colour:
                    sys.exit(f"gen_about_picture: the drawing covers the guaranteed point {px},{py} at {x},{y}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ppm", help="also keep the drawing, before encoding, as this PPM file")
    args = parser.parse_args()

    pixels = render()
    check_guarantees(pixels)
    ppm = b"P6\n%d %d\n255\n" % (WIDTH, HEIGHT) + bytes(pixels)
    if args.ppm:
        pathlib.Path(args.ppm).write_bytes(ppm)

    out = pathlib.Path(__file__).resolve().parent.parent / "assets" / "about" / "about.jpg"
    out.parent.mkdir(parents=True, exist_ok=True)
    # Baseline with cjpeg's default 2 × 2 chroma subsampling: the colours are
    # few and flat, and the light lines keep their brightness in the luma.
    jpeg = subprocess.run(["cjpeg", "-baseline", "-quality", str(QUALITY), "-optimize"],
                          input=ppm, stdout=subprocess.PIPE, check=True).stdout
    out.write_bytes(jpeg)
    print("assets/about/about.jpg")


if __name__ == "__main__":
    main()
