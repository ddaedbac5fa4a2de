#!/usr/bin/env python3
"""Draws every picture of the demo game "La Lettre au Vent" as indexed PNG
files in the logical colours 0-15, each 8 x 1 cell in at most two colours.
Run it from anywhere: python3 games/demo/draw_pictures.py. It needs only the
Python standard library."""
import os

import portraits
import scenes
from canvas import (BLACK, NAVY, GREEN, TEAL, RED, BROWN, BLUE, LIME, AQUA, ROSE, STRAW, YELLOW, WHITE, FONT,
                    Canvas, text_width)
from figures import flying_letter, kite, sky_rows, windmill

HERE = os.path.dirname(os.path.abspath(__file__))
SCENE_W, SCENE_H = 320, 144


def out(canvas, relative, fit=True):
    """Fits the cells, saves the picture and says how many cells were fitted."""
    fitted = canvas.fit() if fit else 0
    canvas.save(os.path.join(HERE, relative))
    print(f"{relative}: {canvas.width} x {canvas.height}" + (f", {fitted} cells fitted" if fitted else ""))


def part(scene, variant, relative, x, y, w, h):
    """A picture drawn over the scene at (x, y): the piece of `variant` (the
    scene with something changed) that covers the change. Fails if the change
    reaches outside the piece, so that the picture always joins the scene."""
    if x % 8:
        raise SystemExit(f"{relative}: x {x} is not on a cell boundary")
    for r in range(scene.height):
        for c in range(scene.width):
            if scene.px[r][c] != variant.px[r][c] and not (x <= c < x + w and y <= r < y + h):
                raise SystemExit(f"{relative}: a change at ({c}, {r}) lies outside the piece {x}, {y}, {w} x {h}")
    out(variant.crop(x, y, w, h), relative, fit=False)


# --- the panel ----------------------------------------------------------------

def arrow(c, cx, cy, direction, colour):
    """A small triangle pointing up, down, left or right."""
    for i in range(5):
        if direction in ("up", "down"):
            y = cy - 2 + i if direction == "up" else cy + 2 - i
            c.rect(cx - i * 2 + 1, y, cx + i * 2 + 1, y + 1, colour)
        else:
            x = cx - 2 + i if direction == "left" else cx + 2 - i
            c.rect(x, cy - i, x + 1, cy + i + 1, colour)


