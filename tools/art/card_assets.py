#!/usr/bin/env python3
"""Writes the card sprite sheet into assets/Plist/: Cards.plist + .png, the
52 faces (Spade_2.png ... Spade_14.png, Heart_, Club_, Diamond_; 14 is the
ace) and Card_back.png, each 140 x 200 (the size a hand card is touched by).

A face is the rank in big strokes at its top left with a small suit under
it, and a large suit at its lower right, so that a card still reads when the
table shows it small.

Run from anywhere: python3 tools/art/card_assets.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from menu_assets import out, pack  # noqa: E402
from png import Canvas  # noqa: E402

W, H = 140, 200
RED = (200, 30, 40)
BLACK = (25, 25, 30)

# 5 x 7 strokes of the rank signs.
GLYPHS = {
    '2': ['01110', '10001', '00001', '00110', '01000', '10000', '11111'],
    '3': ['11110', '00001', '00001', '01110', '00001', '00001', '11110'],
    '4': ['00010', '00110', '01010', '10010', '11111', '00010', '00010'],
    '5': ['11111', '10000', '11110', '00001', '00001', '10001', '01110'],
    '6': ['00110', '01000', '10000', '11110', '10001', '10001', '01110'],
    '7': ['11111', '00001', '00010', '00100', '01000', '01000', '01000'],
    '8': ['01110', '10001', '10001', '01110', '10001', '10001', '01110'],
    '9': ['01110', '10001', '10001', '01111', '00001', '00010', '01100'],
    '1': ['00100', '01100', '00100', '00100', '00100', '00100', '01110'],
    '0': ['01110', '10001', '10011', '10101', '11001', '10001', '01110'],
    'J': ['00111', '00010', '00010', '00010', '00010', '10010', '01100'],
    'Q': ['01110', '10001', '10001', '10001', '10101', '10010', '01101'],
    'K': ['10001', '10010', '10100', '11000', '10100', '10010', '10001'],
    'A': ['01110', '10001', '10001', '11111', '10001', '10001', '10001'],
}
RANKS = {11: 'J', 12: 'Q', 13: 'K', 14: 'A'}
SUITS = ['Spade', 'Heart', 'Club', 'Diamond']


def sign(c, text, x, y, cell, colour):
    """The rank's strokes, `cell` pixels a dot, from (x, y) at the top left."""
    for k, ch in enumerate(text):
        for row, bits in enumerate(GLYPHS[ch]):
            for col, bit in enumerate(bits):
                if bit == '1':
                    c.rect(x + (k * 6 + col) * cell, y + row * cell, x + (k * 6 + col + 1) * cell,
                           y + (row + 1) * cell, colour)


def triangle(c, cx, top, half, height, colour, up=False):
    """A triangle pointing down from a base at `top` (up: pointing up to it)."""
    for i in range(int(height)):
        t = 1.0 - (i + 0.5) / height
        y = top + i if not up else top - i
        c.rect(cx - half * t, y, cx + half * t, y + 1, colour)


def suit(c, name, cx, cy, s, colour):
    """A suit sign about 2s wide centred on (cx, cy)."""
    if name == 'Heart':
        r = s * 0.52
        c.disc(cx - r * 0.95, cy - r * 0.45, r, colour)
        c.disc(cx + r * 0.95, cy - r * 0.45, r, colour)
        triangle(c, cx, cy - r * 0.2, s * 1.0, s * 1.25, colour)
    elif name == 'Diamond':
        for i in range(int(2 * s)):
            d = abs(i - s) / s
            half = s * 0.8 * (1 - d)
            c.rect(cx - half, cy - s + i, cx + half, cy - s + i + 1, colour)
    elif name == 'Spade':
        r = s * 0.5
        c.disc(cx - r * 0.95, cy + r * 0.25, r, colour)
        c.disc(cx + r * 0.95, cy + r * 0.25, r, colour)
        triangle(c, cx, cy, s * 1.0, s * 1.15, colour, up=True)
        c.rect(cx - s * 0.12, cy, cx + s * 0.12, cy + s * 0.95, colour)
        c.rect(cx - s * 0.4, cy + s * 0.8, cx + s * 0.4, cy + s * 0.98, colour)
    else:  # Club
        r = s * 0.45
        c.disc(cx, cy - r * 1.05, r, colour)
        c.disc(cx - r * 1.15, cy + r * 0.55, r, colour)
        c.disc(cx + r * 1.15, cy + r * 0.55, r, colour)
        c.rect(cx - s * 0.12, cy, cx + s * 0.12, cy + s * 0.95, colour)
        c.rect(cx - s * 0.4, cy + s * 0.8, cx + s * 0.4, cy + s * 0.98, colour)


def blank():
    c = Canvas(W, H)
    c.rounded(0, 0, W, H, 12, (60, 60, 70))
    c.rounded(2, 2, W - 2, H - 2, 10, (250, 250, 245))
    return c


def face(suit_name, number):
    c = blank()
    colour = RED if suit_name in ('Heart', 'Diamond') else BLACK
    text = RANKS.get(number, str(number))
    # A hand overlaps its cards, leaving each one's left edge in sight: the
    # rank there is as large as the card allows (the 10 in narrower strokes).
    cell = 9 if len(text) == 1 else 7
    sign(c, text, 9, 9, cell, colour)
    suit(c, suit_name, 9 + 2.5 * 9, 9 + 7 * 9 + 22, 14, colour)
    suit(c, suit_name, W / 2 + 12, H / 2 + 34, 32, colour)
    return c


def back():
    c = Canvas(W, H)
    c.rounded(0, 0, W, H, 12, (60, 60, 70))
    c.rounded(2, 2, W - 2, H - 2, 10, (250, 250, 245))
    c.rounded(9, 9, W - 9, H - 9, 7, (30, 70, 160))
    for k in range(-H, W, 16):  # a diagonal lattice
        for i in range(H - 24):
            x = k + i
            if 12 <= x < W - 12:
                c.rect(x, 12 + i, x + 3, 13 + i, (70, 120, 210))
                c.rect(W - 1 - x - 3, 12 + i, W - 1 - x, 13 + i, (70, 120, 210))
    c.rounded(W / 2 - 24, H / 2 - 24, W / 2 + 24, H / 2 + 24, 24, (240, 200, 60))
    c.rounded(W / 2 - 18, H / 2 - 18, W / 2 + 18, H / 2 + 18, 18, (30, 70, 160))
    return c


def main():
    frames = [('%s_%d.png' % (s, n), face(s, n)) for s in SUITS for n in range(2, 15)]
    frames.append(('Card_back.png', back()))
    pack('Cards', frames, W * 10, out('Plist', 'Cards.png'), out('Plist', 'Cards.plist'))


if __name__ == '__main__':
    main()
