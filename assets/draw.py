#!/usr/bin/python3
"""Draws every image of the app as an SVG source and writes the manifest.

Each image is drawn in logical units (the plain PNG has that many pixels);
the build rasterises the SVG at 1x, 2x and 4x with rsvg-convert. The
manifest (assets/manifest.json) is the one list of image names and logical
sizes: the build rules and the resource test both read it.

Text is laid out with the metrics of the bundled fonts, so captions are
fitted and centred here and rendered by rsvg-convert with the same fonts.
Run after changing a drawing (the outputs are committed):

    assets/draw.py

Runs with Debian's python3, which has fontTools (package fonttools).
"""

import json
import math
import os
import shutil
import sys

try:
    from fontTools.ttLib import TTFont
except ImportError:
    sys.exit("draw.py: fontTools is missing (Debian package fonttools; run with /usr/bin/python3)")

HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.join(HERE, "src")
FAMILY = "Noto Sans CJK TC"
LANGS = ("en", "zh-Hant", "zh-Hans")

# The app's accent (selected tab icons) and the grey of an unselected tab.
ACCENT = "#007aff"
TAB_GREY = "#8e8e93"

# Game colours: (light, base, dark).
GREEN = ("#8ee07a", "#2fa84f", "#17652c")
RED = ("#ff8a80", "#e53935", "#8e1414")
ORANGE = ("#ffc27a", "#fb8c00", "#a84f00")
YELLOW = ("#fff3a6", "#fcd116", "#b98a00")
PURPLE = ("#d6a8f0", "#8e44ad", "#4e1f66")
BLUE = ("#9ccaff", "#1e6fd9", "#0b3a7a")
TEAL = ("#8fe6dc", "#11998e", "#075e57")
CRIMSON = ("#ff9e9e", "#c62828", "#6d0f0f")
GOLD = ("#fff0b3", "#e6b422", "#8a6500")
GREY = ("#e0e0e0", "#8d96a0", "#4f5861")
# The red and purple balls carry white numbers, so their centres are a shade deeper than the
# game colours (at least 4.5:1 against white).
RED_BALL = ("#f06a63", "#c62828", "#7f1010")
STAR_BALL = ("#9a62c0", "#5e2a7e", "#35124a")


# ---------------------------------------------------------------- text metrics

class Metrics:
    def __init__(self, path):
        font = TTFont(path, lazy=True)
        self.cmap = font.getBestCmap()
        self.hmtx = font["hmtx"]
        self.upem = font["head"].unitsPerEm

    def width(self, text, size):
        units = 0
        for ch in text:
            glyph = self.cmap.get(ord(ch))
            if glyph is None:
                sys.exit(f"draw.py: the bundled font has no glyph for {ch!r} (in {text!r})")
            units += self.hmtx[glyph][0]
        return units * size / self.upem


FONTS = {
    "normal": Metrics(os.path.join(HERE, "fonts", "lumora-regular.otf")),
    "bold": Metrics(os.path.join(HERE, "fonts", "lumora-bold.otf")),
}


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def text(s, cx, cy, size, fill, max_width=None, weight="bold", anchor="middle", extra=""):
    """One line of text whose visual centre is at (cx, cy); shrunk to max_width."""
    if max_width is not None:
        w = FONTS[weight].width(s, size)
        if w > max_width:
            size = size * max_width / w
    # The ideographic em box and the cap height of digits both centre near
    # 0.37 em above the baseline in this font.
    baseline = cy + 0.37 * size
    return (f'<text x="{cx:.2f}" y="{baseline:.2f}" font-family="{FAMILY}" '
            f'font-weight="{weight}" font-size="{size:.2f}" fill="{fill}" '
            f'text-anchor="{anchor}"{extra}>{esc(s)}</text>')


def text_width(s, size, weight="bold"):
    return FONTS[weight].width(s, size)


# ---------------------------------------------------------------- image registry

IMAGES = []


def add(name, w, h, body, defs=""):
    IMAGES.append((name, w, h, defs, body))


def svg(w, h, defs, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n<defs>{defs}</defs>\n{body}\n</svg>\n')


def darker(hex_colour, f):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r * f), int(g * f), int(b * f))


