"""Drawing helpers for the demo game's pictures: a canvas of logical colours
0-15 with shapes, a small capital font, the fitting of 8 x 1 cells to two
colours, and an indexed PNG writer. Standard library only."""
import math
import struct
import zlib

# The logical colours as the pictures use them.
(BLACK, NAVY, GREEN, TEAL, RED, SKIN, BROWN, SILVER,
 GREY, BLUE, LIME, AQUA, ROSE, STRAW, YELLOW, WHITE) = range(16)

# The adapter colours of an RGBI monitor.
ADAPTER = [(0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170), (170, 85, 0),
           (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85), (85, 255, 255), (255, 85, 85),
           (255, 85, 255), (255, 255, 85), (255, 255, 255)]

# The EGA colour pairs of each logical colour (colours.toml keeps the same
# choice); a pair of two colours is a checkerboard, which the eye mixes.
EGA_PAIRS = [(0, 0), (1, 1), (2, 2), (3, 3), (4, 4), (12, 15), (6, 6), (7, 7),
             (8, 8), (9, 9), (10, 10), (11, 11), (12, 12), (14, 6), (14, 14), (15, 15)]


def mixed(pair):
    a, b = ADAPTER[pair[0]], ADAPTER[pair[1]]
    return tuple((a[i] + b[i]) // 2 for i in range(3))


# How each logical colour looks: the palette written into the PNG files.
LOOK = [mixed(p) for p in EGA_PAIRS]

# Pixels are taller than wide on the 4:3 screen: a round shape of vertical
# radius r is 1.2 r wide.
ASPECT = 1.2


class Canvas:
    def __init__(self, width, height, colour=BLACK):
        self.width, self.height = width, height
        self.px = [[colour] * width for _ in range(height)]

    # --- pixels and shapes -------------------------------------------------

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        """Fills x0..x1-1, y0..y1-1."""
        for y in range(max(0, y0), min(self.height, y1)):
            row = self.px[y]
            for x in range(max(0, x0), min(self.width, x1)):
                row[x] = colour

    def frame(self, x0, y0, x1, y1, colour, width=1):
        self.rect(x0, y0, x1, y0 + width, colour)
        self.rect(x0, y1 - width, x1, y1, colour)
        self.rect(x0, y0, x0 + width, y1, colour)
        self.rect(x1 - width, y0, x1, y1, colour)

    def ellipse(self, cx, cy, rx, ry, colour, pattern=None):
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1:
                    self.put(x, y, pattern(x, y) if pattern else colour)

    def disc(self, cx, cy, r, colour):
        """A disc that looks round on the screen."""
        self.ellipse(cx, cy, r * ASPECT, r, colour)

    def polygon(self, points, colour, pattern=None):
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(self.height, int(math.ceil(max(ys))) + 1)):
            yc = y + 0.5
            xs = []
            for i in range(len(points)):
                (xa, ya), (xb, yb) = points[i], points[(i + 1) % len(points)]
                if (ya <= yc < yb) or (yb <= yc < ya):
                    xs.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for k in range(0, len(xs) - 1, 2):
                for x in range(int(math.ceil(xs[k] - 0.5)), int(math.ceil(xs[k + 1] - 0.5))):
                    self.put(x, y, pattern(x, y) if pattern else colour)

    def line(self, x0, y0, x1, y1, colour, width=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            self.rect(int(round(x - (width - 1) / 2)), int(round(y - (width - 1) / 2)),
                      int(round(x - (width - 1) / 2)) + width, int(round(y - (width - 1) / 2)) + width, colour)

    def thick_line(self, x0, y0, x1, y1, colour, half):
        """A bar of half-width `half` from (x0, y0) to (x1, y1)."""
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy) or 1
        ox, oy = -dy / n * half, dx / n * half
        self.polygon([(x0 + ox, y0 + oy), (x1 + ox, y1 + oy), (x1 - ox, y1 - oy), (x0 - ox, y0 - oy)], colour)

    def text(self, x, y, words, colour, sx=1, sy=1, gap=1):
        """Capitals of FONT, each pixel sx x sy; returns the x after the text."""
        for ch in words:
            glyph = FONT[ch]
            top = y - (len(glyph) - 7) * sy      # an accent stands above the line
            for r, bits in enumerate(glyph):
                for c, bit in enumerate(bits):
                    if bit == '#':
                        self.rect(x + c * sx, top + r * sy, x + (c + 1) * sx, top + (r + 1) * sy, colour)
            x += (len(glyph[0]) + gap) * sx
        return x

    def crop(self, x, y, w, h):
        part = Canvas(w, h)
        for r in range(h):
            part.px[r] = self.px[y + r][x:x + w]
        return part

    # --- the two-colour cells ----------------------------------------------

    def fit(self):
        """Brings every 8 x 1 cell to at most two colours: the pair that
        shows the cell best, each pixel taking the nearer of the two.
        Returns the number of cells changed."""
        changed = 0
        for row in self.px:
            for x in range(0, self.width, 8):
                cell = row[x:x + 8]
                colours = set(cell)
                if len(colours) <= 2:
                    continue
                best = None
                for a in colours:
                    for b in colours:
                        if a < b:
                            cost = sum(min(distance(p, a), distance(p, b)) for p in cell)
                            if best is None or cost < best[0]:
                                best = (cost, a, b)
                _, a, b = best
                row[x:x + 8] = [p if p in (a, b) else (a if distance(p, a) <= distance(p, b) else b) for p in cell]
                changed += 1
        return changed

    def check(self, name):
        for y, row in enumerate(self.px):
            for x in range(0, self.width, 8):
                if len(set(row[x:x + 8])) > 2:
                    raise SystemExit(f"{name}: the cell at x {x}, y {y} has more than two colours")

    def save(self, path):
        if self.width % 8 or self.height % 8:
            raise SystemExit(f"{path}: {self.width} x {self.height} is not a multiple of 8")
        self.check(path)
        raw = b"".join(b"\0" + bytes(row) for row in self.px)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 3, 0, 0, 0)))
            f.write(chunk(b"PLTE", b"".join(bytes(c) for c in LOOK)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
            f.write(chunk(b"IEND", b""))


def distance(a, b):
    if a == b:
        return 0
    return sum((LOOK[a][i] - LOOK[b][i]) ** 2 for i in range(3))


def checker(a, b):
    """A pattern of two logical colours, alternating pixel by pixel."""
    return lambda x, y: a if (x + y) % 2 == 0 else b


# Capitals, digits and a few signs, 5 pixels wide and 7 high.
FONT = {
    'A': [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    'B': ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    'C': [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    'D': ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    'E': ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    'F': ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    'G': [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."],
    'H': ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    'I': ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    'J': ["..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."],
    'K': ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    'L': ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    'M': ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    'N': ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    'O': [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    'P': ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    'R': ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    'S': [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    'T': ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    'U': ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    'V': ["#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
    'X': ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    'Y': ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    'Z': ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    'É': ["...#.", "#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "'": ["#", "#", ".", ".", ".", ".", "."],
    '!': ["#", "#", "#", "#", "#", ".", "#"],
    '?': [".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."],
    '.': [".", ".", ".", ".", ".", ".", "#"],
    '-': ["...", "...", "...", "###", "...", "...", "..."],
    '>': ["#..", ".#.", "..#", "..#", "..#", ".#.", "#.."],
    ' ': ["...", "...", "...", "...", "...", "...", "..."],
    '1': [".#.", "##.", ".#.", ".#.", ".#.", ".#.", "###"],
    '2': [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    '3': ["####.", "....#", "....#", ".###.", "....#", "....#", "####."],
    '4': ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    '5': ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    '6': [".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."],
    '7': ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
}


# Small capitals, 3 pixels wide and 5 high, for writing on things.
SMALL = {
    'A': [".#.", "#.#", "###", "#.#", "#.#"], 'C': [".##", "#..", "#..", "#..", ".##"],
    'E': ["###", "#..", "##.", "#..", "###"], 'F': ["###", "#..", "##.", "#..", "#.."],
    'L': ["#..", "#..", "#..", "#..", "###"], 'M': ["#.#", "###", "###", "#.#", "#.#"],
    'N': ["##.", "#.#", "#.#", "#.#", "#.#"], 'O': [".#.", "#.#", "#.#", "#.#", ".#."],
    'S': [".##", "#..", ".#.", "..#", "##."], 'T': ["###", ".#.", ".#.", ".#.", ".#."],
    'U': ["#.#", "#.#", "#.#", "#.#", "###"], 'V': ["#.#", "#.#", "#.#", "#.#", ".#."],
    'R': ["##.", "#.#", "##.", "#.#", "#.#"], 'I': ["#", "#", "#", "#", "#"],
    'B': ["##.", "#.#", "##.", "#.#", "##."], 'D': ["##.", "#.#", "#.#", "#.#", "##."],
    'G': [".##", "#..", "#.#", "#.#", ".##"], 'H': ["#.#", "#.#", "###", "#.#", "#.#"],
    'P': ["##.", "#.#", "##.", "#..", "#.."], 'Q': [".#.", "#.#", "#.#", "##.", ".##"],
    '>': ["#..", ".#.", "..#", ".#.", "#.."],
    '<': ["..#", ".#.", "#..", ".#.", "..#"], ' ': ["..", "..", "..", "..", ".."],
    'É': [".#.", "###", "#..", "##.", "#..", "###"], 'X': ["#.#", "#.#", ".#.", "#.#", "#.#"],
    'K': ["#.#", "#.#", "##.", "#.#", "#.#"], 'Z': ["###", "..#", ".#.", "#..", "###"], 'Y': ["#.#", "#.#", ".#.", ".#.", ".#."],
    '-': ["...", "...", "###", "...", "..."], '.': [".", ".", ".", ".", "#"],
}


def small_text(c, x, y, words, colour):
    for ch in words:
        glyph = SMALL[ch]
        top = y - (len(glyph) - 5)             # an accent stands above the line
        for r, bits in enumerate(glyph):
            for col, bit in enumerate(bits):
                if bit == '#':
                    c.put(x + col, top + r, colour)
        x += len(glyph[0]) + 1
    return x


def text_width(words, sx=1, gap=1):
    return sum((len(FONT[ch][0]) + gap) * sx for ch in words) - gap * sx
