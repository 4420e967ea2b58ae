#!/usr/bin/env python3
"""Draws the program's icon, a beamed pair of notes and a renaming arrow on a blue tile, as a
32 x 32 picture in 16 colours, and writes it as mp3vantrel-32.png (the Qt resource) and
mp3vantrel.ico (the Windows executable's icon, also at 64 and 256 pixels, each pixel repeated as
the Linux icons are scaled) beside this script. Standard library only."""

import math
import os
import struct
import zlib

SIZE = 32

# Index 0 is the transparent background; the others are colours of the classic 16-colour set.
PALETTE = [
    (0, 0, 0),        # 0 transparent
    (0, 0, 0),        # 1 black
    (0, 0, 128),      # 2 navy
    (0, 0, 255),      # 3 blue
    (0, 128, 128),    # 4 teal
    (0, 255, 255),    # 5 aqua
    (128, 128, 128),  # 6 gray
    (192, 192, 192),  # 7 silver
    (255, 255, 255),  # 8 white
    (128, 0, 0),      # 9 maroon
    (255, 0, 0),      # 10 red
    (128, 128, 0),    # 11 olive
    (255, 255, 0),    # 12 yellow
    (0, 128, 0),      # 13 green
    (0, 255, 0),      # 14 lime
    (128, 0, 128),    # 15 purple
]
TRANSPARENT, BLACK, NAVY, BLUE, AQUA, WHITE, YELLOW = 0, 1, 2, 3, 5, 8, 12


def inside_rounded_square(x, y, low, high, radius):
    cx = min(max(x, low + radius), high - radius)
    cy = min(max(y, low + radius), high - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def inside_note_head(x, y, cx, cy):
    # An ellipse tilted up to the right, as printed note heads are.
    angle = math.radians(-25)
    dx, dy = x - cx, y - cy
    u = dx * math.cos(angle) - dy * math.sin(angle)
    v = dx * math.sin(angle) + dy * math.cos(angle)
    return (u / 3.6) ** 2 + (v / 2.5) ** 2 <= 1.0


def inside_notes(x, y):
    heads = inside_note_head(x, y, 8.5, 21.5) or inside_note_head(x, y, 19.5, 19.5)
    stems = (x in (11, 12) and 7 <= y <= 21) or (x in (22, 23) and 5 <= y <= 19)
    # The beam runs from the top of the left stem to the top of the right one.
    beam_top = 7 - (x - 11) * 2 / 12
    beam = 11 <= x <= 23 and beam_top <= y <= beam_top + 3
    return heads or stems or beam


def inside_arrow(x, y):
    shaft = 15 <= x <= 24 and 25 <= y <= 27
    head = 24 <= x <= 29 and abs(y - 26) <= 29 - x
    return shaft or head


def colour_at(x, y):
    px, py = x + 0.5, y + 0.5
    if inside_arrow(x, y):
        return YELLOW
    if inside_arrow(x - 1, y - 1) or inside_arrow(x + 1, y) or inside_arrow(x, y + 1) or \
            inside_arrow(x - 1, y) or inside_arrow(x, y - 1):
        return BLACK
    if inside_notes(x, y):
        return WHITE
    if not inside_rounded_square(px, py, 1, 31, 5):
        return TRANSPARENT
    if not inside_rounded_square(px, py, 2, 30, 4):
        return NAVY
    return AQUA if y <= 3 else BLUE


def draw():
    return [[colour_at(x, y) for x in range(SIZE)] for y in range(SIZE)]


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def packed_row(row):
    return bytes((row[i] << 4) | row[i + 1] for i in range(0, len(row), 2))


def enlarged(pixels, factor):
    return [[index for index in row for _ in range(factor)] for row in pixels for _ in range(factor)]


def png_bytes(pixels):
    size = len(pixels)
    raw = b"".join(b"\x00" + packed_row(row) for row in pixels)
    header = struct.pack(">IIBBBBB", size, size, 4, 3, 0, 0, 0)
    palette = b"".join(bytes(colour) for colour in PALETTE)
    alpha = bytes([0] + [255] * (len(PALETTE) - 1))
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"PLTE", palette) +
            png_chunk(b"tRNS", alpha) + png_chunk(b"IDAT", zlib.compress(raw, 9)) +
            png_chunk(b"IEND", b""))


def bitmap_bytes(pixels):
    # A 4-bit bitmap stored bottom-up, then the 1-bit mask that marks transparent pixels, each of
    # its rows padded to four bytes.
    size = len(pixels)
    colours = b"".join(packed_row(row) for row in reversed(pixels))
    mask_row_bytes = (size + 31) // 32 * 4
    mask = b""
    for row in reversed(pixels):
        bits = 0
        for x, index in enumerate(row):
            if index == TRANSPARENT:
                bits |= 1 << (mask_row_bytes * 8 - 1 - x)
        mask += bits.to_bytes(mask_row_bytes, "big")
    palette = b"".join(bytes((b, g, r, 0)) for (r, g, b) in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(colours) + len(mask),
                       0, 0, 16, 0)
    return info + palette + colours + mask


def write_ico(path, pixels):
    # 32 and 64 pixels as bitmaps, which every Windows reads; 256 as PNG, which Windows takes for
    # its largest views.
    images = [(32, bitmap_bytes(pixels)), (64, bitmap_bytes(enlarged(pixels, 2))),
              (256, png_bytes(enlarged(pixels, 8)))]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for size, image in images:
        side = size if size < 256 else 0
        entries += struct.pack("<BBBBHHII", side, side, 16, 0, 1, 4, len(image), offset)
        offset += len(image)
    with open(path, "wb") as out:
        out.write(directory + entries + b"".join(image for _, image in images))


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    picture = draw()
    with open(os.path.join(here, "mp3vantrel-32.png"), "wb") as out:
        out.write(png_bytes(picture))
    write_ico(os.path.join(here, "mp3vantrel.ico"), picture)
