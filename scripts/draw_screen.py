#!/usr/bin/python3
"""Draws a terminal screen, captured with its colours (tmux capture-pane -p -e -N), into a PNG.

Every cell is painted in its own colours with DejaVu Sans Mono. The sixteen terminal colours are
the PC's (the palette of the Linux console), so the picture shows the program's screen attributes
as a PC would. Box-drawing lines and block elements are drawn as shapes, not taken from the font,
so that frames join from cell to cell at any cell size. The same capture always gives the same
bytes: nothing in the picture depends on the time or on the machine beyond the font and Pillow.

    draw_screen.py [--cols 80] [--rows 25] [--size 20] CAPTURE.txt OUT.png
"""

import argparse
import re
import sys
import unicodedata

from PIL import Image, ImageDraw, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
FONT_REGULAR = FONT_DIR + "DejaVuSansMono.ttf"
FONT_BOLD = FONT_DIR + "DejaVuSansMono-Bold.ttf"

# The sixteen colours in terminal order (black, red, green, yellow, blue, magenta, cyan, white,
# then the bright ones): the PC palette, where "yellow" is the PC's brown.
BASE16 = [
    (0x00, 0x00, 0x00), (0xAA, 0x00, 0x00), (0x00, 0xAA, 0x00), (0xAA, 0x55, 0x00),
    (0x00, 0x00, 0xAA), (0xAA, 0x00, 0xAA), (0x00, 0xAA, 0xAA), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0xFF, 0x55, 0x55), (0x55, 0xFF, 0x55), (0xFF, 0xFF, 0x55),
    (0x55, 0x55, 0xFF), (0xFF, 0x55, 0xFF), (0x55, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
DEFAULT_FG = 7
DEFAULT_BG = 0


def palette(n):
    """The colour of entry n of the 256-colour palette."""
    if n < 16:
        return BASE16[n]
    if n < 232:
        n -= 16
        levels = [0, 95, 135, 175, 215, 255]
        return (levels[n // 36], levels[n // 6 % 6], levels[n % 6])
    grey = 8 + 10 * (n - 232)
    return (grey, grey, grey)


class Style:
    """The graphic rendition in force: colours are None (the default), a palette index or RGB."""

    def __init__(self):
        self.reset()

    def reset(self):
        self.fg = None
        self.bg = None
        self.bold = False
        self.underline = False
        self.reverse = False
        self.hidden = False

    def copy(self):
        other = Style()
        other.__dict__.update(self.__dict__)
        return other

    def apply(self, params):
        """Applies the parameters of one SGR sequence (the text between ESC [ and m)."""
        fields = [f.split(":") for f in params.split(";")] if params else [["0"]]
        i = 0
        while i < len(fields):
            parts = [int(p) if p.isdigit() else 0 for p in fields[i]]
            code = parts[0]
            if code in (38, 48):
                # An extended colour: 38;5;n or 38;2;r;g;b, or the same as sub-parameters
                # (38:5:n, 38:2:r:g:b, 38:2::r:g:b).
                if len(parts) > 1:
                    kind, values, used = parts[1], parts[2:], 0
                else:
                    following = [int(f[0]) if f[0].isdigit() else 0 for f in fields[i + 1:i + 5]]
                    kind, values = (following[0], following[1:]) if following else (None, [])
                    used = 2 if kind == 5 else 4 if kind == 2 else 0
                colour = None
                if kind == 5 and values:
                    colour = values[0] & 255
                elif kind == 2 and len(values) >= 3:
                    colour = tuple(min(v, 255) for v in values[-3:])
                if code == 38:
                    self.fg = colour
                else:
                    self.bg = colour
                i += used
            elif code == 0:
                self.reset()
            elif code == 1:
                self.bold = True
            elif code == 22:
                self.bold = False
            elif code == 4:
                self.underline = parts[1:] != [0]
            elif code == 24:
                self.underline = False
            elif code == 7:
                self.reverse = True
            elif code == 27:
                self.reverse = False
            elif code == 8:
                self.hidden = True
            elif code == 28:
                self.hidden = False
            elif 30 <= code <= 37:
                self.fg = code - 30
            elif code == 39:
                self.fg = None
            elif 40 <= code <= 47:
                self.bg = code - 40
            elif code == 49:
                self.bg = None
            elif 90 <= code <= 97:
                self.fg = code - 90 + 8
            elif 100 <= code <= 107:
                self.bg = code - 100 + 8
            # Anything else (italic, blink, dim, strike-through) is drawn plain and steady.
            i += 1

    def colours(self):
        """The foreground and background as RGB, after bold and reverse."""
        fg = DEFAULT_FG if self.fg is None else self.fg
        if self.bold and isinstance(fg, int) and fg < 8:
            fg += 8  # a bold normal colour shows bright, as on the terminals that map PC colours
        bg = DEFAULT_BG if self.bg is None else self.bg
        fg = palette(fg) if isinstance(fg, int) else fg
        bg = palette(bg) if isinstance(bg, int) else bg
        if self.reverse:
            fg, bg = bg, fg
        if self.hidden:
            fg = bg
        return fg, bg


# ESC [ params final, or ESC ] ... terminated by BEL or ESC \, or any other two-byte escape.
ESCAPE = re.compile(r"\x1b\[([0-9;:?]*)([@-~])|\x1b\][^\x07\x1b]*(?:\x07|\x1b\\)|\x1b.")


def parse(text, cols, rows):
    """The screen as rows of cells (character, Style); the style carries over from row to row."""
    style = Style()
    grid = []
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if len(lines) > rows:
        raise ValueError(f"the capture has {len(lines)} rows, more than {rows}")
    for number, line in enumerate(lines, 1):
        row = []
        pos = 0
        for match in ESCAPE.finditer(line + "\x1b["):  # a sentinel ends the last stretch of text
            for ch in line[pos:match.start()]:
                width = unicodedata.east_asian_width(ch)
                if unicodedata.combining(ch) and row:
                    continue
                row.append((ch, style.copy()))
                if width in ("W", "F"):
                    row.append(("", style.copy()))
            pos = match.end()
            if match.group(2) == "m":
                style.apply(match.group(1))
        if len(row) > cols:
            raise ValueError(f"row {number} has {len(row)} cells, more than {cols}")
        row.extend((" ", style.copy()) for _ in range(cols - len(row)))
        grid.append(row)
    while len(grid) < rows:
        grid.append([(" ", style.copy()) for _ in range(cols)])
    return grid


# Box-drawing characters as the lines leaving the centre of the cell: up, right, down, left, each
# 0 (none), 1 (single) or 2 (double). These are the ones of the PC character set.
BOX = {
    "─": "0101", "│": "1010", "┌": "0110", "┐": "0011", "└": "1100", "┘": "1001",
    "├": "1110", "┤": "1011", "┬": "0111", "┴": "1101", "┼": "1111",
    "═": "0202", "║": "2020", "╒": "0210", "╓": "0120", "╔": "0220", "╕": "0012",
    "╖": "0021", "╗": "0022", "╘": "1200", "╙": "2100", "╚": "2200", "╛": "1002",
    "╜": "2001", "╝": "2002", "╞": "1210", "╟": "2120", "╠": "2220", "╡": "1012",
    "╢": "2021", "╣": "2022", "╤": "0212", "╥": "0121", "╦": "0222", "╧": "1202",
    "╨": "2101", "╩": "2202", "╪": "1212", "╫": "2121", "╬": "2222",
}
UP, RIGHT, DOWN, LEFT = range(4)
# The two directions across each arm: the first toward smaller coordinates (up, or left).
ACROSS = {UP: (LEFT, RIGHT), DOWN: (LEFT, RIGHT), LEFT: (UP, DOWN), RIGHT: (UP, DOWN)}

# Block elements as (left, top, right, bottom) in halves of the cell, or a shade as a fraction.
BLOCKS = {"█": (0, 0, 2, 2), "▀": (0, 0, 2, 1), "▄": (0, 1, 2, 2), "▌": (0, 0, 1, 2),
          "▐": (1, 0, 2, 2)}
SHADES = {"░": 0.25, "▒": 0.5, "▓": 0.75}


class Painter:
    def __init__(self, size):
        self.regular = ImageFont.truetype(FONT_REGULAR, size)
        self.bold = ImageFont.truetype(FONT_BOLD, size)
        ascent, descent = self.regular.getmetrics()
        self.width = round(self.regular.getlength("M"))
        self.height = ascent + descent
        self.ascent = ascent
        self.line = max(1, round(self.height / 14))  # thickness of a box-drawing line
        self.gap = self.line  # distance from the centre to each line of a double line

    def background(self, draw, x, y, style):
        _, bg = style.colours()
        draw.rectangle((x, y, x + self.width - 1, y + self.height - 1), fill=bg)

    def foreground(self, draw, x, y, ch, style):
        fg, bg = style.colours()
        w, h = self.width, self.height
        if ch in BOX:
            self.box(draw, x, y, [int(a) for a in BOX[ch]], fg)
        elif ch in BLOCKS:
            left, top, right, bottom = BLOCKS[ch]
            draw.rectangle((x + left * w // 2, y + top * h // 2,
                            x + right * w // 2 - 1, y + bottom * h // 2 - 1), fill=fg)
        elif ch in SHADES:
            k = SHADES[ch]
            mix = tuple(round(f * k + b * (1 - k)) for f, b in zip(fg, bg))
            draw.rectangle((x, y, x + w - 1, y + h - 1), fill=mix)
        elif ch.strip():
            font = self.bold if style.bold else self.regular
            draw.text((x, y + self.ascent), ch, font=font, fill=fg, anchor="ls")
        if style.underline:
            draw.rectangle((x, y + h - 2 * self.line, x + w - 1, y + h - self.line - 1), fill=fg)

    def box(self, draw, x, y, arms, colour):
        """Draws the lines of a box-drawing character so that they join their neighbours'."""
        w, h, t, g = self.width, self.height, self.line, self.gap
        cx, cy = x + w // 2, y + h // 2

        def bar(direction, offset, stop):
            # One line along the arm `direction`, `offset` pixels across from the centre line,
            # from the cell's edge to `stop` pixels short of the centre (negative: beyond it),
            # and on by the thickness of a line there so that corners are filled.
            if direction in (LEFT, RIGHT):
                c = cy + offset - t // 2
                end = cx - stop - t // 2 if direction == LEFT else cx + stop - t // 2
                if direction == LEFT:
                    draw.rectangle((x, c, end + t - 1, c + t - 1), fill=colour)
                else:
                    draw.rectangle((end, c, x + w - 1, c + t - 1), fill=colour)
            else:
                c = cx + offset - t // 2
                end = cy - stop - t // 2 if direction == UP else cy + stop - t // 2
                if direction == UP:
                    draw.rectangle((c, y, c + t - 1, end + t - 1), fill=colour)
                else:
                    draw.rectangle((c, end, c + t - 1, y + h - 1), fill=colour)

        for direction, weight in enumerate(arms):
            first, second = ACROSS[direction]
            a, b = arms[first], arms[second]
            if weight == 1:
                # A single line stops at the near line of a double line that runs across, or
                # reaches the far line of a double line that only turns off to one side.
                if a and b and max(a, b) == 2:
                    stop = g
                elif sorted((a, b)) == [0, 2]:
                    stop = -g
                else:
                    stop = 0
                bar(direction, 0, stop)
            elif weight == 2:
                # Each of the two lines stops at the inner line of a double line on its own side,
                # at a single line on its own side, or else runs to the outer line of a double
                # line on the other side.
                for side, other, offset in ((first, second, -g), (second, first, g)):
                    if arms[side] == 2:
                        stop = g
                    elif arms[side] == 1 or arms[other] != 2:
                        stop = 0
                    else:
                        stop = -g
                    bar(direction, offset, stop)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("capture")
    parser.add_argument("png")
    parser.add_argument("--cols", type=int, default=80)
    parser.add_argument("--rows", type=int, default=25)
    parser.add_argument("--size", type=int, default=20, help="font size in pixels")
    args = parser.parse_args()

    with open(args.capture, encoding="utf-8") as f:
        text = f.read()
    try:
        grid = parse(text, args.cols, args.rows)
    except ValueError as e:
        sys.exit(f"draw_screen.py: {args.capture}: {e}")

    painter = Painter(args.size)
    margin = painter.width
    image = Image.new("RGB", (args.cols * painter.width + 2 * margin,
                              args.rows * painter.height + 2 * margin), palette(DEFAULT_BG))
    draw = ImageDraw.Draw(image)
    # The backgrounds first, then what is drawn on them, so that a wide character may reach
    # into the cell after it.
    for foreground in (False, True):
        for r, row in enumerate(grid):
            for c, (ch, style) in enumerate(row):
                x, y = margin + c * painter.width, margin + r * painter.height
                if foreground:
                    painter.foreground(draw, x, y, ch, style)
                else:
                    painter.background(draw, x, y, style)
    image.save(args.png, optimize=True)


if __name__ == "__main__":
    main()
