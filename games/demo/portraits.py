"""The portraits of the demo game's persons, 32 x 40 each, and the close-ups
that the picture zones show in the portrait's place."""
from canvas import (BLACK, NAVY, GREEN, TEAL, RED, SKIN, BROWN, SILVER, GREY, BLUE, LIME, AQUA, ROSE, STRAW,
                    YELLOW, WHITE, Canvas, small_text)


def face(background, skin=SKIN, hair=BROWN, clothes=RED, hair_style="short", collar=None):
    """A head and shoulders."""
    p = Canvas(32, 40, background)
    p.polygon([(2, 40), (30, 40), (27, 33), (5, 33)], clothes)
    p.rect(13, 28, 19, 34, skin)
    if collar:
        p.polygon([(10, 33), (22, 33), (16, 38)], collar)
    if hair_style == "long":
        p.rect(5, 10, 27, 31, hair)
    p.ellipse(16, 18, 9.5, 11, skin)
    if hair_style in ("short", "long"):
        p.ellipse(16, 10, 10.5, 6, hair)
        p.rect(6, 9, 9, 16, hair)
        p.rect(23, 9, 26, 16, hair)
    elif hair_style == "bun":
        p.ellipse(16, 10, 10.5, 5.5, hair)
        p.ellipse(16, 3, 5, 3.5, hair)
    elif hair_style == "bald":
        p.rect(6, 12, 9, 18, hair)
        p.rect(23, 12, 26, 18, hair)
    p.rect(11, 17, 13, 19, BLACK)
    p.rect(19, 17, 21, 19, BLACK)
    p.rect(16, 19, 17, 23, ROSE)
    p.rect(13, 25, 20, 26, RED)
    return p


def berthe():
    p = face(NAVY, hair=SILVER, clothes=NAVY, hair_style="bun", collar=WHITE)
    p.rect(9, 16, 15, 17, GREY)                 # spectacles
    p.rect(17, 16, 23, 17, GREY)
    return p


def jules():
    p = face(TEAL, hair=STRAW, clothes=RED)
    for x in (10, 12, 20, 22):                   # freckles
        p.put(x, 21, ROSE)
    p.rect(13, 25, 20, 27, RED)                  # a grin
    p.rect(14, 25, 19, 26, WHITE)
    return p


def anselme():
    p = face(BLUE, hair=WHITE, clothes=BROWN, hair_style="bald")
    p.ellipse(16, 27, 9, 7, WHITE)               # the beard
    p.rect(13, 24, 20, 25, RED)
    p.rect(2, 8, 30, 11, BLACK)                  # the hat
    p.rect(8, 0, 24, 9, BLACK)
    p.rect(8, 6, 24, 8, RED)
    return p


def pataud():
    p = Canvas(32, 40, LIME)
    p.ellipse(16, 20, 11, 12, GREY)              # head
    p.ellipse(6, 14, 4, 9, BLACK)                # ears
    p.ellipse(26, 14, 4, 9, BLACK)
    p.ellipse(16, 27, 7, 6, WHITE)               # muzzle
    p.rect(11, 16, 14, 19, BLACK)
    p.rect(18, 16, 21, 19, BLACK)
    p.ellipse(16, 24, 3, 2, BLACK)               # nose
    p.rect(15, 30, 18, 35, ROSE)                 # tongue
    p.rect(4, 36, 28, 40, RED)                   # collar
    return p


def mariette():
    p = face(AQUA, hair=BROWN, clothes=NAVY, hair_style="long", collar=ROSE)
    p.polygon([(0, 12), (32, 12), (26, 6), (6, 6)], YELLOW)      # rain hat
    p.rect(9, 1, 23, 7, YELLOW)
    p.rect(0, 31, 32, 34, ROSE)                                  # scarf
    return p


def heron():
    p = Canvas(32, 40, AQUA)
    p.rect(12, 20, 18, 40, SILVER)               # neck
    p.ellipse(14, 14, 8, 7, WHITE)               # head
    p.polygon([(20, 12), (32, 15), (20, 17)], STRAW)               # beak
    p.rect(10, 12, 13, 15, BLACK)                # eye
    p.polygon([(6, 9), (0, 4), (10, 8)], BLACK)  # crest
    p.rect(2, 32, 12, 40, GREY)                  # back feathers
    return p


def chouette():
    p = Canvas(32, 40, GREY)
    p.ellipse(16, 22, 14, 17, BROWN)
    p.polygon([(3, 2), (10, 10), (4, 12)], BROWN)                  # ear tufts
    p.polygon([(29, 2), (22, 10), (28, 12)], BROWN)
    p.ellipse(10, 18, 6, 6, STRAW)
    p.ellipse(22, 18, 6, 6, STRAW)
    p.ellipse(10, 18, 3.5, 3.5, YELLOW)
    p.ellipse(22, 18, 3.5, 3.5, YELLOW)
    p.rect(9, 17, 12, 20, BLACK)
    p.rect(21, 17, 24, 20, BLACK)
    p.polygon([(14, 23), (18, 23), (16, 29)], YELLOW)              # beak
    for y in (30, 34):
        for x in (9, 15, 21):
            p.rect(x, y, x + 3, y + 1, STRAW)
    return p


