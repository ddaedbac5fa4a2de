#!/usr/bin/env python3
"""Draws the example game's pictures as indexed PNG files in the logical
colours 0-15. Every 8 x 1 cell keeps to two colours. Run it from this folder;
it needs only the Python standard library."""
import struct
import zlib

# The usual look of the sixteen logical colours, for viewing and drawing.
PALETTE = [(0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170), (170, 85, 0),
           (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85), (85, 255, 255), (255, 85, 85),
           (255, 85, 255), (255, 255, 85), (255, 255, 255)]
BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, GREY = range(8)
DARK_GREY, LIGHT_BLUE, LIGHT_GREEN, LIGHT_CYAN, LIGHT_RED, PINK, YELLOW, WHITE = range(8, 16)


class Picture:
    def __init__(self, width, height, colour=BLACK):
        self.width, self.height = width, height
        self.rows = [[colour] * width for _ in range(height)]

    def rect(self, x0, y0, x1, y1, colour):
        """Fills x0..x1-1, y0..y1-1."""
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.rows[y][x] = colour

    def disc(self, cx, cy, r, colour):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r and 0 <= x < self.width and 0 <= y < self.height:
                    self.rows[y][x] = colour

    def check(self, name):
        for y, row in enumerate(self.rows):
            for x in range(0, self.width, 8):
                if len(set(row[x:x + 8])) > 2:
                    raise SystemExit(f"{name}: the cell at x {x}, y {y} has more than two colours")

    def save(self, name):
        self.check(name)
        raw = b"".join(b"\0" + bytes(row) for row in self.rows)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        with open(name, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 3, 0, 0, 0)))
            f.write(chunk(b"PLTE", b"".join(bytes(c) for c in PALETTE)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
            f.write(chunk(b"IEND", b""))


def panel(name):
    """The panel below the scene: the portrait's place and, left of the text
    window, the buttons of the persons and of the choices."""
    p = Picture(320, 56, BLACK)
    p.rect(8, 0, 40, 40, BLUE)                 # under the portrait: talk
    p.rect(8, 40, 24, 48, LIGHT_RED)           # previous person
    p.rect(24, 40, 40, 48, LIGHT_GREEN)        # next person
    p.rect(48, 0, 80, 16, CYAN)                # previous choice
    p.rect(48, 16, 80, 32, LIGHT_CYAN)         # next choice
    p.rect(48, 32, 80, 48, YELLOW)             # confirm
    p.save(name)


def title():
    p = Picture(320, 200, BLUE)
    p.rect(0, 120, 320, 200, CYAN)
    p.disc(160, 80, 40, YELLOW)
    for x in range(40, 280, 48):
        p.rect(x, 150, x + 32, 158, WHITE)
    p.save("title.png")


def harbour():
    p = Picture(320, 144, LIGHT_BLUE)
    p.disc(264, 32, 20, YELLOW)                # the sun, zone picture_1
    p.rect(0, 96, 320, 144, BLUE)              # the sea
    p.rect(0, 112, 96, 144, BROWN)             # the quay
    p.rect(136, 88, 232, 104, BROWN)           # the hull
    p.rect(176, 40, 184, 88, BROWN)            # the mast
    p.rect(184, 48, 216, 80, WHITE)            # the sail
    p.save("chapter0/scene.png")


def island():
    p = Picture(320, 144, LIGHT_CYAN)
    p.rect(0, 96, 320, 144, BLUE)
    p.disc(160, 120, 40, GREEN)                # the island
    p.rect(0, 104, 320, 144, BLUE)
    p.rect(152, 56, 160, 80, BROWN)            # the palm trunk
    p.disc(156, 52, 10, LIGHT_GREEN)
    p.save("chapter1/scene.png")


def portrait(name, skin, hat, coat):
    p = Picture(32, 40, BLUE)
    p.rect(8, 0, 24, 8, hat)
    p.disc(16, 16, 8, skin)
    p.rect(4, 26, 28, 40, coat)
    p.save(name)


def ship_picture():
    p = Picture(64, 32, LIGHT_BLUE)
    p.rect(0, 24, 64, 32, BLUE)
    p.rect(8, 16, 56, 24, BROWN)
    p.rect(24, 0, 48, 16, WHITE)
    p.save("chapter0/ship.png")


def gull(name, wings_up):
    p = Picture(16, 8, LIGHT_BLUE)
    if wings_up:
        p.rect(0, 1, 4, 3, WHITE); p.rect(12, 1, 16, 3, WHITE); p.rect(4, 3, 12, 5, WHITE)
    else:
        p.rect(0, 4, 16, 6, WHITE)
    p.save(name)


def map_picture():
    p = Picture(32, 40, CYAN)
    p.disc(16, 20, 10, GREEN)
    p.rect(14, 18, 18, 22, RED)
    p.save("chapter0/map.png")


if __name__ == "__main__":
    title()
    harbour()
    island()
    panel("chapter0/panel.png")
    panel("chapter1/panel.png")
    portrait("chapter0/captain.png", PINK, BLACK, BLUE)
    portrait("chapter0/sailor.png", PINK, WHITE, RED)
    portrait("chapter1/hermit.png", BROWN, GREY, GREEN)
    ship_picture()
    gull("chapter0/gull_1.png", True)
    gull("chapter0/gull_2.png", False)
    map_picture()