def panel(relative, wood, face):
    """The panel below the scene: the portrait's place, the buttons to change
    person and choice and to confirm, the text window and the game's name."""
    p = Canvas(320, 56, BLACK)
    p.rect(0, 0, 8, 56, wood)
    p.rect(312, 0, 320, 56, wood)
    p.rect(0, 48, 320, 56, wood)
    p.rect(8, 48, 312, 56, NAVY)
    p.text(160 - text_width("LA LETTRE AU VENT") // 2, 49, "LA LETTRE AU VENT", YELLOW)
    p.rect(8, 0, 40, 40, NAVY)                       # the portrait's place
    p.text(19, 12, "?", BLUE, 2, 2)
    for x0, direction in ((8, "left"), (24, "right")):  # previous and next person
        p.rect(x0, 40, x0 + 16, 48, face)
        p.rect(x0 + 15, 40, x0 + 16, 48, BLACK)
        arrow(p, x0 + 7, 43, direction, WHITE)
    for y0 in (0, 16, 32):                            # previous choice, next choice, confirm
        p.rect(40, y0, 80, y0 + 16, face)
        p.rect(40, y0 + 15, 80, y0 + 16, BLACK)
        p.rect(40, y0, 41, y0 + 16, BLACK)
    arrow(p, 59, 7, "up", WHITE)
    arrow(p, 59, 23, "down", WHITE)
    p.text(55, 36, "OK", WHITE)
    out(p, relative)


# --- the title page -----------------------------------------------------------

def shaded_text(c, x, y, words, rows, sx, sy):
    """Big capitals whose rows of pixels take the colours of `rows`, top first."""
    for ch in words:
        glyph = FONT[ch]
        for r, bits in enumerate(glyph):
            for col, bit in enumerate(bits):
                if bit == '#':
                    for yy in range(sy):
                        colour = rows[min(len(rows) - 1, (r * sy + yy) * len(rows) // (7 * sy))]
                        c.rect(x + col * sx, y + r * sy + yy, x + (col + 1) * sx, y + r * sy + yy + 1, colour)
        x += (len(glyph[0]) + 1) * sx


def title():
    t = Canvas(320, 200, NAVY)
    sky_rows(t, 96, 144, [(NAVY, BLUE), BLUE, (BLUE, AQUA), AQUA])
    t.rect(0, 144, 320, 200, AQUA)
    for x, y in ((14, 6), (300, 10), (36, 60), (290, 70), (150, 94), (8, 88), (222, 4), (96, 50), (262, 46)):
        t.put(x, y, WHITE)
    # Hills, the village and its windmill.
    t.ellipse(40, 172, 140, 40, GREEN)
    t.ellipse(280, 168, 120, 44, GREEN)
    t.ellipse(160, 200, 220, 36, LIME)
    for x, h, roof in ((24, 16, RED), (42, 22, ROSE), (62, 14, RED), (80, 18, ROSE)):
        t.rect(x, 150 - h, x + 16, 152, WHITE)
        t.polygon([(x - 2, 151 - h), (x + 18, 151 - h), (x + 8, 141 - h)], roof)
        t.rect(x + 6, 144, x + 10, 152, BROWN)
    windmill(t, 268, 146, 1.3, 25)
    # The road, winding up to the village.
    t.polygon([(150, 200), (196, 200), (118, 164), (84, 154), (78, 156), (108, 170)], STRAW)
    flying_letter(t, 164, 120)
    for k, (x0, y0) in enumerate(((40, 108), (56, 120), (32, 132))):   # wind lines behind it
        t.rect(x0, y0, x0 + 56 - 12 * k, y0 + 1, WHITE)
    # The name, in rows of light to warm yellow, on the plain night-blue sky.
    rows = [WHITE, WHITE, YELLOW, YELLOW, YELLOW, STRAW, STRAW]
    sx, sy = 4, 5
    for words, y in (("LA LETTRE", 10), ("AU VENT", 52)):
        shaded_text(t, 160 - text_width(words, sx) // 2, y, words, rows, sx, sy)
    t.text(160 - text_width("APPUYEZ SUR ENTRÉE") // 2, 190, "APPUYEZ SUR ENTRÉE", NAVY)
    out(t, "title.png")


# --- the chapters ------------------------------------------------------------------

def pieces(scene_of, chapter, name, changes, boxes):
    """Pictures cut from the scene: for each change (the keywords of the
    scene's drawing) the piece in its box (x, y, w, h)."""
    plain = scene_of()
    plain.fit()
    for n, (change, box) in enumerate(zip(changes, boxes), 1):
        variant = scene_of(**change)
        variant.fit()
        suffix = f"_{n}" if len(changes) > 1 else ""
        part(plain, variant, f"chapter{chapter}/{name}{suffix}.png", *box)


def chapter(n, scene_of, persons, close_ups=()):
    out(scene_of(), f"chapter{n}/scene.png")
    panel(f"chapter{n}/panel.png", BROWN, TEAL)
    for name in persons + list(close_ups):
        out(getattr(portraits, name)(), f"chapter{n}/{name}.png")


def chapter0():
    chapter(0, scenes.valmaure, ["berthe", "jules"], ["letter"])
    pieces(scenes.valmaure, 0, "berthe_letter", [dict(berthe_arm_up=True)], [(96, 56, 40, 56)])
    spots = ((44, 46), (76, 41), (108, 48))
    pieces(scenes.valmaure, 0, "pigeon", [dict(pigeons=[p]) for p in spots],
           [(32, 38, 24, 8), (64, 33, 24, 8), (96, 40, 24, 8)])


def chapter1():
    chapter(1, scenes.ridge, ["anselme", "pataud"], ["signpost"])
    spots = ((80, 60), (96, 52), (116, 58))
    pieces(scenes.ridge, 1, "note", [dict(notes=[p]) for p in spots],
           [(72, 56, 16, 16), (88, 48, 16, 16), (112, 56, 16, 16)])
    pieces(scenes.ridge, 1, "pataud_up", [dict(dog_up=True)], [(200, 80, 72, 48)])


def chapter2():
    chapter(2, scenes.lake, ["mariette", "heron"], ["lake_map"])
    spots = ((194, 104, True), (222, 86, True), (250, 102, False))
    pieces(scenes.lake, 2, "fish", [dict(fish=[p]) for p in spots],
           [(184, 98, 24, 16), (216, 80, 16, 16), (240, 99, 24, 8)])


def chapter3():
    chapter(3, scenes.forest, ["chouette", "herisson"])
    spots = ((116, 132), (210, 124), (136, 116), (192, 110), (148, 104))
    pieces(scenes.forest, 3, "firefly", [dict(fireflies=[p]) for p in spots],
           [(112, 130, 8, 8), (200, 122, 16, 8), (128, 114, 16, 8), (184, 108, 16, 8), (144, 102, 8, 8)])
    pieces(scenes.forest, 3, "lantern", [dict(lantern=True)], [(32, 96, 80, 40)])


def chapter4():
    chapter(4, scenes.mountain, ["odile", "biquette"], ["weathervane"])
    pieces(scenes.mountain, 4, "goat_aside", [dict(goat_aside=True)], [(176, 96, 80, 40)])
    spots = ((140, 14), (124, 34), (150, 50), (106, 22))
    pieces(scenes.mountain, 4, "snow", [dict(snow=[p]) for p in spots],
           [(136, 14, 8, 8), (120, 34, 8, 8), (144, 50, 16, 8), (104, 22, 8, 8)])


def chapter5():
    chapter(5, scenes.cave, ["tourbillon", "brisette"])
    pieces(scenes.cave, 5, "awake", [dict(awake=True)], [(160, 16, 128, 88)])
    spots = ((40, 96), (120, 40), (300, 100))
    pieces(scenes.cave, 5, "swirl", [dict(swirls=[p]) for p in spots],
           [(24, 80, 32, 32), (104, 24, 32, 32), (280, 88, 40, 32)])
    spots = ((96, 100), (112, 92), (128, 104))
    pieces(scenes.cave, 5, "note", [dict(notes=[p]) for p in spots],
           [(88, 96, 16, 16), (104, 88, 16, 16), (120, 96, 16, 16)])


def chapter6():
    chapter(6, scenes.festival, ["berthe", "jules"])
    the_end()


def the_end():
    """The last picture, which covers the whole screen."""
    e = Canvas(320, 200, BLUE)
    sky_rows(e, 104, 136, [(BLUE, AQUA), AQUA])
    e.rect(0, 136, 320, 200, AQUA)
    e.disc(36, 24, 13, YELLOW)
    rows = [WHITE, WHITE, YELLOW, YELLOW, YELLOW, STRAW, STRAW]
    shaded_text(e, 160 - text_width("FIN", 8) // 2, 24, "FIN", rows, 8, 9)
    kite(e, 262, 40, 9, tail_length=18)
    kite(e, 60, 70, 6, face=YELLOW, cross=RED, tail=AQUA, tail_length=14, angle=1)
    kite(e, 290, 92, 5, face=LIME, cross=NAVY, tail=RED, tail_length=10, angle=2)
    e.ellipse(70, 176, 150, 46, GREEN)
    e.ellipse(270, 170, 120, 48, LIME)
    e.rect(0, 184, 320, 200, GREEN)
    for x, h, roof in ((40, 16, RED), (58, 22, ROSE), (78, 14, RED), (96, 18, ROSE)):
        e.rect(x, 160 - h, x + 16, 162, WHITE)
        e.polygon([(x - 2, 161 - h), (x + 18, 161 - h), (x + 8, 151 - h)], roof)
        e.rect(x + 6, 154, x + 10, 162, BROWN)
    windmill(e, 244, 152, 1.3, 15)
    for x, y in ((150, 112), (168, 104), (186, 116)):
        e.line(x - 5, y - 3, x, y, NAVY)
        e.line(x, y, x + 5, y - 3, NAVY)
    e.rect(0, 186, 320, 200, NAVY)
    e.text(160 - text_width("MERCI D'AVOIR JOUÉ !") // 2, 190, "MERCI D'AVOIR JOUÉ !", YELLOW)
    out(e, "chapter6/the_end.png")


if __name__ == "__main__":
    title()
    for draw in (chapter0, chapter1, chapter2, chapter3, chapter4, chapter5, chapter6):
        draw()
