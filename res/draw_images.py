#!/usr/bin/env python3
"""Draws the program's pictures: the application icon in three sizes and the
side bitmap of the main dialog. Writes PNG files beside this script; run it
again after changing a drawing. Standard library only."""

import math
import os
import struct
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images")


def write_png(path, width, height, rows, alpha):
    """rows: list of rows, each a list of (r, g, b[, a]) tuples of 0..255."""
    channels = 4 if alpha else 3
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for px in row:
            raw.extend(px[:channels])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


def blend(under, over, coverage):
    """Source-over of an RGBA colour with the given coverage onto RGBA."""
    a = over[3] / 255.0 * coverage
    ua = under[3] / 255.0
    out_a = a + ua * (1 - a)
    if out_a == 0:
        return (0, 0, 0, 0)
    rgb = [(over[i] * a + under[i] * ua * (1 - a)) / out_a for i in range(3)]
    return (round(rgb[0]), round(rgb[1]), round(rgb[2]), round(out_a * 255))


class Canvas:
    """An RGBA picture with anti-aliased shapes, drawn in unit coordinates
    (0..1 across the smaller side) by supersampling."""

    SAMPLES = 4

    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.scale = min(width, height)
        self.px = [[background for _ in range(width)] for _ in range(height)]

    def fill(self, inside, colour):
        n = self.SAMPLES
        for y in range(self.height):
            for x in range(self.width):
                hits = 0
                for sy in range(n):
                    for sx in range(n):
                        u = (x + (sx + 0.5) / n) / self.scale
                        v = (y + (sy + 0.5) / n) / self.scale
                        hits += inside(u, v)
                if hits:
                    self.px[y][x] = blend(self.px[y][x], colour, hits / (n * n))

    def polygon(self, points, colour):
        def inside(u, v):
            crossings = False
            j = len(points) - 1
            for i in range(len(points)):
                (xi, yi), (xj, yj) = points[i], points[j]
                if (yi > v) != (yj > v) and u < (xj - xi) * (v - yi) / (yj - yi) + xi:
                    crossings = not crossings
                j = i
            return crossings
        self.fill(inside, colour)

    def line(self, a, b, width, colour):
        (ax, ay), (bx, by) = a, b
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy

        def inside(u, v):
            t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / length2))
            px, py = ax + t * dx - u, ay + t * dy - v
            return px * px + py * py <= (width / 2) ** 2
        self.fill(inside, colour)

    def arc(self, centre, radius, start, end, width, colour):
        cx, cy = centre

        def inside(u, v):
            r = math.hypot(u - cx, v - cy)
            angle = math.degrees(math.atan2(cy - v, u - cx)) % 360
            return abs(r - radius) <= width / 2 and start <= angle <= end
        self.fill(inside, colour)


PAGE = (255, 255, 255, 255)
INK = (38, 50, 72, 255)
FOLD = (214, 222, 232, 255)
RED = (200, 48, 44, 255)
BLUE = (28, 100, 200, 255)


def draw_icon(size):
    """A sheet whose top carries the red band of a PDF document and whose
    body holds a blue line drawing: a page becoming a drawing."""
    c = Canvas(size, size)
    left, right, top, bottom, fold = 0.16, 0.84, 0.05, 0.95, 0.22
    outline = [(left, top), (right - fold, top), (right, top + fold), (right, bottom), (left, bottom)]
    c.polygon(outline, INK)
    edge = 0.05 if size <= 16 else 0.035
    inner = [(left + edge, top + edge), (right - fold - edge / 2, top + edge),
             (right - edge, top + fold + edge / 2), (right - edge, bottom - edge), (left + edge, bottom - edge)]
    c.polygon(inner, PAGE)
    c.polygon([(right - fold, top), (right - fold, top + fold), (right, top + fold)], FOLD)
    c.line((right - fold, top), (right - fold, top + fold), edge, INK)
    c.line((right - fold, top + fold), (right, top + fold), edge, INK)
    c.polygon([(left + edge, 0.30), (right - edge, 0.30), (right - edge, 0.42), (left + edge, 0.42)], RED)
    stroke = 0.07 if size <= 16 else 0.045
    c.line((0.30, 0.84), (0.30, 0.56), stroke, BLUE)
    c.line((0.30, 0.56), (0.70, 0.56), stroke, BLUE)
    c.line((0.70, 0.56), (0.70, 0.84), stroke, BLUE)
    c.line((0.30, 0.84), (0.70, 0.84), stroke, BLUE)
    if size > 16:
        c.line((0.30, 0.56), (0.70, 0.84), stroke * 0.8, BLUE)
        c.arc((0.30, 0.84), 0.22, 0, 90, stroke * 0.8, BLUE)
    return c


def draw_side_picture(width, height):
    """A blueprint strip: a navy-to-teal gradient under a fine grid, with a
    white drafting figure (a page outline, a circle and its construction
    lines) in the lower half."""
    top, bottom = (18, 53, 91), (31, 122, 140)
    c = Canvas(width, height)
    for y in range(height):
        t = y / (height - 1)
        colour = tuple(round(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,)
        for x in range(width):
            grid = x % 10 == 5 or y % 10 == 5
            c.px[y][x] = blend(colour, (255, 255, 255, 255), 0.10 if grid else 0.0)
    white = (255, 255, 255, 230)
    faint = (255, 255, 255, 120)
    s = c.scale
    u = lambda px: px / s  # pixels to unit coordinates
    c.line((u(14), u(40)), (u(78), u(40)), u(1.2), faint)
    c.line((u(14), u(44)), (u(60), u(44)), u(1.2), faint)
    page = [(u(20), u(120)), (u(60), u(120)), (u(72), u(132)), (u(72), u(190)), (u(20), u(190))]
    for a, b in zip(page, page[1:] + page[:1]):
        c.line(a, b, u(1.6), white)
    c.arc((u(46), u(255)), u(26), 0, 360, u(1.6), white)
    c.line((u(14), u(255)), (u(78), u(255)), u(1.0), faint)
    c.line((u(46), u(222)), (u(46), u(288)), u(1.0), faint)
    c.line((u(27.6), u(273.4)), (u(64.4), u(236.6)), u(1.6), white)
    c.arc((u(46), u(255)), u(12), 45, 180, u(1.2), faint)
    c.line((u(14), u(310)), (u(78), u(310)), u(1.6), white)
    for x in range(14, 79, 8):
        c.line((u(x), u(306)), (u(x), u(314)), u(1.0), white)
    return c


def main():
    os.makedirs(HERE, exist_ok=True)
    for size in (16, 32, 48):
        icon = draw_icon(size)
        write_png(os.path.join(HERE, f"mainframe_{size}.png"), size, size, icon.px, True)
    side = draw_side_picture(92, 340)
    write_png(os.path.join(HERE, "side_picture.png"), 92, 340, side.px, False)


if __name__ == "__main__":
    main()
