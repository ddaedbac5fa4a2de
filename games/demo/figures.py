"""The things the demo game's pictures are made of: persons, animals,
buildings, trees, the windmill and the flying letter."""
import math

from canvas import BLACK, NAVY, GREEN, RED, SKIN, BROWN, SILVER, GREY, AQUA, ROSE, STRAW, YELLOW, WHITE, checker


def sky_rows(c, y0, y1, bands):
    """Rows y0..y1-1 in bands of colours; a pair of colours is a checkerboard."""
    n = len(bands)
    for i, band in enumerate(bands):
        top = y0 + (y1 - y0) * i // n
        bottom = y0 + (y1 - y0) * (i + 1) // n
        if isinstance(band, tuple):
            pattern = checker(*band)
            for y in range(top, bottom):
                for x in range(c.width):
                    c.px[y][x] = pattern(x, y)
        else:
            c.rect(0, top, c.width, bottom, band)


def cloud(c, x, y, size, colour=WHITE):
    for dx, dy, r in ((0, 0, 1.0), (-1.1, 0.3, 0.7), (1.1, 0.3, 0.75), (0.5, -0.5, 0.7)):
        c.ellipse(x + dx * size, y + dy * size, r * size * 1.3, r * size * 0.8, colour)


def person(c, x, feet, skin=SKIN, hair=BROWN, top=RED, legs=NAVY, shoes=BLACK, height=52,
           hair_style="short", dress=False, apron=None, hat=None, arm_up=False, beard=None):
    """A standing person, facing us, centred on x with the feet on row `feet`."""
    head_r = height * 0.1
    head_y = feet - height + head_r + 1
    neck = head_y + head_r
    hip = feet - height * 0.42
    half = height * 0.13
    # Legs and shoes.
    if not dress:
        c.rect(int(x - half * 0.8), int(hip), int(x - 1), feet - 2, legs)
        c.rect(int(x + 1), int(hip), int(x + half * 0.8) + 1, feet - 2, legs)
    else:
        c.rect(int(x - half * 0.5), int(hip), int(x + half * 0.5) + 1, feet - 2, skin)
    c.rect(int(x - half * 0.9), feet - 2, int(x - 1), feet, shoes)
    c.rect(int(x + 1), feet - 2, int(x + half * 0.9) + 1, feet, shoes)
    # Body: a coat or a dress.
    bottom = feet - height * 0.2 if dress else hip + 2
    c.polygon([(x - half * 0.9, neck + 1), (x + half * 0.9, neck + 1), (x + half * (1.5 if dress else 1.05), bottom),
               (x - half * (1.5 if dress else 1.05), bottom)], top)
    if apron is not None:
        c.polygon([(x - half * 0.5, neck + height * 0.12), (x + half * 0.5, neck + height * 0.12),
                   (x + half * 0.8, bottom - 1), (x - half * 0.8, bottom - 1)], apron)
    # Arms.
    if arm_up:
        c.thick_line(x + half * 0.9, neck + 3, x + half * 1.9, neck - height * 0.12, top, 1.6)
        c.disc(x + half * 1.9, neck - height * 0.12, 1.6, skin)
    else:
        c.thick_line(x + half * 0.9, neck + 3, x + half * 1.3, hip, top, 1.6)
        c.disc(x + half * 1.3, hip + 1, 1.5, skin)
    c.thick_line(x - half * 0.9, neck + 3, x - half * 1.3, hip, top, 1.6)
    c.disc(x - half * 1.3, hip + 1, 1.5, skin)
    # Head, hair, face.
    c.ellipse(x, head_y, head_r * 1.05, head_r, skin)
    if hair_style == "short":
        c.ellipse(x, head_y - head_r * 0.45, head_r * 1.1, head_r * 0.65, hair)
    elif hair_style == "bun":
        c.ellipse(x, head_y - head_r * 0.5, head_r * 1.1, head_r * 0.6, hair)
        c.disc(x, head_y - head_r * 1.1, head_r * 0.45, hair)
    elif hair_style == "long":
        c.ellipse(x, head_y - head_r * 0.45, head_r * 1.15, head_r * 0.7, hair)
        c.rect(int(x - head_r * 1.15), int(head_y - head_r * 0.3), int(x - head_r * 0.7), int(head_y + head_r * 1.3), hair)
        c.rect(int(x + head_r * 0.7) + 1, int(head_y - head_r * 0.3), int(x + head_r * 1.15) + 1, int(head_y + head_r * 1.3), hair)
    if hat is not None:
        c.rect(int(x - head_r * 1.6), int(head_y - head_r * 0.7), int(x + head_r * 1.6) + 1, int(head_y - head_r * 0.4), hat)
        c.rect(int(x - head_r * 0.9), int(head_y - head_r * 1.5), int(x + head_r * 0.9) + 1, int(head_y - head_r * 0.6), hat)
    if beard is not None:
        c.ellipse(x, head_y + head_r * 0.85, head_r * 0.85, head_r * 0.4, beard)
    c.put(int(x - head_r * 0.4), int(head_y), BLACK)
    c.put(int(x + head_r * 0.4), int(head_y), BLACK)


def house(c, x0, x1, ground, height, wall=WHITE, roof=RED, door=BROWN, window=AQUA, roof_height=14):
    c.rect(x0, ground - height, x1, ground, wall)
    c.polygon([(x0 - 4, ground - height), (x1 + 4, ground - height), ((x0 + x1) / 2, ground - height - roof_height)],
              roof)
    mid = (x0 + x1) // 2
    c.rect(mid - 4, ground - 14, mid + 4, ground, door)
    if x1 - x0 >= 32:
        c.rect(x0 + 4, ground - height + 6, x0 + 12, ground - height + 14, window)
        c.rect(x1 - 12, ground - height + 6, x1 - 4, ground - height + 14, window)


