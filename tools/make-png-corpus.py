#!/usr/bin/env python3
"""Writes the PNG fuzz target's seed corpus: small real pictures of every
colour type and bit depth PNG allows, plain and Adam7-interlaced, with
transparency chunks where a type takes one, every row filter in use.

    tools/make-png-corpus.py fuzz/corpus/png
"""
import os
import struct
import sys
import zlib

WIDTH, HEIGHT = 7, 5  # odd sizes: every interlace pass has its own shape

# (colour type, bit depths, samples a pixel)
TYPES = [(0, (1, 2, 4, 8, 16), 1), (2, (8, 16), 3), (3, (1, 2, 4, 8), 1), (4, (8, 16), 2), (6, (8, 16), 4)]
NAMES = {0: "gray", 2: "rgb", 3: "palette", 4: "grayalpha", 6: "rgba"}
# Adam7: (first x, first y, step x, step y)
PASSES = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def samples(x, y, count, depth, palette_size):
    top = palette_size - 1 if palette_size else (1 << depth) - 1
    return [((x * 7 + y * 13 + s * 29) * 37) % (top + 1) for s in range(count)]


def pack_row(pixels, depth):
    if depth >= 8:
        out = bytearray()
        for px in pixels:
            for v in px:
                out += v.to_bytes(depth // 8, "big")
        return bytes(out)
    bits, out, filled = 0, bytearray(), 0
    for px in pixels:
        for v in px:
            bits = (bits << depth) | v
            filled += depth
            if filled == 8:
                out.append(bits)
                bits, filled = 0, 0
    if filled:
        out.append(bits << (8 - filled))
    return bytes(out)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def filter_row(kind, row, prev, bpp):
    out = bytearray([kind])
    for i, v in enumerate(row):
        a = row[i - bpp] if i >= bpp else 0
        b = prev[i] if prev else 0
        c = prev[i - bpp] if prev and i >= bpp else 0
        pred = [0, a, b, (a + b) // 2, paeth(a, b, c)][kind]
        out.append((v - pred) & 0xFF)
    return bytes(out)


def image_data(ctype, depth, channels, interlaced, palette_size):
    bpp = max(1, channels * depth // 8)
    regions = PASSES if interlaced else [(0, 0, 1, 1)]
    raw, rows = bytearray(), 0
    for x0, y0, dx, dy in regions:
        xs, ys = range(x0, WIDTH, dx), range(y0, HEIGHT, dy)
        if not xs or not ys:
            continue
        prev = None
        for y in ys:
            row = pack_row([samples(x, y, channels, depth, palette_size) for x in xs], depth)
            raw += filter_row(rows % 5, row, prev, bpp)
            prev, rows = row, rows + 1
    return zlib.compress(bytes(raw), 9)


def picture(ctype, depth, channels, interlaced, transparency):
    palette_size = min(1 << depth, 16) if ctype == 3 else 0
    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, depth, ctype, 0, 0, 1 if interlaced else 0))
    if ctype == 3:
        out += chunk(b"PLTE", bytes(v for i in range(palette_size) for v in ((i * 53) % 256, (i * 97) % 256, (i * 151) % 256)))
    if transparency:
        if ctype == 3:
            out += chunk(b"tRNS", bytes((i * 71) % 256 for i in range(palette_size)))
        elif ctype == 0:
            out += chunk(b"tRNS", struct.pack(">H", 1))
        else:
            out += chunk(b"tRNS", struct.pack(">HHH", 1, 2, 3))
    out += chunk(b"IDAT", image_data(ctype, depth, channels, interlaced, palette_size))
    return out + chunk(b"IEND", b"")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "fuzz/corpus/png"
    os.makedirs(folder, exist_ok=True)
    for ctype, depths, channels in TYPES:
        for depth in depths:
            for interlaced in (False, True):
                for transparency in ((False, True) if ctype in (0, 2, 3) and depth == 8 else (False,)):
                    name = f"{NAMES[ctype]}{depth}{'-adam7' if interlaced else ''}{'-trns' if transparency else ''}.png"
                    with open(os.path.join(folder, name), "wb") as f:
                        f.write(picture(ctype, depth, channels, interlaced, transparency))


if __name__ == "__main__":
    main()