def herisson():
    p = Canvas(32, 40, NAVY)
    p.ellipse(18, 24, 14, 13, BROWN)             # spines
    for x, y in ((6, 14), (10, 10), (16, 8), (22, 9), (28, 13), (30, 20), (4, 22)):
        p.polygon([(x - 2, y + 4), (x + 2, y + 4), (x, y - 3)], BROWN)
    p.ellipse(12, 28, 9, 8, STRAW)               # face
    p.ellipse(4, 31, 3, 2.5, BLACK)              # nose
    p.rect(11, 25, 13, 27, BLACK)
    p.rect(11, 33, 16, 34, BROWN)
    p.rect(0, 38, 32, 40, GREEN)
    return p


def odile():
    p = face(BLUE, hair=WHITE, clothes=RED, hair_style="long", collar=ROSE)
    p.ellipse(16, 7, 11, 5, WHITE)
    p.rect(10, 22, 12, 23, ROSE)                 # rosy cheeks
    p.rect(20, 22, 22, 23, ROSE)
    p.polygon([(0, 34), (32, 34), (32, 40), (0, 40)], RED)          # the shawl
    for x in range(2, 32, 6):
        p.rect(x, 36, x + 2, 38, YELLOW)
    return p


def biquette():
    p = Canvas(32, 40, BLUE)
    p.polygon([(8, 8), (2, 0), (5, 0), (12, 6)], BLACK)            # horns
    p.polygon([(24, 8), (30, 0), (27, 0), (20, 6)], BLACK)
    p.ellipse(16, 18, 9, 11, BROWN)
    p.ellipse(4, 14, 5, 2.5, BROWN)              # ears
    p.ellipse(28, 14, 5, 2.5, BROWN)
    p.rect(9, 14, 13, 17, STRAW)                 # eyes with slit pupils
    p.rect(19, 14, 23, 17, STRAW)
    p.rect(10, 15, 12, 16, BLACK)
    p.rect(20, 15, 22, 16, BLACK)
    p.ellipse(16, 27, 5, 4, WHITE)               # snout
    p.rect(14, 26, 15, 28, BLACK)
    p.rect(18, 26, 19, 28, BLACK)
    p.polygon([(13, 31), (19, 31), (16, 40)], WHITE)               # beard
    return p


def cloud_face(background, size):
    """A cloud with a face: the Wind and his daughter."""
    p = Canvas(32, 40, background)
    for cx, cy, rx, ry in ((16, 20, 14 * size, 12 * size), (8, 14, 7 * size, 7 * size), (24, 13, 8 * size, 8 * size),
                           (16, 9, 9 * size, 7 * size)):
        p.ellipse(cx, cy, rx, ry, WHITE)
    p.ellipse(16, 30, 13 * size, 4 * size, SILVER)
    p.rect(10, 15, 13, 19, BLACK)
    p.rect(19, 15, 22, 19, BLACK)
    p.rect(8, 21, 11, 23, ROSE)
    p.rect(21, 21, 24, 23, ROSE)
    return p


def tourbillon():
    p = cloud_face(NAVY, 1.0)
    p.rect(8, 12, 14, 14, GREY)                  # bushy eyebrows
    p.rect(18, 12, 24, 14, GREY)
    p.ellipse(16, 26, 4, 2, GREY)                # a mouth that blows
    return p


def brisette():
    p = cloud_face(NAVY, 0.8)
    p.rect(14, 24, 19, 25, RED)
    return p


# --- close-ups for the picture zones ----------------------------------------------

def letter():
    p = Canvas(32, 40, NAVY)
    p.rect(2, 4, 30, 38, WHITE)
    p.rect(24, 6, 29, 12, RED)
    for words, y in (("AU", 8), ("VENT", 14), ("MONT", 24), ("SOUFFLÉ", 30)):
        small_text(p, 4, y, words, NAVY)
    return p


def signpost():
    p = Canvas(32, 40, BLUE)
    p.rect(0, 30, 32, 40, LIME)
    p.rect(14, 4, 18, 40, BROWN)
    p.polygon([(1, 6), (27, 6), (31, 10), (27, 14), (1, 14)], WHITE)
    small_text(p, 3, 8, "LAC", NAVY)
    p.polygon([(31, 17), (5, 17), (1, 21), (5, 25), (31, 25)], WHITE)
    small_text(p, 9, 19, "VALM.", NAVY)
    return p


def lake_map():
    p = Canvas(32, 40, STRAW)
    p.frame(0, 0, 32, 40, BROWN, 2)
    p.ellipse(16, 22, 12, 13, BLUE)
    for y, x in ((31, 8), (27, 11), (23, 14), (19, 17), (15, 20)):
        p.rect(x, y, x + 2, y + 1, WHITE)         # the way across, dotted
    for d in range(4):                            # the cove, marked with a cross
        p.put(21 + d, 9 + d, RED)
        p.put(24 - d, 9 + d, RED)
    small_text(p, 4, 3, "LAC", BROWN)
    return p


def weathervane():
    p = Canvas(32, 40, BLUE)
    p.rect(15, 20, 17, 40, BLACK)
    p.rect(4, 27, 28, 28, BLACK)                 # the arrow
    p.polygon([(28, 24), (32, 27), (28, 31)], BLACK)
    p.polygon([(4, 24), (0, 24), (2, 27), (0, 31), (4, 31)], BLACK)
    p.ellipse(16, 15, 7, 5, BLACK)               # the rooster
    p.ellipse(22, 8, 3, 3, BLACK)
    p.polygon([(9, 13), (4, 4), (11, 10)], BLACK)
    p.polygon([(24, 8), (28, 9), (24, 10)], YELLOW)
    p.rect(20, 3, 23, 5, RED)
    return p
