#!/usr/bin/env python3
"""Writes the friends' screens' layouts and their simple art into assets/:

  layouts/  BuddyInvite, BuddyPlayScreen, FbFriendListPlayer (.json)
  Friends/  the favourite stars, the online-state dots, the search bar

The layouts use the helpers of menu_assets.py. Run from anywhere:
python3 tools/art/buddy_assets.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from menu_assets import FONT, button, node, out, panel, text, write_layout  # noqa: E402
from png import Canvas  # noqa: E402

# The content layouts stand over the blue frame (CommonBlueBaseScreen):
# a 2495 x 1152 root whose "centerPanel" is the 1536 x 1152 design area.
ROW_WIDTH = 1200
LIST_WIDTH = 1250


def content(name, children):
    root = node('Node', 'rootNode', size=[2495, 1152], children=[
        panel('centerPanel', [1247.5, 576], [1536, 1152], (30, 60, 110), 0, anchor=[0.5, 0.5], children=children),
    ])
    write_layout(name, root)


def search_bar(position, width):
    return panel('SearchbAr', position, [width, 80], (235, 235, 235), anchor=[0.5, 0.5], children=[
        node('TextField', 'txtSearch', [20, 40], [width - 40, 64], anchor=[0, 0.5], placeholder='Search name or tag',
             font=FONT, fontSize=38, textColor=[30, 30, 30], placeholderColor=[150, 150, 150], maxLength=20,
             touchEnabled=True),
    ])


def friend_list(centre, height, words, width=LIST_WIDTH, depth=100):
    """The scroll view of friend rows (its placeholder at the top middle), its
    slider beside it and the words that show when it is empty."""
    x, y = centre
    return [
        panel('listBase', [x, y], [width, height], (20, 35, 60), 200, anchor=[0.5, 0.5]),
        node('ScrollView', 'buddyScrollView', [x, y], [width, height], anchor=[0.5, 0.5], direction='vertical',
             innerSize=[width, height], scrollBar=False, clipping=True, touchEnabled=True, swallowTouches=False,
             children=[node('Node', 'startPosition_PH', [width / 2, height - depth])]),
        node('Slider', 'buddyScrollViewSlider', [x + width / 2 + 45, y], [height - 40, 36], rotation=-90, percent=100,
             touchEnabled=True, pressZoom=False),
        text('txtNoFriendsFound', [x, y], words, 44, visible=False),
    ]


def friend_row():
    def group(name, first=None, visible=False):
        buttons = []
        if first:
            buttons.append(button(first[0], [300, 0], [200, 100], 'Common/button_200x100.png', first[1], 38))
        buttons.append(button('messageButton', [490, 0], [200, 100], 'Common/button_200x100.png', 'MESSAGE', 38))
        buttons.append(node('Sprite', 'newNotification', [580, 45], image='Menu/newNotification.png', visible=False,
                            children=[text('txtUnread', [20, -30], 'unread', 26, colour=(255, 120, 120))]))
        return node('Node', name, [0, 0], visible=visible, children=buttons)

    base = node('Node', 'buddyBase', [0, 0], children=[
        panel('rowBase', [0, 0], [ROW_WIDTH, 170], (245, 235, 215), 235, anchor=[0.5, 0.5]),
        node('Sprite', 'blueBase', [-520, 0], image='PlayerIcon/inner_frame.png', visible=False),
        node('Node', 'profilePicPH', [-520, 0], scale=0.8),
        node('Sprite', 'Player_icon_Male', [-520, 0], image='PlayerIcon/Player_icon_Male.png', scale=0.8),
        node('Sprite', 'Player_icon_Female', [-520, 0], image='PlayerIcon/Player_icon_Female.png', scale=0.8,
             visible=False),
        text('playerNameLabel', [-420, 32], '', 42, anchor=[0, 0.5], colour=(60, 40, 30), hAlign='left'),
        text('onlineStatusLabel', [-380, -38], 'Offline', 34, anchor=[0, 0.5], colour=(90, 70, 60), hAlign='left',
             children=[
                 node('Sprite', 'online', [-25, 20], image='Friends/online.png', visible=False),
                 node('Sprite', 'offline', [-25, 20], image='Friends/offline.png'),
                 node('Sprite', 'busy', [-25, 20], image='Friends/busy.png', visible=False),
             ]),
        button('starIconEnable', [90, 0], [210, 90], 'Friends/star_on.png', '\u2605 starred', 32, visible=False),
        button('starIconDisable', [90, 0], [210, 90], 'Friends/star_off.png', '\u2606 star', 32),
        group('msgAndAddNode', ('addButton', 'ADD')),
        group('msgNode', visible=True),
        group('msgAndDeleteNode', ('deleteButton', 'REMOVE')),
    ])
    write_layout('FbFriendListPlayer', node('Node', 'rootNode', children=[base]))


def buddy_invite():
    content('BuddyInvite', [
        text('txtTitle', [768, 1100], 'FRIENDS', 60),
        search_bar([620, 1010], 900),
        button('btnInvite', [1300, 1010], [330, 96], 'Friends/btnPlate.png', 'INVITE', 44),
    ] + friend_list((700, 490), 930, 'No friends found'))


def buddy_play():
    # Four seat tiles (scale 0.64, 205 apart) from the seat placeholder.
    seats = panel('playersPanel', [560, 905], [900, 210], (20, 35, 60), 200, anchor=[0.5, 0.5], children=[
        node('Node', 'startPosition_PH', [143, 105]),
    ])
    content('BuddyPlayScreen', [
        text('txtTitle', [768, 1100], 'QUICK BUDDY PLAY', 60),
        seats,
        button('btnGameRoom', [1300, 960], [330, 96], 'Friends/btnPlate.png', 'SAVED ROOMS', 40),
        button('btnStrat', [1300, 850], [330, 96], 'Friends/btnPlate.png', 'START', 44),
        search_bar([500, 720], 760),
        button('btnFB', [1150, 720], [380, 96], 'Friends/btnPlate.png', 'FACEBOOK LOGIN', 38),
        node('Node', 'btnFBHolder', [1150, 160]),
    ] + friend_list((680, 380), 560, 'Log in to Facebook to play with your friends', depth=85))


# --- art ---------------------------------------------------------------------

def star_points(cx, cy, outer, inner):
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = -math.pi / 2 + k * math.pi / 5
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def fill_polygon(canvas, points, colour):
    """Even-odd fill, a row span at a time."""
    for y in range(canvas.h):
        yc = y + 0.5
        xs = []
        for i, (x1, y1) in enumerate(points):
            x2, y2 = points[(i + 1) % len(points)]
            if (y1 > yc) != (y2 > yc):
                xs.append(x1 + (yc - y1) * (x2 - x1) / (y2 - y1))
        xs.sort()
        for a, b in zip(xs[0::2], xs[1::2]):
            canvas.rect(round(a), y, round(b), y + 1, colour)


def star(filled):
    c = Canvas(84, 84)
    fill_polygon(c, star_points(42, 44, 40, 17), (150, 100, 20) if filled else (120, 110, 100))
    fill_polygon(c, star_points(42, 44, 33, 14), (250, 190, 30) if filled else (235, 230, 220))
    return c


def art():
    star(True).save(out('Friends', 'star_on.png'))
    star(False).save(out('Friends', 'star_off.png'))
    for name, colour in (('online', (60, 190, 80)), ('offline', (150, 150, 150)), ('busy', (240, 150, 40))):
        dot = Canvas(28, 28)
        dot.disc(14, 14, 13, colour)
        dot.save(out('Friends', name + '.png'))
    plate = Canvas(166, 48)
    plate.rounded(0, 0, 166, 48, 14, (30, 100, 60))
    plate.rounded(4, 4, 162, 44, 11, (60, 170, 90))
    plate.save(out('Friends', 'btnPlate.png'))


def main():
    friend_row()
    buddy_invite()
    buddy_play()
    art()


if __name__ == '__main__':
    main()