# ---------------------------------------------------------------- balls

def ball_defs(colours, id_="b"):
    light, base, dark = colours
    return (f'<radialGradient id="{id_}" cx="0.5" cy="0.5" r="0.5" fx="0.36" fy="0.3">'
            f'<stop offset="0" stop-color="{light}"/>'
            f'<stop offset="0.5" stop-color="{base}"/>'
            f'<stop offset="1" stop-color="{dark}"/></radialGradient>'
            '<radialGradient id="gloss" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0.85"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')


def ball_body(size, colours, id_="b"):
    r = size / 2
    rr = r - 0.6
    return (f'<circle cx="{r}" cy="{r}" r="{rr:.2f}" fill="url(#{id_})" '
            f'stroke="{colours[2]}" stroke-opacity="0.45" stroke-width="0.8"/>'
            f'<ellipse cx="{r * 0.7:.2f}" cy="{r * 0.48:.2f}" rx="{r * 0.42:.2f}" '
            f'ry="{r * 0.24:.2f}" fill="url(#gloss)" '
            f'transform="rotate(-28 {r * 0.7:.2f} {r * 0.48:.2f})"/>')


def plain_ball(name, size, colours):
    add(name, size, size, ball_body(size, colours), ball_defs(colours))


def star_ball(name, size):
    # A violet ball with a faint star behind the digit that the app writes on it.
    r = size / 2
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rad = r * (0.8 if k % 2 == 0 else 0.36)
        pts.append(f"{r + rad * math.cos(a):.2f},{r + 0.06 * r + rad * math.sin(a):.2f}")
    star = (f'<polygon points="{" ".join(pts)}" fill="#ffffff" fill-opacity="0.16" '
            f'stroke="#ffffff" stroke-opacity="0.35" stroke-width="0.7" stroke-linejoin="round"/>')
    add(name, size, size, ball_body(size, STAR_BALL) + star, ball_defs(STAR_BALL))


def ring_ball(name, size, colours):
    # A light disc in a coloured ring: small, and read with dark numbers.
    light, base, dark = colours
    r = size / 2
    defs = (f'<linearGradient id="ring" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{light}"/><stop offset="0.5" stop-color="{base}"/>'
            f'<stop offset="1" stop-color="{dark}"/></linearGradient>'
            '<radialGradient id="face" cx="0.5" cy="0.5" r="0.5" fx="0.4" fy="0.32">'
            '<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#e3f4f2"/>'
            '</radialGradient>')
    body = (f'<circle cx="{r}" cy="{r}" r="{r - 0.5:.2f}" fill="url(#ring)"/>'
            f'<circle cx="{r}" cy="{r}" r="{r * 0.74:.2f}" fill="url(#face)" '
            f'stroke="{dark}" stroke-opacity="0.35" stroke-width="0.5"/>')
    add(name, size, size, body, defs)


def number_ball(n, size):
    colours = BLUE
    body = ball_body(size, colours)
    label = str(n)
    fs = size * 0.5
    body += text(label, size / 2, size / 2 + 0.5, fs, "#000000", size * 0.72,
                 extra=' fill-opacity="0.35" transform="translate(0.5 0.7)"')
    body += text(label, size / 2, size / 2 + 0.5, fs, "#ffffff", size * 0.72)
    add(f"images/num1to49/{n}.png", size, size, body, ball_defs(colours))


def parity_marker(name, size, caption, colours):
    body = ball_body(size, colours)
    body += text(caption, size / 2, size / 2 + 0.3, size * 0.56, "#ffffff", size * 0.8)
    add(name, size, size, body, ball_defs(colours))


# ---------------------------------------------------------------- strips

