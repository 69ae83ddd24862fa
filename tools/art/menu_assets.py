#!/usr/bin/env python3
"""Writes the main menu's layouts and its simple art into assets/:

  layouts/  MainMenuLayer, BotPlayPopup, MenuPopup, PeekNotification,
            RandomPlayerNotification, PlayerBasicProfile (.json)
  CSB/      MainBackground.png (drawn at a third of the layouts' size)
  Plist/    GameFx.plist + .png (the background's signs, shine, glow, light,
            board), Particles/DoorParticle.plist, CloudStar_01.plist
  Assets/   ButtonLight.plist + .png (48 frames), tips.png
  Menu/     the buttons, the logo, the unread dot, the check box

Run from anywhere: python3 tools/art/menu_assets.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png import Canvas  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets')
FONT = 'Fonts/arial.ttf'


def out(*parts):
    path = os.path.join(ROOT, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


# --- layouts -----------------------------------------------------------------

def node(kind, name, position=None, size=None, anchor=None, children=None, **fields):
    n = {'type': kind, 'name': name}
    if position is not None:
        n['position'] = position
    if anchor is not None:
        n['anchor'] = anchor
    if size is not None:
        n['size'] = size
    n.update(fields)
    if children:
        n['children'] = children
    return n


def text(name, position, value='', size=44, anchor=None, colour=(255, 255, 255), **fields):
    return node('Text', name, position, anchor=anchor, text=value, font=FONT, fontSize=size, textColor=list(colour),
                hAlign=fields.pop('hAlign', 'center'), **fields)


def button(name, position, size, image=None, title='', font_size=48, children=None, **fields):
    extra = {'image': image} if image else {}
    extra.update({'touchEnabled': True, 'pressZoom': True}, **fields)
    return node('Button', name, position, size, children=children, text=title, font=FONT, fontSize=font_size,
                **extra)


def panel(name, position, size, colour, opacity=255, anchor=None, children=None, **fields):
    return node('Layout', name, position, size, anchor=anchor, children=children, backgroundColorType='solid',
                backgroundColor=list(colour), backgroundOpacity=opacity, **fields)


def track(target, prop, keys):
    return {'target': target, 'property': prop,
            'keys': [dict({'frame': f, 'value': v}, **({'tween': t} if t else {})) for f, v, t in keys]}


def write_layout(name, root, timeline=None):
    doc = {'root': root}
    if timeline:
        doc['timeline'] = timeline
    with open(out('layouts', name + '.json'), 'w') as f:
        json.dump(doc, f, indent=1)
        f.write('\n')


# The corner panels stand at the edges of the 1536-wide design area inside
# the 2495-wide layout; the layout fitter moves them out on wider screens.
LEFT, RIGHT = 479.5, 2015.5


def main_menu_layer():
    icon = node('Node', 'playerIcon', [90, 90], children=[
        node('Sprite', 'PlayerFrame', [0, 0], image='PlayerIcon/PlayerFrame.png'),
        node('Sprite', 'profile_Base', [0, 0], image='PlayerIcon/inner_frame.png'),
        node('Node', 'Player_Profile_PH', [0, 0]),
        node('Sprite', 'Player_icon_Male', [0, 0], image='PlayerIcon/Player_icon_Male.png'),
        node('Sprite', 'Player_icon_Female', [0, 0], image='PlayerIcon/Player_icon_Female.png', visible=False),
    ])
    top_left = node('Node', 'topLeft', [LEFT, 1152], children=[
        button('touchPanel', [110, -110], [180, 180], children=[icon], pressZoom=False),
        text('txtPlayerName', [230, -110], anchor=[0, 0.5], size=44, hAlign='left'),
        button('btnBotPlay', [228, -700], [420, 240], 'Menu/btnBotPlay.png', 'BOT PLAY', 52),
        button('btnBuddyPlay', [768, -700], [420, 240], 'Menu/btnBuddyPlay.png', 'BUDDY PLAY', 52),
        button('btnRandomPlay', [1308, -700], [420, 240], 'Menu/btnRandomPlay.png', 'RANDOM PLAY', 52),
    ])
    top_right = node('Node', 'topRight', [RIGHT, 1152], children=[
        button('btnMenu', [-110, -110], [140, 140], 'Menu/btnMenu.png', 'MENU', 36),
        panel('coinAmountBg_Y', [-220, -110], [300, 96], (250, 200, 40), anchor=[1, 0.5]),
        panel('coinAmountBg_B', [-235, -110], [270, 76], (30, 60, 140), anchor=[1, 0.5], children=[
            text('txtCoins', [250, 38], '0', 44, anchor=[1, 0.5], hAlign='right'),
        ]),
        # The topper card first: the open drop-down is drawn over it.
        node('Node', 'rankNotification_PH', [-300, -430]),
        node('Node', 'menuPopup_PH', [-40, -190]),
    ])
    root = node('Node', 'rootNode', size=[2495, 1152], children=[
        panel('topPanel', [1247.5, 1152], [2495, 200], (15, 15, 35), 150, anchor=[0.5, 1]),
        top_left,
        node('Node', 'topCenter', [1247.5, 1152], children=[
            node('Sprite', 'GameLogo', [0, -120], image='Menu/GameLogo.png'),
        ]),
        top_right,
        node('Node', 'bottomLeft', [LEFT, 0]),
        node('Node', 'bottomCenter', [1247.5, 0]),
        node('Node', 'bottomRight', [RIGHT, 0], children=[
            button('btnNotification', [-120, 130], [140, 140], 'Menu/btnNotification.png', 'INBOX', 36, children=[
                node('Sprite', 'newNotification', [125, 125], image='Menu/newNotification.png'),
            ]),
        ]),
    ])
    timeline = {'duration': 12, 'clips': [{'name': 'MenuImmidiateAppear', 'start': 0, 'end': 12}],
                'tracks': [track('topPanel', 'position', [(0, [1247.5, 1352], 'easeOut'), (12, [1247.5, 1152], None)])]}
    write_layout('MainMenuLayer', root, timeline)


def appear_disappear(target, appear_end=15, disappear=(16, 30), visible=True):
    """"Appear" grows the target from small and "Disappear" shrinks it away;
    frame 0 is the closed look."""
    start, end = disappear
    tracks = [
        track(target, 'scale', [(0, 0.2, 'easeOut'), (appear_end, 1, None), (start, 1, 'easeIn'), (end, 0.2, None)]),
        track(target, 'opacity', [(0, 0, None), (appear_end // 2, 255, None), (start + 6, 255, None), (end, 0, None)]),
    ]
    if visible:
        tracks.append(track(target, 'visible', [(0, False, None), (1, True, None), (end - 1, True, None),
                                                (end, False, None)]))
    return {'duration': end, 'clips': [{'name': 'Appear', 'start': 0 if not visible else 1, 'end': appear_end},
                                       {'name': 'Disappear', 'start': start, 'end': end}],
            'tracks': tracks}


def bot_play_popup():
    root = node('Node', 'BotPlayPopup', size=[2495, 1152], children=[
        panel('blanket', None, [2495, 1152], (0, 0, 0), 150, touchEnabled=True, swallowTouches=True),
        # The box sits above the middle of the screen, so that a tap on the
        # blanket's middle closes the pop-up; the box takes the touches that
        # miss its buttons.
        node('Node', 'center', [1247.5, 830], children=[
            panel('popUpBase', [0, 0], [1320, 480], (245, 235, 215), anchor=[0.5, 0.5], touchEnabled=True,
                  swallowTouches=True),
            text('txtTitle', [0, 170], 'SELECT LEVEL', 60, colour=(60, 40, 30)),
            node('Node', 'buttons', [0, -40], children=[
                button('btnBasic', [-430, 0], [360, 200], 'Menu/btnLevel.png', 'BASIC', 48),
                button('btnIntermidiate', [0, 0], [360, 200], 'Menu/btnLevel.png', 'INTERMEDIATE', 40),
                button('btnAdvance', [430, 0], [360, 200], 'Menu/btnLevel.png', 'ADVANCED', 48),
            ]),
        ]),
    ])
    write_layout('BotPlayPopup', root, appear_disappear('center', visible=False))


def menu_popup():
    items = []
    for i, (name, title) in enumerate((('item_Buddy', 'BUDDIES'), ('item_Leaderboard', 'LEADERBOARD'),
                                       ('item_Achievements', 'ACHIEVEMENTS'), ('item_Settings', 'SETTINGS'))):
        items.append(panel(name, [210, 390 - 105 * i], [380, 90], (60, 70, 120), anchor=[0.5, 0.5],
                           touchEnabled=True, children=[
                               button('btnItem', [190, 45], [380, 90], None, title, 40, pressZoom=False)]))
    root = node('Node', 'MenuPopup', children=[
        panel('panelMenu', [0, 0], [420, 450], (25, 30, 60), 235, anchor=[1, 1], children=items, visible=False),
    ])
    timeline = {'duration': 27,
                'clips': [{'name': 'Appear', 'start': 1, 'end': 13}, {'name': 'Disappear', 'start': 15, 'end': 27}],
                'tracks': [
                    track('panelMenu', 'scale', [(0, [1, 0], None), (1, [1, 0.1], 'easeOut'), (13, [1, 1], None),
                                                 (15, [1, 1], 'easeIn'), (27, [1, 0], None)]),
                    track('panelMenu', 'visible', [(0, False, None), (1, True, None), (26, True, None),
                                                   (27, False, None)]),
                ]}
    write_layout('MenuPopup', root, timeline)


def peek_notification():
    # The message window rises from below in "Appear", sinks out of sight in
    # "Disappear"; in "updateMsg" the first line leaves upwards and the second
    # takes its place. The bar with the tip's place stays: the menu's tips
    # rise from behind it whether a message shows or not.
    root = node('Node', 'PeekNotification', children=[
        node('Node', 'rootNode', [0, 0], children=[
            panel('notificationBg', [0, 70], [1100, 100], (15, 15, 35), 210, anchor=[0.5, 0.5], children=[
                node('Node', 'tipPlaceHolder', [550, 100]),
            ]),
            panel('clippingPanel', [-530, 25], [1060, 90], (0, 0, 0), 0, clipping=True, children=[
                text('txtMsg_1', [530, 45], '', 40),
                text('txtMsg_2', [530, -45], '', 40),
            ]),
        ]),
    ])
    timeline = {'duration': 80,
                'clips': [{'name': 'Appear', 'start': 0, 'end': 20}, {'name': 'updateMsg', 'start': 30, 'end': 50},
                          {'name': 'Disappear', 'start': 60, 'end': 80}],
                'tracks': [
                    track('clippingPanel', 'position', [(0, [-530, -195], 'easeOut'), (20, [-530, 25], None),
                                                        (60, [-530, 25], 'easeIn'), (80, [-530, -195], None)]),
                    track('clippingPanel/txtMsg_1', 'position', [(30, [530, 45], 'easeInOut'), (50, [530, 135], None)]),
                    track('clippingPanel/txtMsg_2', 'position', [(30, [530, -45], 'easeInOut'), (50, [530, 45], None)]),
                ]}
    write_layout('PeekNotification', root, timeline)


def random_player_notification():
    root = node('Node', 'RandomPlayerNotification', children=[
        node('Node', 'rootNode', [0, 0], children=[
            node('Node', 'card', [0, 0], visible=False, children=[
                panel('cardBg', [0, 0], [400, 360], (25, 30, 60), 225, anchor=[0.5, 0.5]),
                text('txtTitle', [0, 140], 'TOP PLAYER', 36, colour=(250, 200, 40)),
                node('Node', 'playerIcon_PH', [0, 20], scale=0.8),
                text('txtRank', [0, -140], '', 40),
            ]),
        ]),
    ])
    write_layout('RandomPlayerNotification', root, appear_disappear('card'))


def player_basic_profile():
    def avatar(holder, x, image, title):
        return node('Node', holder, [x, 420], children=[
            button('btnSelectAvatar', [0, 0], [170, 170], image, title, 30, pressZoom=False)])

    content = node('Node', 'content', [700, 450], children=[
        node('Node', 'form', [-700, -450], children=[
            text('txtTitle', [700, 830], 'YOUR PROFILE', 60, colour=(60, 40, 30)),
            text('txtNameLabel', [700, 730], 'Player name', 40, colour=(60, 40, 30)),
            node('TextField', 'PlayerNameTextField', [700, 640], [800, 100], placeholder='Enter your name',
                 font=FONT, fontSize=50, maxLength=25, textColor=[30, 30, 30], placeholderColor=[150, 150, 150],
                 touchEnabled=True),
            text('txtPicture', [700, 545], 'Choose your picture', 40, colour=(60, 40, 30)),
            avatar('avatarMale', 420, 'PlayerIcon/Player_icon_Male.png', 'MALE'),
            avatar('avatarFeMale', 700, 'PlayerIcon/Player_icon_Female.png', 'FEMALE'),
            avatar('avatarFacebook', 980, 'Menu/avatarSocial.png', 'SOCIAL'),
            node('CheckBox', 'EULA_CheckBox', [380, 240], [70, 70], image='Menu/checkbox.png',
                 pressedImage='Menu/checkbox_on.png', touchEnabled=True),
            text('eula', [580, 240], 'Terms of use', 40, colour=(30, 60, 160)),
            text('privacyPolicy', [900, 240], 'Privacy policy', 40, colour=(30, 60, 160)),
            button('btnSave', [700, 100], [340, 110], 'Menu/btnSave.png', 'SAVE', 48),
        ]),
    ])
    root = node('Node', 'PlayerBasicProfile', size=[2495, 1152], children=[
        panel('blanket', None, [2495, 1152], (0, 0, 0), 170, touchEnabled=True, swallowTouches=True),
        panel('centerPanel', [1247.5, 576], [1400, 900], (245, 235, 215), anchor=[0.5, 0.5], children=[content]),
    ])
    write_layout('PlayerBasicProfile', root, appear_disappear('centerPanel/content', visible=False))


# --- art ---------------------------------------------------------------------

# The background and everything on it are drawn at a third of the layouts'
# size (the menu scales the background up by 3): fewer pixels to decode.
SIGNS = [  # centre (fractions of the background, from the bottom), size in pixels, colour
    ((0.1082, 0.6578), (100, 40), (230, 60, 90)),
    ((0.7222, 0.56), (114, 43), (60, 200, 220)),
    ((0.5725, 0.4275), (126, 47), (250, 180, 40)),
    ((0.736, 0.8264), (87, 37), (120, 230, 90)),
    ((0.8958, 0.5431), (100, 40), (200, 90, 230)),
]


def background():
    w, h = 832, 527
    c = Canvas(w, h)
    c.vgradient(0, int(h * 0.62), (12, 14, 40), (70, 40, 90))
    c.vgradient(int(h * 0.62), h, (40, 36, 50), (25, 24, 30))
    # Houses along the street, each with a few lit windows.
    x = 0
    heights = [0.52, 0.64, 0.47, 0.58, 0.7, 0.5, 0.6, 0.55, 0.66, 0.48]
    for i, top in enumerate(heights):
        bw = w // len(heights)
        y0 = int(h * (1 - top))
        c.rect(x, y0, x + bw - 4, int(h * 0.8), (45 + 8 * (i % 3), 40 + 6 * (i % 2), 60 + 10 * (i % 4)))
        for wy in range(y0 + 14, int(h * 0.72), 31):
            for wx in range(x + 9, x + bw - 20, 27):
                lit = (wx * 7 + wy * 3 + i) % 5 < 2
                c.rect(wx, wy, wx + 12, wy + 16, (240, 210, 120) if lit else (30, 30, 45))
        x += bw
    c.rect(0, int(h * 0.8), w, h, (55, 55, 62))
    c.rect(0, int(h * 0.84), w, int(h * 0.845), (200, 200, 200))
    for (fx, fy), (sw, sh), col in SIGNS:
        cx, cy = fx * w, (1 - fy) * h
        c.rounded(cx - sw / 2 - 4, cy - sh / 2 - 4, cx + sw / 2 + 4, cy + sh / 2 + 4, 7, (20, 20, 25))
        c.rounded(cx - sw / 2, cy - sh / 2, cx + sw / 2, cy + sh / 2, 5, tuple(v // 2 for v in col))
    for fx, fy in ((0.8662, 0.22), (0.9021, 0.2187)):  # the doors the emitters sit on
        cx, cy = fx * w, (1 - fy) * h
        c.rect(cx - 12, cy - 27, cx + 12, cy + 27, (90, 55, 35))
    px, py = 0.6292 * w, (1 - 0.5126) * h  # the street light's pole
    c.rect(px - 3, py, px + 3, h * 0.82, (70, 70, 80))
    c.save(out('CSB', 'MainBackground.png'))


def game_fx():
    frames = []
    for i, (_, (sw, sh), col) in enumerate(SIGNS):
        f = Canvas(sw, sh)
        f.rounded(0, 0, sw, sh, 5, col + (200,))
        f.rect(7, sh // 2 - 2, sw - 7, sh // 2 + 2, (255, 255, 255, 120))
        frames.append(('SignMask_%d.png' % (i + 1), f))
    shine = Canvas(24, 54)
    for y in range(54):
        for x in range(24):
            d = abs((x - 12) + (y - 27) * 0.35) / 9.0
            if d < 1:
                shine.pixel(x, y, (255, 255, 255, int(200 * (1 - d))))
    frames.append(('Shine.png', shine))
    glow = Canvas(107, 107)
    glow.glow(53, 53, 53, 53, (255, 240, 200))
    frames.append(('L_glow.png', glow))
    light = Canvas(80, 80)
    light.glow(40, 40, 40, 40, (255, 220, 120))
    frames.append(('Street_light.png', light))
    board = Canvas(200, 107)
    board.rounded(0, 0, 200, 107, 9, (110, 70, 40))
    board.rounded(8, 8, 192, 99, 7, (40, 90, 60))
    for k in range(3):
        board.rect(27, 27 + 20 * k, 173 - 27 * k, 35 + 20 * k, (230, 230, 210))
    frames.append(('Rudezud-board.png', board))
    pack('GameFx', frames, 320, out('Plist', 'GameFx.png'), out('Plist', 'GameFx.plist'))


def pack(name, frames, width, png_path, plist_path, aliases=()):
    """Shelf packing, then a packer-format 2 frame plist; each alias (name,
    frame) names a packed frame's picture again."""
    placed = []
    x = y = shelf = 0
    for frame, f in frames:
        if x + f.w > width:
            x, y, shelf = 0, y + shelf, 0
        placed.append((frame, f, x, y))
        x += f.w
        shelf = max(shelf, f.h)
    height = y + shelf
    sheet = Canvas(width, height)
    for _, f, fx, fy in placed:
        sheet.blit(f, fx, fy)
    sheet.save(png_path)
    where = {frame: (f, fx, fy) for frame, f, fx, fy in placed}
    entries = []
    for frame, f, fx, fy in placed + [(alias, *where[of]) for alias, of in aliases]:
        entries.append(
            '\t\t<key>%s</key>\n\t\t<dict>\n'
            '\t\t\t<key>frame</key><string>{{%d,%d},{%d,%d}}</string>\n'
            '\t\t\t<key>offset</key><string>{0,0}</string>\n'
            '\t\t\t<key>rotated</key><false/>\n'
            '\t\t\t<key>sourceSize</key><string>{%d,%d}</string>\n'
            '\t\t</dict>\n' % (frame, fx, fy, f.w, f.h, f.w, f.h))
    with open(plist_path, 'w') as out_file:
        out_file.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                       '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
                       '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
                       '<plist version="1.0">\n<dict>\n\t<key>frames</key>\n\t<dict>\n')
        out_file.write(''.join(entries))
        out_file.write('\t</dict>\n\t<key>metadata</key>\n\t<dict>\n'
                       '\t\t<key>format</key><integer>2</integer>\n'
                       '\t\t<key>textureFileName</key><string>%s</string>\n'
                       '\t\t<key>size</key><string>{%d,%d}</string>\n'
                       '\t</dict>\n</dict>\n</plist>\n' % (os.path.basename(png_path), width, height))


