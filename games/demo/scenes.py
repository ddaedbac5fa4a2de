"""The scenes of the demo game's seven chapters, 320 x 144 each. Each takes
keywords for the changes that the story's pictures show, so that a picture
can be cut out of the changed scene and join the plain one exactly."""
import math

from canvas import (BLACK, NAVY, GREEN, RED, BROWN, SILVER, GREY, BLUE, LIME, AQUA, ROSE, STRAW, YELLOW, WHITE,
                    Canvas, small_text, text_width)
from figures import cloud, envelope, house, kite, person, pigeon, pine, round_tree, sheep, sky_rows, windmill

W, H = 320, 144


def cobbles(c, top, stone=SILVER, joint=GREY):
    c.rect(0, top, W, H, stone)
    for y in range(top + 4, H, 7):
        c.rect(0, y, W, y + 1, joint)
        for x in range((y // 7) % 2 * 6, W, 12):
            c.rect(x, y - 6, x + 1, y, joint)


def post_office(c):
    c.rect(16, 54, 136, 112, STRAW)
    c.polygon([(10, 55), (142, 55), (120, 36), (32, 36)], RED)
    c.rect(32, 36, 120, 37, ROSE)
    c.rect(40, 60, 112, 72, NAVY)
    c.text(76 - text_width("POSTE") // 2, 62, "POSTE", YELLOW)
    c.rect(64, 80, 88, 112, NAVY)
    c.rect(64, 80, 88, 82, BROWN)
    c.rect(84, 95, 86, 98, YELLOW)
    for wx in (24, 104):
        c.rect(wx, 80, wx + 16, 96, AQUA)
        c.rect(wx + 7, 80, wx + 9, 96, WHITE)
        c.rect(wx - 4, 80, wx, 96, GREEN)
        c.rect(wx + 16, 80, wx + 20, 96, GREEN)
    c.rect(30, 99, 38, 107, YELLOW)
    c.rect(31, 101, 37, 102, BLACK)


def fountain(c):
    c.rect(248, 112, 304, 128, GREY)
    c.rect(250, 112, 302, 116, AQUA)
    c.rect(272, 92, 280, 112, GREY)
    c.ellipse(276, 92, 8, 3, SILVER)


def village_behind(c):
    """The houses and trees beyond the square."""
    round_tree(c, 150, 104, 34, GREEN)
    house(c, 160, 200, 104, 26, wall=WHITE, roof=ROSE)
    house(c, 208, 240, 104, 20, wall=STRAW, roof=RED)
    round_tree(c, 246, 104, 26, GREEN)


BERTHE = dict(hair=SILVER, top=NAVY, legs=NAVY, hair_style="bun", dress=True, apron=WHITE)
JULES = dict(hair=STRAW, top=RED, legs=BROWN, height=40)


def valmaure(berthe_arm_up=False, pigeons=()):
    """Chapter 0: the village square on a grey, windless day."""
    c = Canvas(W, H, AQUA)
    sky_rows(c, 0, 60, [BLUE, (BLUE, AQUA), AQUA])
    cloud(c, 150, 18, 9)
    cloud(c, 210, 30, 6)
    c.ellipse(90, 92, 140, 30, GREEN)
    c.ellipse(262, 88, 90, 26, LIME)
    village_behind(c)
    cobbles(c, 104)
    post_office(c)
    fountain(c)
    windmill(c, 262, 70, 0.8, 45)
    person(c, 112, 124, arm_up=berthe_arm_up, **BERTHE)
    if berthe_arm_up:
        envelope(c, 118, 62, 12, 8)
    person(c, 190, 132, **JULES)
    kite(c, 214, 124, 6, tail_length=6)
    for x, y in pigeons:
        pigeon(c, x, y)
    return c


def ridge(notes=(), dog_up=False):
    """Chapter 1: the high pasture on the ridge, the shepherd, his sheep and his dog."""
    c = Canvas(W, H, AQUA)
    sky_rows(c, 0, 56, [BLUE, (BLUE, AQUA), AQUA])
    cloud(c, 60, 16, 7)
    # The mountains far away, the Mont Soufflé with a cloud asleep on its top.
    c.polygon([(150, 70), (200, 34), (230, 50), (262, 18), (300, 46), (320, 40), (320, 70)], GREY)
    c.polygon([(250, 30), (262, 18), (274, 30), (268, 28), (262, 32), (256, 28)], WHITE)
    c.polygon([(192, 40), (200, 34), (208, 40), (200, 42)], WHITE)
    cloud(c, 262, 14, 5)
    c.ellipse(120, 96, 200, 34, LIME)
    c.rect(0, 96, W, H, LIME)
    for x, ground, height in ((20, 76, 22), (34, 74, 28), (48, 77, 20), (300, 78, 24)):
        pine(c, x, ground, height, GREEN)
    c.ellipse(40, 150, 120, 40, GREEN)
    # The path, winding from the foreground to the pass.
    c.polygon([(236, 144), (280, 144), (232, 112), (240, 90), (250, 72), (244, 72), (224, 92), (210, 114)], STRAW)
    # The signpost.
    c.rect(158, 74, 162, 112, BROWN)
    c.polygon([(144, 76), (172, 76), (178, 80), (172, 84), (144, 84)], WHITE)
    c.polygon([(176, 88), (148, 88), (142, 92), (148, 96), (176, 96)], WHITE)
    for x, y in ((40, 104), (70, 100), (24, 122), (130, 112), (60, 128), (286, 104)):
        sheep(c, x, y)
    # Anselme the shepherd with his crook.
    person(c, 96, 130, hair=WHITE, top=BROWN, legs=GREY, hat=BLACK, beard=WHITE, height=54)
    c.thick_line(112, 76, 112, 130, BROWN, 1)
    c.line(112, 76, 116, 72, BROWN, 2)
    c.line(116, 72, 120, 76, BROWN, 2)
    # Pataud, lying across the path, or standing up to lead the way.
    if dog_up:
        c.ellipse(250, 104, 12, 6, GREY)
        c.rect(240, 106, 243, 116, GREY)
        c.rect(256, 106, 259, 116, GREY)
        c.ellipse(262, 96, 5, 5, GREY)
        c.ellipse(266, 98, 3, 2, WHITE)
        c.rect(259, 92, 262, 97, BLACK)
        c.line(238, 102, 232, 94, GREY, 2)
    else:
        c.ellipse(226, 122, 16, 6, GREY)
        c.ellipse(212, 120, 6, 5, GREY)
        c.ellipse(208, 122, 3, 2, WHITE)
        c.rect(214, 116, 217, 121, BLACK)
        c.line(241, 122, 250, 124, GREY, 2)
    for x, y in notes:
        c.rect(x, y, x + 2, y + 6, BLACK)
        c.rect(x + 1, y, x + 5, y + 2, BLACK)
        c.ellipse(x, y + 6, 2.5, 2, BLACK)
    return c


def lake(fish=()):
    """Chapter 2: the lake, the ferrywoman's boat at the pontoon, the heron."""
    c = Canvas(W, H, AQUA)
    sky_rows(c, 0, 40, [BLUE, (BLUE, AQUA), AQUA])
    # The Mont Soufflé across the lake, its top in a cloud.
    c.polygon([(60, 76), (140, 40), (190, 54), (236, 14), (290, 50), (320, 44), (320, 76)], GREY)
    c.polygon([(222, 28), (236, 14), (250, 28), (242, 26), (236, 30), (230, 26)], WHITE)
    cloud(c, 236, 12, 6)
    c.polygon([(0, 76), (0, 56), (40, 64), (80, 76)], GREEN)
    c.rect(0, 76, W, H, NAVY)
    for y in range(80, H, 6):
        for x in range((y * 7) % 23, W, 28):
            c.rect(x, y, x + 10, y + 1, BLUE)
    # The boathouse with the map on its wall, and the pontoon.
    c.rect(0, 62, 48, 110, BROWN)
    c.polygon([(0, 62), (56, 62), (40, 48), (0, 48)], RED)
    c.rect(8, 70, 32, 92, STRAW)
    c.ellipse(20, 82, 8, 7, BLUE)
    c.rect(24, 76, 27, 77, RED)
    c.rect(25, 75, 26, 78, RED)
    c.rect(36, 84, 44, 110, BLACK)
    c.rect(0, 110, 136, 116, BROWN)
    for x in (8, 48, 88, 128):
        c.rect(x, 116, x + 4, 130, BROWN)
    # The boat and Mariette, in her yellow hat.
    person(c, 168, 120, hair=BROWN, top=YELLOW, legs=YELLOW, hat=YELLOW, hair_style="long", height=44)
    c.polygon([(136, 114), (208, 114), (198, 126), (146, 126)], RED)
    c.rect(136, 114, 208, 116, WHITE)
    c.line(190, 96, 214, 126, BROWN, 2)                   # the oar
    # The heron on its post, among the reeds.
    c.rect(262, 96, 266, 132, BROWN)
    c.rect(260, 78, 262, 96, BLACK)
    c.rect(266, 78, 268, 96, BLACK)
    c.ellipse(264, 72, 9, 6, SILVER)
    c.thick_line(270, 70, 276, 54, SILVER, 1.5)
    c.ellipse(277, 52, 3, 2.5, WHITE)
    c.polygon([(279, 51), (290, 53), (279, 54)], STRAW)
    for x in range(284, 320, 5):
        c.thick_line(x, 144, x + 2, 112 + (x * 13) % 14, GREEN, 1)
    for x, y, rising in fish:
        tilt = -2 if rising else 2
        c.polygon([(x - 6, y - tilt), (x, y - 3), (x + 5, y + tilt), (x, y + 3)], SILVER)
        c.polygon([(x + 4, y + tilt), (x + 9, y + tilt - 4), (x + 9, y + tilt + 3)], SILVER)
        c.put(x - 3, y - tilt // 2 - 1, BLACK)
    return c


def forest(fireflies=(), lantern=False):
    """Chapter 3: the forest in the mist, the owl on her branch, a fern that rustles."""
    c = Canvas(W, H, WHITE)
    sky_rows(c, 0, 100, [SILVER, (SILVER, WHITE), WHITE, WHITE, (WHITE, SILVER)])
    for x, w in ((36, 5), (70, 4), (128, 6), (196, 5), (232, 4), (268, 6)):      # far trunks, pale in the mist
        c.rect(x, 0, x + w, 100, SILVER)
    for x, w in ((100, 8), (160, 10), (250, 9)):                              # nearer trunks
        c.rect(x, 0, x + w, 104, GREY)
        c.line(x + w, 40, x + w + 14, 30, GREY, 2)
    for cx, cy, rx, ry in ((40, 0, 70, 16), (150, 0, 60, 12), (260, 2, 80, 18)):  # leaves overhead
        c.ellipse(cx, cy, rx, ry, GREY)
    c.rect(0, 100, W, H, GREEN)
    sky_rows(c, 100, 104, [(SILVER, GREEN)])
    c.polygon([(128, 144), (196, 144), (170, 104), (160, 104)], BROWN)     # the path into the mist
    # The owl's tree and its branch; a tree on the left.
    c.rect(290, 0, 306, 132, BLACK)
    c.rect(220, 52, 292, 56, BLACK)
    c.ellipse(240, 42, 9, 11, BROWN)
    c.ellipse(236, 40, 3, 3, YELLOW)
    c.ellipse(244, 40, 3, 3, YELLOW)
    c.rect(235, 39, 237, 41, BLACK)
    c.rect(243, 39, 245, 41, BLACK)
    c.polygon([(231, 30), (234, 34), (232, 36)], BROWN)
    c.polygon([(249, 30), (246, 34), (248, 36)], BROWN)
    c.rect(8, 0, 24, 132, BLACK)
    c.rect(24, 70, 48, 73, BLACK)
    for x in (212, 222, 34):                                                 # mushrooms
        c.rect(x + 2, 124, x + 4, 130, WHITE)
        c.ellipse(x + 3, 124, 4, 2.5, RED)
        c.put(x + 2, 123, WHITE)
    # The fern where the hedgehog hides.
    frond = YELLOW if lantern else LIME
    for k in range(7):
        a = math.radians(15 + k * 25)
        c.thick_line(72, 128, 72 + math.cos(a) * 34, 128 - math.sin(a) * 18, frond, 1.3)
    if lantern:
        c.ellipse(70, 126, 10, 5, BROWN)
        c.ellipse(62, 127, 3, 2, STRAW)
        c.put(60, 127, BLACK)
        c.rect(98, 112, 106, 124, YELLOW)
        c.rect(100, 108, 104, 112, BLACK)
        c.rect(96, 124, 108, 126, BLACK)
    for x, y in fireflies:
        c.ellipse(x, y, 3, 2, YELLOW)
        c.put(x + 3, y - 2, YELLOW)
        c.put(x - 4, y - 1, YELLOW)
    return c


def mountain(goat_aside=False, snow=()):
    """Chapter 4: the top of the Mont Soufflé, the refuge of the keeper of the weathervanes."""
    c = Canvas(W, H, NAVY)
    sky_rows(c, 0, 64, [NAVY, (NAVY, BLUE), BLUE])
    c.polygon([(160, 64), (240, 8), (320, 36), (320, 64)], WHITE)          # the summit
    c.polygon([(240, 8), (252, 30), (262, 24), (300, 48), (320, 36)], SILVER)
    c.ellipse(264, 44, 14, 12, BLACK)                                    # the cave
    c.rect(250, 44, 278, 58, BLACK)
    c.rect(0, 64, W, H, WHITE)
    c.polygon([(0, 64), (80, 56), (160, 64)], WHITE)
    for x, y in ((20, 100), (190, 90), (300, 120)):
        c.ellipse(x, y, 10, 4, SILVER)
    c.polygon([(200, 144), (240, 144), (270, 58), (258, 58)], SILVER)    # the path to the cave
    for x, ground, height in ((160, 96, 26), (176, 100, 20), (290, 104, 28), (8, 120, 30)):
        pine(c, x, ground, height, GREEN)
    # The refuge, its weathervane stuck.
    c.rect(32, 64, 128, 112, GREY)
    for y in range(68, 112, 8):
        c.rect(32, y, 128, y + 1, SILVER)
    c.polygon([(24, 66), (136, 66), (80, 40)], RED)
    c.rect(100, 36, 108, 52, GREY)
    c.rect(72, 84, 88, 112, BROWN)
    c.rect(44, 78, 60, 94, YELLOW)
    c.rect(79, 26, 81, 40, BLACK)
    c.ellipse(80, 24, 4, 3, BLACK)
    c.rect(70, 31, 90, 32, BLACK)
    person(c, 112, 128, hair=WHITE, top=RED, legs=NAVY, hair_style="long", dress=True, apron=ROSE, height=50)
    # Biquette the goat, on the path or stepped aside.
    gx, gy = (200, 112) if goat_aside else (238, 118)
    c.ellipse(gx, gy, 12, 6, BROWN)
    c.rect(gx - 9, gy + 4, gx - 7, gy + 12, BLACK)
    c.rect(gx + 7, gy + 4, gx + 9, gy + 12, BLACK)
    c.ellipse(gx - 13, gy - 6, 4, 4, BROWN)
    c.rect(gx - 15, gy - 3, gx - 12, gy + 1, WHITE)
    c.line(gx - 14, gy - 10, gx - 18, gy - 14, BLACK, 1)
    c.put(gx - 14, gy - 7, BLACK)
    for x, y in snow:
        c.rect(x, y, x + 2, y + 2, WHITE)
    return c


def cave(awake=False, swirls=(), notes=()):
    """Chapter 5: the cave of the Wind, the Wind asleep and his daughter Brisette."""
    c = Canvas(W, H, NAVY)
    # The mouth of the cave at the back, open on the night and the peaks.
    c.ellipse(84, 58, 56, 40, BLUE)

    def in_mouth(colour):
        return lambda x, y: colour if ((x + 0.5 - 84) / 56) ** 2 + ((y + 0.5 - 58) / 40) ** 2 <= 1 else NAVY

    c.polygon([(30, 90), (70, 56), (96, 74), (124, 50), (150, 90)], SILVER, in_mouth(SILVER))
    c.polygon([(62, 63), (70, 56), (78, 63), (70, 66)], WHITE)
    c.polygon([(116, 57), (124, 50), (132, 57), (124, 60)], WHITE)
    for x, y in ((60, 30), (92, 24), (110, 36), (44, 46), (130, 30)):
        c.put(x, y, WHITE)
    # Rock all round: the ceiling with its icicles, the walls, the floor.
    ceiling = [(0, 0), (W, 0), (W, 14)] + [(x, 10 + (x * 37) % 11) for x in range(W - 16, -1, -16)] + [(0, 16)]
    c.polygon(ceiling, GREY)
    for x in range(12, W, 24):
        top = 10 + (x * 37) % 11
        c.polygon([(x - 3, top), (x + 3, top), (x, top + 8 + (x * 7) % 10)], AQUA)
    c.polygon([(0, 0), (22, 20), (14, 60), (26, 100), (10, 144), (0, 144)], GREY)
    c.polygon([(W, 0), (300, 30), (310, 80), (296, 120), (306, 144), (W, 144)], GREY)
    c.polygon([(0, 144), (0, 126), (60, 118), (140, 124), (220, 118), (W, 124), (W, 144)], GREY)
    for x, y in ((40, 132), (120, 136), (200, 130), (270, 138)):
        c.ellipse(x, y, 9, 3, SILVER)
    # The Wind, a cloud as big as a hill.
    for cx, cy, rx, ry in ((212, 84, 80, 34), (166, 66, 38, 28), (252, 60, 40, 30), (208, 50, 36, 26)):
        c.ellipse(cx, cy, rx, ry, WHITE)
    c.ellipse(212, 108, 76, 10, SILVER)
    if awake:
        c.ellipse(182, 72, 8, 7, WHITE)
        c.ellipse(242, 72, 8, 7, WHITE)
        c.ellipse(182, 73, 4, 4, BLACK)
        c.ellipse(242, 73, 4, 4, BLACK)
        c.rect(200, 92, 224, 98, BLACK)
    else:
        c.rect(174, 74, 192, 76, GREY)
        c.rect(234, 74, 252, 76, GREY)
        c.ellipse(212, 95, 6, 4, GREY)
        small_text(c, 268, 30, "Z", AQUA)
        small_text(c, 278, 22, "Z", AQUA)
    c.rect(162, 82, 172, 86, ROSE)
    c.rect(252, 82, 262, 86, ROSE)
    # Brisette, a little cloud, in front of the cave's mouth.
    for cx, cy, rx, ry in ((84, 64, 20, 12), (74, 56, 10, 8), (92, 54, 11, 9)):
        c.ellipse(cx, cy, rx, ry, WHITE)
    c.rect(78, 60, 80, 63, BLACK)
    c.rect(88, 60, 90, 63, BLACK)
    c.rect(81, 67, 87, 68, RED)
    for x, y in swirls:
        for k in range(30):
            a = k / 30 * 2 * math.pi * 1.6
            r = 2 + k * 0.35
            c.rect(int(x + math.cos(a) * r * 1.2), int(y + math.sin(a) * r), int(x + math.cos(a) * r * 1.2) + 2,
                   int(y + math.sin(a) * r) + 1, AQUA)
    for x, y in notes:
        c.rect(x, y, x + 2, y + 6, YELLOW)
        c.rect(x + 1, y, x + 5, y + 2, YELLOW)
        c.ellipse(x, y + 6, 2.5, 2, YELLOW)
    return c


def festival():
    """Chapter 6: the village square again, on the day the Wind came back."""
    c = Canvas(W, H, BLUE)
    sky_rows(c, 0, 70, [BLUE, BLUE, (BLUE, AQUA), AQUA])
    c.disc(300, 16, 10, YELLOW)
    c.ellipse(90, 92, 140, 30, GREEN)
    c.ellipse(262, 88, 90, 26, LIME)
    village_behind(c)
    cobbles(c, 104)
    post_office(c)
    fountain(c)
    windmill(c, 262, 70, 0.8, 20)
    for r in (26, 28):                                      # the sails sweeping round
        for k in range(10):
            a = math.radians(60 + k * 5)
            c.put(int(262 + math.cos(a) * r * 1.2), int(41 - math.sin(a) * r), WHITE)
    # Bunting across the square.
    for x in range(136, 248, 8):
        y = 46 + int(6 * math.sin((x - 136) / 112 * math.pi))
        c.polygon([(x, y), (x + 7, y), (x + 3.5, y + 6)], (RED, YELLOW, LIME)[(x // 8) % 3])
    # Kites flying high, one on Jules's string.
    kite(c, 214, 24, 7, face=RED, tail_length=12)
    kite(c, 160, 14, 5, face=YELLOW, cross=RED, tail=AQUA, tail_length=10, angle=1)
    kite(c, 232, 36, 5, face=LIME, cross=NAVY, tail=RED, tail_length=9, angle=2)
    c.line(200, 96, 214, 34, WHITE)
    person(c, 112, 124, arm_up=False, **BERTHE)
    person(c, 190, 132, arm_up=True, **JULES)
    for x, y in ((150, 60), (172, 52), (120, 30)):            # pigeons in flight
        c.line(x - 4, y - 2, x, y, GREY)
        c.line(x, y, x + 4, y - 2, GREY)
    return c
