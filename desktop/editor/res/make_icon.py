#!/usr/bin/env python3
"""Draws Deckwright's icon (a lesson card with a brush stroke) as a .ico file
with 32 x 32 and 16 x 16 images, 32 bits per pixel:
    make_icon.py OUTPUT.ico"""
import struct
import sys


def pixel(x, y, size):
    """Colour (r, g, b, a) of one pixel, drawn at a 32-pixel scale."""
    s = 32.0 / size
    fx, fy = (x + 0.5) * s, (y + 0.5) * s
    # Two stacked cards: the back one offset down-right.
    if 9 <= fx <= 29 and 7 <= fy <= 29 and not (6 <= fx <= 26 and 3 <= fy <= 25):
        border = fx >= 28 or fy >= 28
        return (70, 90, 140, 255) if border else (200, 210, 235, 255)
    if 4 <= fx <= 26 and 3 <= fy <= 25:
        if fx < 5 or fx > 25 or fy < 4 or fy > 24:
            return (40, 50, 90, 255)
        # A brush stroke: a thick diagonal that narrows, and a dot.
        t = (fx - 8) / 14.0
        if 0 <= t <= 1:
            centre = 8 + t * 12
            half = 3.2 - 2.4 * t
            if abs(fy - centre) <= half:
                return (20, 20, 20, 255)
        if (fx - 19) ** 2 + (fy - 9) ** 2 <= 5:
            return (200, 30, 30, 255)
        return (250, 248, 240, 255)
    return (0, 0, 0, 0)


def image(size):
    rows = []
    for y in reversed(range(size)):  # bottom-up
        for x in range(size):
            r, g, b, a = pixel(x, y, size)
            rows.append(struct.pack("BBBB", b, g, r, a))
    xor = b"".join(rows)
    mask_row = ((size + 31) // 32) * 4
    mask = bytearray()
    for y in reversed(range(size)):
        bits = bytearray(mask_row)
        for x in range(size):
            if pixel(x, y, size)[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return header + xor + bytes(mask)


def main():
    sizes = [32, 16]
    images = [image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for size, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(sys.argv[1], "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main()