def button_light():
    # 48 frames over 8 pictures: the light swells over 24 frames and fades
    # over the next 24, each picture held for three frames.
    pictures = []
    for k in range(8):
        f = Canvas(128, 80)
        f.glow(64, 40, 64, 40, (255, 255, 255), 0.35 + 0.6 * k / 7)
        pictures.append(('button_light_%09d.png' % (3 * k), f))
    aliases = []
    for i in range(48):
        k = i // 3 if i < 24 else (47 - i) // 3
        if i != 3 * k or i >= 24:
            aliases.append(('button_light_%09d.png' % i, 'button_light_%09d.png' % (3 * k)))
    pack('ButtonLight', pictures, 128 * 4, out('Assets', 'ButtonLight.png'), out('Assets', 'ButtonLight.plist'),
         aliases)


def particles():
    for name, colour in (('door_particle.png', (255, 200, 120)), ('star_particle.png', (255, 255, 230))):
        c = Canvas(16, 16)
        c.glow(8, 8, 8, 8, colour)
        c.save(out('Plist', 'Particles', name))
    specs = {
        'DoorParticle': dict(maxParticles=16, particleLifespan=1.6, particleLifespanVariance=0.4, angle=90,
                             angleVariance=25, speed=30, speedVariance=10, gravityy=-10, startParticleSize=10,
                             finishParticleSize=2, sourcePositionVariancex=14, sourcePositionVariancey=30,
                             texture='door_particle.png', colour=(1.0, 0.8, 0.5)),
        'CloudStar_01': dict(maxParticles=24, particleLifespan=2.5, particleLifespanVariance=0.8, angle=0,
                             angleVariance=360, speed=6, speedVariance=4, gravityy=0, startParticleSize=8,
                             finishParticleSize=0, sourcePositionVariancex=120, sourcePositionVariancey=40,
                             texture='star_particle.png', colour=(1.0, 1.0, 0.9)),
    }
    for name, s in specs.items():
        r, g, b = s.pop('colour')
        texture = s.pop('texture')
        keys = dict(s, emitterType=0, duration=-1, startColorRed=r, startColorGreen=g, startColorBlue=b,
                    startColorAlpha=1.0, finishColorRed=r, finishColorGreen=g, finishColorBlue=b,
                    finishColorAlpha=0.0, blendFuncSource=770, blendFuncDestination=1)
        body = ''.join('\t<key>%s</key><real>%s</real>\n' % (k, v) for k, v in sorted(keys.items()))
        with open(out('Plist', 'Particles', name + '.plist'), 'w') as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n' + body +
                    '\t<key>textureFileName</key><string>%s</string>\n</dict>\n</plist>\n' % texture)


