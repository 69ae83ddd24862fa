#!/usr/bin/env python3
"""Writes the simple art of the framed screens and pop-ups into assets/Common/:

  button_WxH.png   a button at each size the hand-written layouts give one
                   (the layouts name them: "image": "Common/button_420x110.png")
  switchTrack.png  the on/off switch's track, switchKnob.png its knob

Run from anywhere: python3 tools/art/screen_assets.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png import Canvas  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'Common')

# Every size a layout's picture-less button has (width, height).
BUTTON_SIZES = [
    (80, 60), (120, 90), (140, 100), (150, 80), (180, 90), (200, 100), (220, 90), (220, 100), (240, 90),
    (240, 100), (260, 100),
    (300, 100), (300, 110), (320, 100), (320, 110), (340, 100), (360, 100), (360, 120), (420, 110),
]


def save(canvas, name):
    os.makedirs(ROOT, exist_ok=True)
    canvas.save(os.path.join(ROOT, name))


def button(w, h):
    c = Canvas(w, h)
    r = min(h // 3, 28)
    c.rounded(0, 0, w, h, r, (18, 40, 80))
    c.rounded(4, 4, w - 4, h - 4, max(r - 4, 2), (46, 110, 190))
    # The lit upper half, as on the menu's buttons.
    c.rounded(10, 8, w - 10, h // 2, max(r - 8, 2), (80, 145, 220))
    save(c, 'button_%dx%d.png' % (w, h))


def switch():
    track = Canvas(200, 90)
    track.rounded(0, 0, 200, 90, 45, (30, 30, 40))
    track.rounded(5, 5, 195, 85, 40, (120, 130, 150))
    save(track, 'switchTrack.png')
    knob = Canvas(80, 80)
    knob.disc(40, 40, 40, (40, 40, 50))
    knob.disc(40, 40, 35, (245, 245, 245))
    save(knob, 'switchKnob.png')


def main():
    for w, h in BUTTON_SIZES:
        button(w, h)
    switch()


if __name__ == '__main__':
    main()