def windmill(c, x, y, scale, sails_angle, body=WHITE, roof=RED, sail=STRAW, frame=BROWN):
    """A windmill standing at (x, y) (the foot of its tower), sails turned by the angle in degrees."""
    h = int(34 * scale)
    w = int(9 * scale)
    c.polygon([(x - w, y), (x + w, y), (x + w * 0.65, y - h), (x - w * 0.65, y - h)], body)
    c.polygon([(x - w * 0.9, y - h + 1), (x + w * 0.9, y - h + 1), (x, y - h - 11 * scale)], roof)
    c.rect(int(x - 2 * scale), int(y - 9 * scale), int(x + 2 * scale), y, frame)
    hub = (x, y - h - 2 * scale)
    length = 26 * scale
    for k in range(4):
        a = math.radians(sails_angle + 90 * k)
        ex, ey = hub[0] + math.cos(a) * length * 1.2, hub[1] - math.sin(a) * length
        c.thick_line(hub[0], hub[1], ex, ey, frame, max(1, scale * 0.8))
        nx, ny = -math.sin(a) * 1.2, -math.cos(a)
        p0 = (hub[0] + (ex - hub[0]) * 0.3, hub[1] + (ey - hub[1]) * 0.3)
        p1 = (ex, ey)
        wdt = 6 * scale
        c.polygon([p0, p1, (p1[0] + nx * wdt, p1[1] + ny * wdt), (p0[0] + nx * wdt, p0[1] + ny * wdt)], sail)
    c.disc(hub[0], hub[1], 2 * scale, frame)


def flying_letter(c, lx, ly, wing=WHITE, paper=WHITE, fold=SILVER, stamp=RED):
    """The letter of the story, flying on two wings, centred on (lx, ly)."""
    c.polygon([(lx - 22, ly - 6), (lx - 58, ly - 26), (lx - 48, ly - 10), (lx - 62, ly - 8), (lx - 22, ly + 4)], wing)
    c.polygon([(lx + 22, ly - 6), (lx + 58, ly - 26), (lx + 48, ly - 10), (lx + 62, ly - 8), (lx + 22, ly + 4)], wing)
    c.rect(lx - 24, ly - 14, lx + 24, ly + 14, paper)
    c.line(lx - 24, ly - 14, lx, ly + 2, fold)
    c.line(lx + 23, ly - 14, lx, ly + 2, fold)
    c.rect(lx + 12, ly - 11, lx + 20, ly - 3, stamp)


def envelope(c, x, y, w, h, paper=WHITE, fold=SILVER, stamp=RED):
    c.rect(x, y, x + w, y + h, paper)
    c.line(x, y, x + w // 2, y + h // 2, fold)
    c.line(x + w - 1, y, x + w // 2, y + h // 2, fold)
    c.rect(x + w - 5, y + 1, x + w - 2, y + 4, stamp)


def pine(c, x, ground, height, colour=GREEN, trunk=BROWN):
    c.rect(x - 1, ground - 4, x + 2, ground, trunk)
    c.polygon([(x - height * 0.35, ground - 3), (x + height * 0.35, ground - 3), (x, ground - height)], colour)


def round_tree(c, x, ground, height, colour=GREEN, trunk=BROWN):
    c.rect(x - 2, ground - height // 2, x + 2, ground, trunk)
    c.ellipse(x, ground - height * 0.65, height * 0.4, height * 0.35, colour)


def sheep(c, x, y, wool=WHITE, face=BLACK):
    """A sheep seen from the side, facing left, standing on row y."""
    c.rect(x - 5, y - 3, x - 4, y, face)
    c.rect(x + 3, y - 3, x + 4, y, face)
    c.ellipse(x, y - 6, 7, 4, wool)
    c.ellipse(x - 7, y - 7, 2.5, 2, face)


def pigeon(c, x, y, body=SILVER, head=GREY):
    """A pigeon sitting on row y, facing right."""
    c.ellipse(x, y - 3, 5, 3, body)
    c.polygon([(x - 4, y - 4), (x - 8, y - 2), (x - 4, y - 2)], body)
    c.ellipse(x + 4, y - 6, 2.2, 2, head)
    c.put(x + 7, y - 6, STRAW)
    c.put(x + 4, y - 7, BLACK)


def kite(c, x, y, size, face=RED, cross=YELLOW, tail=ROSE, tail_length=14, angle=0):
    """A diamond kite centred on (x, y) with a tail hanging from its foot."""
    pts = [(x, y - size), (x + size * 0.8, y), (x, y + size * 1.3), (x - size * 0.8, y)]
    c.polygon(pts, face)
    c.line(pts[0][0], pts[0][1], pts[2][0], pts[2][1], cross)
    c.line(pts[1][0], pts[1][1], pts[3][0], pts[3][1], cross)
    tx, ty = x, y + size * 1.3
    for k in range(tail_length):
        c.put(int(tx + 2.5 * math.sin(k / 2.5 + angle)), int(ty + k), tail)
        if k % 4 == 2:
            c.rect(int(tx + 2.5 * math.sin(k / 2.5 + angle)) - 1, int(ty + k), int(tx + 2.5 * math.sin(k / 2.5 + angle)) + 2,
                   int(ty + k) + 1, tail)