def menu_art():
    def plate(name, w, h, colour, radius=24):
        c = Canvas(w, h)
        c.rounded(0, 0, w, h, radius, tuple(max(0, v - 60) for v in colour))
        c.rounded(6, 6, w - 6, h - 6, radius - 4, colour)
        c.rounded(14, 12, w - 14, h // 2, radius - 8, tuple(min(255, v + 40) for v in colour) + (110,))
        c.save(out('Menu', name))

    # Drawn at half size; the buttons stretch them.
    plate('btnBotPlay.png', 210, 120, (200, 60, 110), 14)
    plate('btnBuddyPlay.png', 210, 120, (140, 90, 210), 14)
    plate('btnRandomPlay.png', 210, 120, (240, 170, 40), 14)
    plate('btnLevel.png', 180, 100, (70, 130, 200), 14)
    plate('btnSave.png', 170, 55, (60, 170, 90), 12)
    plate('btnMenu.png', 140, 140, (60, 70, 120), 30)
    plate('btnNotification.png', 140, 140, (60, 120, 120), 30)
    dot = Canvas(40, 40)
    dot.disc(20, 20, 19, (230, 40, 40))
    dot.save(out('Menu', 'newNotification.png'))
    social = Canvas(146, 146)
    social.disc(73, 73, 72, (50, 90, 170))
    social.rect(62, 36, 86, 120, (255, 255, 255))
    social.rect(50, 64, 98, 82, (255, 255, 255))
    social.save(out('Menu', 'avatarSocial.png'))
    for name, on in (('checkbox.png', False), ('checkbox_on.png', True)):
        c = Canvas(70, 70)
        c.rounded(0, 0, 70, 70, 10, (60, 60, 60))
        c.rounded(6, 6, 64, 64, 8, (250, 250, 250))
        if on:
            c.rounded(16, 16, 54, 54, 6, (40, 150, 70))
        c.save(out('Menu', name))
    logo = Canvas(360, 150)
    logo.rounded(0, 0, 360, 150, 36, (90, 50, 20))
    logo.rounded(10, 10, 350, 140, 28, (240, 190, 60))
    for k, x in enumerate(range(30, 320, 60)):  # a row of card shapes
        logo.rounded(x, 35, x + 48, 115, 8, (255, 255, 255) if k % 2 else (250, 235, 235))
    logo.save(out('Menu', 'GameLogo.png'))
    tips = Canvas(64, 48)
    tips.rounded(0, 0, 64, 48, 14, (250, 245, 225, 235))
    tips.rounded(3, 3, 61, 45, 11, (30, 35, 70, 235))
    tips.save(out('Assets', 'tips.png'))


def main():
    main_menu_layer()
    bot_play_popup()
    menu_popup()
    peek_notification()
    random_player_notification()
    player_basic_profile()
    background()
    game_fx()
    button_light()
    particles()
    menu_art()


if __name__ == '__main__':
    main()