def strip(name, w, h, top, bottom, line, highlight=True):
    defs = (f'<linearGradient id="s" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            '</linearGradient>')
    body = f'<rect width="{w}" height="{h}" fill="url(#s)"/>'
    if highlight:
        body += f'<rect width="{w}" height="1" fill="#ffffff" fill-opacity="0.7"/>'
    body += f'<rect y="{h - 1}" width="{w}" height="1" fill="{line}"/>'
    add(name, w, h, body, defs)


# ---------------------------------------------------------------- buttons

def button_defs(light, base, dark, pressed):
    if pressed:
        top, bottom = darker(base, 0.62), darker(base, 0.78)
    else:
        top, bottom = light, base
    return (f'<linearGradient id="face" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            '</linearGradient>'
            '<linearGradient id="shine" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0.45"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>')


def button_face(w, h, colours, pressed, radius=None):
    light, base, dark = colours
    rx = h * 0.22 if radius is None else radius
    body = (f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="{rx:.2f}" '
            f'fill="url(#face)" stroke="{dark}" stroke-width="1"/>')
    if pressed:
        # An inner shadow along the top edge: the face looks pushed in.
        body += (f'<rect x="1.5" y="1.5" width="{w - 3}" height="{h * 0.3:.2f}" rx="{rx - 1:.2f}" '
                 f'fill="#000000" fill-opacity="0.18"/>')
    else:
        body += (f'<rect x="1.5" y="1.5" width="{w - 3}" height="{h * 0.45:.2f}" rx="{rx - 1:.2f}" '
                 f'fill="url(#shine)"/>')
    return body


def caption(label, cx, cy, size, max_width, pressed, colour="#ffffff"):
    dy = 1 if pressed else 0
    # A dark caption gets a light emboss, a light one a dark drop shadow.
    dark = colour != "#ffffff"
    shadow = text(label, cx, cy + dy + 0.8, size, "#ffffff" if dark else "#000000", max_width,
                  extra=f' fill-opacity="{0.5 if dark else 0.3}"')
    return shadow + text(label, cx, cy + dy, size, colour, max_width)


def caption_button(name, w, h, label, colours, pressed=False, icon=None, size=None,
                   colour="#ffffff"):
    size = size or h * 0.5
    body = button_face(w, h, colours, pressed)
    dy = 1 if pressed else 0
    if icon is None:
        body += caption(label, w / 2, h / 2, size, w - 12, pressed, colour)
    else:
        gap = size * 0.35
        icon_w = size * 0.9
        label_w = min(text_width(label, size), w - 16 - icon_w - gap)
        x0 = (w - icon_w - gap - label_w) / 2
        body += icon(x0 + icon_w / 2, h / 2 + dy, icon_w, pressed)
        body += caption(label, x0 + icon_w + gap + label_w / 2, h / 2, size, label_w, pressed,
                        colour)
    add(name, w, h, body, button_defs(*colours, pressed))


def star_points(cx, cy, outer, inner, points=5):
    pts = []
    for k in range(points * 2):
        a = -math.pi / 2 + k * math.pi / points
        rad = outer if k % 2 == 0 else inner
        pts.append(f"{cx + rad * math.cos(a):.2f},{cy + rad * math.sin(a):.2f}")
    return " ".join(pts)


def icon_star(cx, cy, w, pressed):
    fill = "#ffe066" if not pressed else "#e6c24d"
    return (f'<polygon points="{star_points(cx, cy + w * 0.04, w * 0.55, w * 0.23)}" fill="{fill}" '
            f'stroke="#8a5a00" stroke-width="0.8" stroke-linejoin="round"/>')


def icon_cross(cx, cy, w, pressed):
    d = w * 0.32
    return (f'<path d="M{cx - d:.2f},{cy - d:.2f} L{cx + d:.2f},{cy + d:.2f} '
            f'M{cx + d:.2f},{cy - d:.2f} L{cx - d:.2f},{cy + d:.2f}" stroke="#ffffff" '
            f'stroke-width="{w * 0.16:.2f}" stroke-linecap="round"/>')


def icon_chevron(cx, cy, w, pressed):
    d = w * 0.3
    return (f'<path d="M{cx + d * 0.6:.2f},{cy - d * 1.2:.2f} L{cx - d * 0.6:.2f},{cy:.2f} '
            f'L{cx + d * 0.6:.2f},{cy + d * 1.2:.2f}" fill="none" stroke="#ffffff" '
            f'stroke-width="{w * 0.17:.2f}" stroke-linecap="round" stroke-linejoin="round"/>')


def icon_tick(cx, cy, w, pressed):
    d = w * 0.36
    return (f'<path d="M{cx - d:.2f},{cy:.2f} L{cx - d * 0.25:.2f},{cy + d * 0.75:.2f} '
            f'L{cx + d:.2f},{cy - d * 0.8:.2f}" fill="none" stroke="#ffffff" '
            f'stroke-width="{w * 0.17:.2f}" stroke-linecap="round" stroke-linejoin="round"/>')


def icon_reset(cx, cy, w, pressed):
    r = w * 0.36
    a0, a1 = math.radians(-60), math.radians(230)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    head = w * 0.22
    return (f'<path d="M{x1:.2f},{y1:.2f} A{r:.2f},{r:.2f} 0 1 0 {x0:.2f},{y0:.2f}" fill="none" '
            f'stroke="#ffffff" stroke-width="{w * 0.15:.2f}" stroke-linecap="round"/>'
            f'<polygon points="{x0 + head * 0.9:.2f},{y0 - head * 0.2:.2f} '
            f'{x0 - head * 0.5:.2f},{y0 - head * 0.9:.2f} {x0 - head * 0.3:.2f},{y0 + head * 0.6:.2f}" '
            'fill="#ffffff"/>')


def icon_disk(cx, cy, w, pressed):
    s = w * 0.72
    x, y = cx - s / 2, cy - s / 2
    return (f'<rect x="{x:.2f}" y="{y:.2f}" width="{s:.2f}" height="{s:.2f}" rx="{s * 0.12:.2f}" '
            f'fill="none" stroke="#ffffff" stroke-width="{w * 0.12:.2f}"/>'
            f'<rect x="{x + s * 0.25:.2f}" y="{y:.2f}" width="{s * 0.5:.2f}" height="{s * 0.32:.2f}" '
            'fill="#ffffff"/>'
            f'<rect x="{x + s * 0.2:.2f}" y="{y + s * 0.55:.2f}" width="{s * 0.6:.2f}" '
            f'height="{s * 0.3:.2f}" fill="#ffffff" fill-opacity="0.85"/>')


def icon_coins(cx, cy, w, pressed):
    r = w * 0.3
    out = ""
    for dx, dy in ((-0.18, 0.16), (0.18, -0.12)):
        x, y = cx + dx * w, cy + dy * w
        out += (f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{r:.2f}" fill="#ffe066" stroke="#8a5a00" '
                'stroke-width="0.8"/>'
                f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{r * 0.55:.2f}" fill="none" stroke="#b98a00" '
                'stroke-width="0.7"/>')
    return out


def round_icon_button(name, size, colours, glyph):
    light, base, dark = colours
    r = size / 2
    defs = ball_defs(colours)
    body = ball_body(size, colours)
    body += glyph(r, r, size)
    add(name, size, size, body, defs)


def glyph_minus(cx, cy, size):
    d = size * 0.24
    return (f'<path d="M{cx - d:.2f},{cy:.2f} H{cx + d:.2f}" stroke="#ffffff" '
            f'stroke-width="{size * 0.13:.2f}" stroke-linecap="round"/>')


def glyph_magnifier(cx, cy, size):
    r = size * 0.19
    x, y = cx - size * 0.05, cy - size * 0.05
    dx = r * 0.71
    return (f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{r:.2f}" fill="none" stroke="#ffffff" '
            f'stroke-width="{size * 0.09:.2f}"/>'
            f'<path d="M{x + dx:.2f},{y + dx:.2f} L{x + size * 0.26:.2f},{y + size * 0.26:.2f}" '
            f'stroke="#ffffff" stroke-width="{size * 0.11:.2f}" stroke-linecap="round"/>')


# ---------------------------------------------------------------- logos

def logo(name, w, h, label, colours, emblem=None):
    light, base, dark = colours
    defs = (f'<linearGradient id="face" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{light}"/><stop offset="0.55" stop-color="{base}"/>'
            f'<stop offset="1" stop-color="{dark}"/></linearGradient>'
            '<linearGradient id="shine" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0.5"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>')
    rx = h * 0.2
    body = (f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="{rx:.2f}" fill="url(#face)" '
            f'stroke="{dark}" stroke-width="1"/>'
            f'<rect x="2" y="2" width="{w - 4}" height="{h * 0.42:.2f}" rx="{rx - 1.5:.2f}" '
            'fill="url(#shine)"/>'
            f'<rect x="2.5" y="2.5" width="{w - 5}" height="{h - 5}" rx="{rx - 2:.2f}" fill="none" '
            'stroke="#ffffff" stroke-opacity="0.55" stroke-width="0.8"/>')
    size = h * 0.5
    left, right = 6, w - 6
    if emblem is not None:
        e = h * 0.5
        body += emblem(left + e / 2 + 1, h / 2, e, colours)
        left += e + 3
    cx = (left + right) / 2
    body += text(label, cx + 0.4, h / 2 + 1.0, size, "#000000", right - left,
                 extra=' fill-opacity="0.35"')
    body += text(label, cx, h / 2, size, "#ffffff", right - left)
    add(name, w, h, body, defs)


def side_logo(name, w, h, label, colours):
    # The 樂合彩 games share their parent's draw: the parent's colour, outlined.
    light, base, dark = colours
    rx = h * 0.2
    defs = ('<linearGradient id="face" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#ffffff"/>'
            f'<stop offset="1" stop-color="{light}" stop-opacity="0.55"/></linearGradient>')
    body = (f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="{rx:.2f}" fill="url(#face)" '
            f'stroke="{base}" stroke-width="2"/>')
    body += text(label, w / 2, h / 2, h * 0.48, dark, w - 14)
    add(name, w, h, body, defs)


def emblem_ball(cx, cy, e, colours):
    r = e / 2
    return (f'<circle cx="{cx:.2f}" cy="{cy:.2f}" r="{r:.2f}" fill="#ffffff" fill-opacity="0.92"/>'
            f'<circle cx="{cx:.2f}" cy="{cy:.2f}" r="{r * 0.62:.2f}" fill="{colours[1]}"/>'
            f'<circle cx="{cx - r * 0.22:.2f}" cy="{cy - r * 0.25:.2f}" r="{r * 0.2:.2f}" '
            'fill="#ffffff" fill-opacity="0.7"/>')


def emblem_star(cx, cy, e, colours):
    return (f'<polygon points="{star_points(cx, cy + e * 0.05, e * 0.55, e * 0.23)}" fill="#ffe066" '
            f'stroke="{colours[2]}" stroke-width="0.8" stroke-linejoin="round"/>')


def emblem_two(cx, cy, e, colours):
    r = e * 0.32
    return (f'<circle cx="{cx - r * 0.55:.2f}" cy="{cy:.2f}" r="{r:.2f}" fill="#ffffff" fill-opacity="0.9"/>'
            f'<circle cx="{cx + r * 0.55:.2f}" cy="{cy:.2f}" r="{r:.2f}" fill="#ffe066" fill-opacity="0.9" '
            f'stroke="{colours[2]}" stroke-width="0.6"/>')


# ---------------------------------------------------------------- tab icons

def tab_icon(name, paths, selected):
    colour = ACCENT if selected else TAB_GREY
    fill = f' fill="{ACCENT}" fill-opacity="0.16"' if selected else ' fill="none"'
    body = ""
    for d, filled in paths:
        f = fill if filled else ' fill="none"'
        body += (f'<path d="{d}"{f} stroke="{colour}" stroke-width="2" '
                 'stroke-linecap="round" stroke-linejoin="round"/>')
    add(name, 32, 32, body)


TAB_HOME = [("M4,15.5 L16,5 L28,15.5", False),
            ("M7.5,13 V27 H24.5 V13", True),
            ("M13.5,27 V19.5 H18.5 V27", False)]
TAB_LIST = [("M4.5,6 h23 a1.5,1.5 0 0 1 1.5,1.5 v17 a1.5,1.5 0 0 1 -1.5,1.5 h-23 "
             "a1.5,1.5 0 0 1 -1.5,-1.5 v-17 a1.5,1.5 0 0 1 1.5,-1.5 z", True),
            ("M8,11.5 a1.5,1.5 0 1 0 0.01,0 M13,12 H25", False),
            ("M8,16.5 a1.5,1.5 0 1 0 0.01,0 M13,17 H25", False),
            ("M8,21.5 a1.5,1.5 0 1 0 0.01,0 M13,22 H21", False)]
TAB_CLIPBOARD = [("M11.5,7 H8 a1.5,1.5 0 0 0 -1.5,1.5 V26.5 a1.5,1.5 0 0 0 1.5,1.5 H24 "
                  "a1.5,1.5 0 0 0 1.5,-1.5 V8.5 a1.5,1.5 0 0 0 -1.5,-1.5 H20.5", True),
                 ("M12.5,4.5 H19.5 a1,1 0 0 1 1,1 V9 H11.5 V5.5 a1,1 0 0 1 1,-1 Z", False),
                 ("M11,18 L14.5,21.5 L21,14.5", False)]
TAB_CHART = [("M4,27 H28", False),
             ("M7,27 V17 H11.5 V27", True),
             ("M14,27 V9 H18.5 V27", True),
             ("M21,27 V13 H25.5 V27", True)]
TAB_HEART = [("M16,27 C9,21.5 4,17.5 4,12 C4,8.5 6.7,6 10,6 C12.6,6 14.6,7.6 16,9.8 "
              "C17.4,7.6 19.4,6 22,6 C25.3,6 28,8.5 28,12 C28,17.5 23,21.5 16,27 Z", True)]
TAB_FLAME = [("M16,28 C10.5,28 7,24.5 7,19.5 C7,14 11.5,11.5 12.5,5 C16.5,7.5 18.5,11 18.5,14.5 "
              "C20,13.5 21,12 21.3,10 C24,12.5 25,16 25,19.5 C25,24.5 21.5,28 16,28 Z", True),
             ("M16,28 C13.8,28 12.5,26.5 12.5,24.5 C12.5,22 14.5,21 15.5,18.5 "
              "C17.8,20 19.5,22 19.5,24.5 C19.5,26.5 18.2,28 16,28 Z", False)]


# ---------------------------------------------------------------- title images

def snowflake(cx, cy, r, colour):
    d = ""
    for k in range(3):
        a = k * math.pi / 3
        dx, dy = r * math.cos(a), r * math.sin(a)
        d += f"M{cx - dx:.2f},{cy - dy:.2f} L{cx + dx:.2f},{cy + dy:.2f} "
        for sgn in (1, -1):
            bx, by = cx + sgn * dx * 0.6, cy + sgn * dy * 0.6
            for t in (a + 2.5, a - 2.5):
                tt = t if sgn > 0 else t + math.pi
                d += (f"M{bx:.2f},{by:.2f} L{bx + r * 0.3 * math.cos(tt):.2f},"
                      f"{by + r * 0.3 * math.sin(tt):.2f} ")
    return (f'<path d="{d}" stroke="{colour}" stroke-width="{r * 0.2:.2f}" '
            'stroke-linecap="round" fill="none"/>')


def flame(cx, cy, r, colour):
    s = r / 12
    d = (f"M{cx},{cy + 12 * s} C{cx - 6 * s},{cy + 12 * s} {cx - 9 * s},{cy + 8 * s} {cx - 9 * s},{cy + 3 * s} "
         f"C{cx - 9 * s},{cy - 3 * s} {cx - 4 * s},{cy - 5 * s} {cx - 3 * s},{cy - 12 * s} "
         f"C{cx + 2 * s},{cy - 9 * s} {cx + 4 * s},{cy - 5 * s} {cx + 3.5 * s},{cy - 1 * s} "
         f"C{cx + 5 * s},{cy - 2.5 * s} {cx + 5.5 * s},{cy - 4.5 * s} {cx + 5.5 * s},{cy - 6 * s} "
         f"C{cx + 8.5 * s},{cy - 3 * s} {cx + 9 * s},{cy} {cx + 9 * s},{cy + 3 * s} "
         f"C{cx + 9 * s},{cy + 8 * s} {cx + 6 * s},{cy + 12 * s} {cx},{cy + 12 * s} Z")
    inner = (f"M{cx},{cy + 12 * s} C{cx - 3 * s},{cy + 12 * s} {cx - 4.5 * s},{cy + 10 * s} {cx - 4.5 * s},{cy + 7.5 * s} "
             f"C{cx - 4.5 * s},{cy + 4.5 * s} {cx - 1.5 * s},{cy + 3 * s} {cx - 0.5 * s},{cy} "
             f"C{cx + 2.5 * s},{cy + 2 * s} {cx + 4.5 * s},{cy + 4.5 * s} {cx + 4.5 * s},{cy + 7.5 * s} "
             f"C{cx + 4.5 * s},{cy + 10 * s} {cx + 3 * s},{cy + 12 * s} {cx},{cy + 12 * s} Z")
    return f'<path d="{d}" fill="{colour}"/><path d="{inner}" fill="#fff3a6"/>'


def title_image(name, w, h, label, hot):
    if hot:
        light, base, dark = ("#ff9a5a", "#e8491d", "#9c2a0c")
    else:
        light, base, dark = ("#8fd0ff", "#2a86d6", "#12508a")
    defs = (f'<linearGradient id="face" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{light}"/><stop offset="1" stop-color="{base}"/>'
            '</linearGradient>')
    rx = h / 2
    body = (f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="{rx}" fill="url(#face)" '
            f'stroke="{dark}" stroke-width="1"/>')
    r = h * 0.34
    ix = h * 0.62
    if hot:
        body += flame(ix, h / 2, r * 1.05, "#ffe066")
    else:
        body += snowflake(ix, h / 2, r, "#ffffff")
    left = ix + r + 5
    right = w - h * 0.45
    body += text(label, (left + right) / 2 + 0.5, h / 2 + 0.8, h * 0.55, "#000000", right - left,
                 extra=' fill-opacity="0.3"')
    body += text(label, (left + right) / 2, h / 2, h * 0.55, "#ffffff", right - left)
    add(name, w, h, body, defs)


# ---------------------------------------------------------------- the set

def draw_all():
    # Balls the app writes a number on.
    plain_ball("images/green.png", 32, GREEN)
    plain_ball("images/red.png", 32, RED_BALL)
    plain_ball("images/orange.png", 32, ORANGE)
    plain_ball("images/yellow.png", 32, YELLOW)
    star_ball("images/star.png", 32)
    ring_ball("images/doublewin_circle.png", 24, TEAL)
    # Balls that carry their own number.
    for n in range(1, 50):
        number_ball(n, 32)
    parity_marker("images/even_number.png", 24, "雙", BLUE)
    parity_marker("images/odd_number.png", 24, "單", RED)
    strip("images/panel.png", 320, 44, "#fbfcfe", "#dfe5ee", "#b4bfcc")

    hot = {"en": "Hot Numbers", "zh-Hant": "熱門號碼", "zh-Hans": "热门号码"}
    cold = {"en": "Cold Numbers", "zh-Hant": "冷門號碼", "zh-Hans": "冷门号码"}
    for lang in LANGS:
        title_image(f"images/txt_hot_num_{lang}.png", 150, 28, hot[lang], True)
        title_image(f"images/txt_cold_num_{lang}.png", 150, 28, cold[lang], False)

    logo("logo/power_ball_logo.png", 100, 40, "威力彩", GREEN, emblem_ball)
    logo("logo/big_lottery_logo.png", 100, 40, "大樂透", ORANGE, emblem_ball)
    logo("logo/539_lottery.png", 100, 40, "今彩539", ("#ffe680", "#f2b705", "#9a6f00"))
    logo("logo/4_star_lottery.png", 100, 40, "4星彩", PURPLE, emblem_star)
    logo("logo/3_star_lottery.png", 100, 40, "3星彩", BLUE, emblem_star)
    logo("logo/taifullchoi_logo.png", 100, 40, "大福彩", CRIMSON, emblem_ball)
    logo("logo/doublewin_logo.png", 100, 40, "雙贏彩", TEAL, emblem_two)
    side_logo("logo/38_lottery.png", 100, 40, "38樂合彩", GREEN)
    side_logo("logo/49_lottery.png", 100, 40, "49樂合彩", ORANGE)
    side_logo("logo/39_lottery.png", 100, 40, "39樂合彩", ("#ffe680", "#f2b705", "#8a6400"))

    lucky = ("#ff6b5e", "#d9261c", "#7d0f0a")
    for pressed, suffix in ((False, ""), (True, "_ovr")):
        caption_button(f"button/btn_lucky{suffix}.png", 320, 40, "幸運號碼", lucky, pressed,
                       icon_star, size=20)
        caption_button(f"button/btn_close{suffix}.png", 72, 34, "關閉", GREY, pressed, icon_cross,
                       size=15)
        caption_button(f"button/btn_check{suffix}.png", 72, 34, "核對", BLUE, pressed, icon_tick,
                       size=16)
        caption_button(f"button/btn_save{suffix}.png", 72, 34, "儲存", GREEN, pressed, icon_disk,
                       size=16)
    caption_button("button/btn_prize.png", 72, 34, "獎金", GOLD, False, icon_coins, size=16,
                   colour="#4a3200")
    caption_button("button/btn_reset.png", 72, 34, "重設", GREY, False, icon_reset, size=16)
    caption_button("button/btn_type1.png", 100, 34, "威力彩", GREEN, size=17)
    caption_button("button/btn_type2.png", 100, 34, "大樂透", ORANGE, size=17)
    caption_button("button/btn_type3.png", 100, 34, "今彩539",
                   ("#ffd54f", "#e0a800", "#8a6400"), size=17)
    back = {"en": "Back", "zh-Hant": "返回", "zh-Hans": "返回"}
    for lang in LANGS:
        caption_button(f"button/btn_back_{lang}.png", 72, 34, back[lang], BLUE, False, icon_chevron,
                       size=16)
    round_icon_button("button/btn_delete_icon.png", 32, RED, glyph_minus)
    round_icon_button("button/btn_check_icon.png", 32, BLUE, glyph_magnifier)
    strip("button/banner_gold.png", 320, 44, "#fbe7a1", "#d9a521", "#9a7312")
    strip("button/banner_black.png", 320, 30, "#4a4a4a", "#141414", "#000000", highlight=False)

    for base, paths in (("tabhome", TAB_HOME), ("tabInfo", TAB_LIST), ("tabFee", TAB_CLIPBOARD),
                        ("tabAnalyis", TAB_CHART), ("tabSearch", TAB_HEART)):
        tab_icon(f"assets/{base}.png", paths, False)
        tab_icon(f"assets/{base}-down.png", paths, True)
    # The hot-numbers tab's selected icon is the one named tabcold.
    tab_icon("assets/tabhot.png", TAB_FLAME, False)
    tab_icon("assets/tabcold.png", TAB_FLAME, True)


def main():
    draw_all()
    if os.path.isdir(SRC):
        shutil.rmtree(SRC)
    manifest = []
    for name, w, h, defs, body in IMAGES:
        source = name[:-len(".png")] + ".svg"
        path = os.path.join(SRC, source)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(svg(w, h, defs, body))
        manifest.append({"name": name, "width": w, "height": h, "source": "src/" + source})
    names = [m["name"] for m in manifest]
    if len(names) != len(set(names)):
        sys.exit("draw.py: an image name is drawn twice")
    with open(os.path.join(HERE, "manifest.json"), "w", encoding="utf-8") as f:
        f.write('{\n  "comment": "Written by assets/draw.py: every image the app loads, with its '
                'logical size; the build renders each at 1x, 2x and 4x.",\n  "scales": [1, 2, 4],\n'
                '  "images": [\n')
        f.write(",\n".join("    " + json.dumps(m, ensure_ascii=False) for m in manifest))
        f.write("\n  ]\n}\n")
    print(f"draw.py: {len(manifest)} images")


if __name__ == "__main__":
    main()
