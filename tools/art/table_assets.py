#!/usr/bin/env python3
"""Writes the card table's own art into assets/CSB/:

  TableBackground.png   the felt under the table (the layout's "Background")
  coin.png              the coin beside the coin count

The felt is small and smooth (a soft light in the middle, a fine grain), so
the table layout can show it many times as large: the layout fitter shrinks
the "Background" panel to the visible height over 1581 units inside a root
that is itself scaled down, and the felt's sprite is scaled up inside that
panel to cover the visible area of every frame from 4:3 to 19.5:9.

Run from anywhere: python3 tools/art/table_assets.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from menu_assets import out  # noqa: E402
from png import Canvas  # noqa: E402

FELT_W, FELT_H = 320, 200
FELT_CENTRE = (34, 120, 62)
FELT_EDGE = (10, 52, 28)


def felt():
    c = Canvas(FELT_W, FELT_H)
    grain = random.Random(28)  # the same picture on every run
    for y in range(FELT_H):
        for x in range(FELT_W):
            d = min(1.0, math.hypot((x + 0.5 - FELT_W / 2) / (FELT_W * 0.62), (y + 0.5 - FELT_H / 2) / (FELT_H * 0.62)))
            t = d * d
            n = grain.randint(-4, 4)
            colour = tuple(max(0, min(255, int(FELT_CENTRE[k] + (FELT_EDGE[k] - FELT_CENTRE[k]) * t) + n))
                           for k in range(3))
            c.pixel(x, y, colour)
    return c


def coin():
    c = Canvas(44, 44)
    c.disc(22, 22, 21, (150, 100, 10))
    c.disc(22, 22, 18, (240, 190, 40))
    c.disc(22, 22, 12, (250, 215, 90))
    c.rect(19, 13, 25, 31, (180, 130, 20))
    return c


def main():
    felt().save(out('CSB', 'TableBackground.png'))
    coin().save(out('CSB', 'coin.png'))


if __name__ == '__main__':
    main()
