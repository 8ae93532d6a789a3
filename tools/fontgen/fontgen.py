#!/usr/bin/env python3
"""Writes console/font_data.cpp: the 256 PC characters as 8x16 and 8x8 bitmap glyphs.

The glyph for each code is picked by the Unicode character that console/cp437.cpp gives it:
  8x16: Terminus Font, bold, 16 pixels (xfonts-terminus: ter-u16b_unicode.pcf.gz), which has
        every character of the set;
  8x8:  the VGA8 console font of console-setup (Uni2-VGA8.psf.gz), except the box drawing,
        cut down from the 8x16 glyphs, and the few characters drawn below.
Run from anywhere: python3 tools/fontgen/fontgen.py [--pcf FILE] [--psf FILE] [--out FILE]
"""

import argparse
import gzip
import pathlib
import re
import struct
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
DEFAULT_PCF = "/usr/share/fonts/X11/misc/ter-u16b_unicode.pcf.gz"
DEFAULT_PSF = "/usr/share/consolefonts/Uni2-VGA8.psf.gz"

# 8x8 glyphs drawn here: characters VGA8 lacks, shows with another character's glyph (its
# triangles are arrows, its alpha is the sharp s, its phi the division sign), or gets wrong
# (its Greek capitals and most small Greek letters are box-drawing or maths glyphs; its
# integral halves, square root, superscript n and bullet are hairlines or off centre).
DRAWN_8X8 = {
    0x0393: ["#######.",
             ".##...#.",
             ".##.....",
             ".##.....",
             ".##.....",
             ".##.....",
             "####....",
             "........"],  # capital gamma
    0x03C0: ["........",
             "........",
             "#######.",
             ".##.##..",
             ".##.##..",
             ".##.##..",
             ".##.##..",
             "........"],  # pi
    0x03A3: ["#######.",
             "##...##.",
             ".##.....",
             "..##....",
             ".##.....",
             "##...##.",
             "#######.",
             "........"],  # capital sigma
    0x03C3: ["........",
             "........",
             ".#######",
             "##.##...",
             "##.##...",
             "##.##...",
             ".###....",
             "........"],  # sigma
    0x03C4: ["........",
             "........",
             ".######.",
             "##.##...",
             "...##...",
             "...##...",
             "...###..",
             "........"],  # tau
    0x03A6: ["..####..",
             "...##...",
             ".######.",
             "##.##.##",
             ".######.",
             "...##...",
             "..####..",
             "........"],  # capital phi
    0x0398: ["..###...",
             ".##.##..",
             "##...##.",
             "#######.",
             "##...##.",
             ".##.##..",
             "..###...",
             "........"],  # capital theta
    0x03A9: ["..###...",
             ".##.##..",
             "##...##.",
             "##...##.",
             ".##.##..",
             ".##.##..",
             "###.###.",
             "........"],  # capital omega
    0x03B4: ["...###..",
             "..##....",
             "...##...",
             ".#####..",
             "##..##..",
             "##..##..",
             ".####...",
             "........"],  # delta
    0x03B5: ["........",
             "........",
             "..####..",
             ".##.....",
             ".#####..",
             ".##.....",
             "..####..",
             "........"],  # epsilon
    0x2320: ["....###.",
             "...##.##",
             "...##.##",
             "...##...",
             "...##...",
             "...##...",
             "...##...",
             "...##..."],  # top half integral
    0x2321: ["...##...",
             "...##...",
             "...##...",
             "...##...",
             "...##...",
             "##.##...",
             "##.##...",
             ".###...."],  # bottom half integral
    0x2219: ["........",
             "........",
             "........",
             "...##...",
             "...##...",
             "........",
             "........",
             "........"],  # bullet operator
    0x221A: ["....####",
             "....##..",
             "....##..",
             "##..##..",
             ".##.##..",
             "..####..",
             "...###..",
             "........"],  # square root
    0x207F: [".####...",
             ".##.##..",
             ".##.##..",
             ".##.##..",
             "........",
             "........",
             "........",
             "........"],  # superscript n
    0x03C6: ["........",
             "...##...",
             ".######.",
             "##.##.##",
             "##.##.##",
             ".######.",
             "...##...",
             "........"],  # phi
    0x03B1: ["........",
             "........",
             ".###.##.",
             "##.###..",
             "##..##..",
             "##.###..",
             ".###.##.",
             "........"],  # alpha
    0x25B2: ["........",
             "...##...",
             "..####..",
             ".######.",
             "########",
             "########",
             "........",
             "........"],  # black up-pointing triangle
    0x25BC: ["........",
             "########",
             "########",
             ".######.",
             "..####..",
             "...##...",
             "........",
             "........"],  # black down-pointing triangle
    0x25BA: ["#.......",
             "###.....",
             "#####...",
             "#######.",
             "#####...",
             "###.....",
             "#.......",
             "........"],  # black right-pointing pointer
    0x25C4: ["......#.",
             "....###.",
             "..#####.",
             "#######.",
             "..#####.",
             "....###.",
             "......#.",
             "........"],  # black left-pointing pointer
    0x2261: ["........",
             ".######.",
             "........",
             ".######.",
             "........",
             ".######.",
             "........",
             "........"],  # identical to
    0x221E: ["........",
             "........",
             ".##..##.",
             "#..##..#",
             "#..##..#",
             ".##..##.",
             "........",
             "........"],  # infinity
    0x2229: ["........",
             "..####..",
             ".##..##.",
             ".##..##.",
             ".##..##.",
             ".##..##.",
             ".##..##.",
             "........"],  # intersection
    0x2310: ["........",
             "........",
             "........",
             ".######.",
             ".##.....",
             ".##.....",
             "........",
             "........"],  # reversed not sign
    0x20A7: ["###.....",
             "#..#..#.",
             "#..#.###",
             "###...#.",
             "#.....#.",
             "#.....#.",
             "#.....##",
             "........"],  # peseta sign
}

# Box drawing (U+2500-U+257F) in 8x8 is the 8x16 glyph cut down to its structure: the rows
# of the top double line, the single line and the bottom double line (5, 7, 9), with three
# rows of the vertical strokes above and two below. The 8x16 glyphs have two-row lines and
# rows 0-4 and 10-15 equal, so nothing but height is lost, and the 8x8 lines still join.
BOX_DRAWING = range(0x2500, 0x2580)
BOX_ROWS_FROM_8X16 = [0, 0, 0, 5, 7, 9, 15, 15]


def box_drawing_8x8(rows16, code_point):
    """The 8x8 box-drawing glyph cut from its 8x16 glyph; checks that nothing else is lost."""
    lossless = (all(r == rows16[0] for r in rows16[0:5]) and rows16[5] == rows16[6]
                and rows16[8] in (rows16[7], rows16[9])
                and all(r == rows16[10] for r in rows16[10:16]))
    if not lossless:
        sys.exit(f"U+{code_point:04X}: 8x16 box-drawing glyph does not reduce to 8x8")
    return [rows16[r] for r in BOX_ROWS_FROM_8X16]


def read_cp437_table(path):
    """The 256 Unicode values of kToUnicode in console/cp437.cpp."""
    text = path.read_text(encoding="utf-8")
    match = re.search(r"kToUnicode\{\{(.*?)\}\};", text, re.S)
    if not match:
        sys.exit(f"{path}: kToUnicode table not found")
    body = re.sub(r"//[^\n]*", "", match.group(1))
    values = [int(v, 16) for v in re.findall(r"0x([0-9A-Fa-f]+)", body)]
    if len(values) != 256:
        sys.exit(f"{path}: kToUnicode has {len(values)} entries, not 256")
    return values


def load_pcf(path):
    """A PCF font as (cell height, function from Unicode to rows or None)."""
    data = gzip.open(path).read()
    if data[:4] != b"\x01fcp":
        sys.exit(f"{path}: not a PCF font")
    (count,) = struct.unpack_from("<I", data, 4)
    tables = {}
    for i in range(count):
        kind, _fmt, _size, offset = struct.unpack_from("<4I", data, 8 + 16 * i)
        tables[kind] = offset

    def table(kind):
        offset = tables[kind]
        (fmt,) = struct.unpack_from("<I", data, offset)
        return fmt, (">" if fmt & 4 else "<"), offset + 4

    pcf_accelerators, pcf_metrics, pcf_bitmaps, pcf_encodings, pcf_bdf_accelerators = (
        1 << 1, 1 << 2, 1 << 3, 1 << 5, 1 << 8)
    _fmt, order, pos = table(pcf_bdf_accelerators if pcf_bdf_accelerators in tables
                             else pcf_accelerators)
    font_ascent, font_descent = struct.unpack_from(order + "ii", data, pos + 8)

    fmt, order, pos = table(pcf_metrics)
    metrics = []
    if fmt & 0x100:  # compressed metrics
        (n,) = struct.unpack_from(order + "H", data, pos)
        pos += 2
        for _ in range(n):
            metrics.append([b - 0x80 for b in data[pos:pos + 5]])
            pos += 5
    else:
        (n,) = struct.unpack_from(order + "I", data, pos)
        pos += 4
        for _ in range(n):
            metrics.append(list(struct.unpack_from(order + "5h", data, pos)))
            pos += 12

    fmt, order, pos = table(pcf_bitmaps)
    (n,) = struct.unpack_from(order + "I", data, pos)
    pos += 4
    offsets = struct.unpack_from(order + f"{n}I", data, pos)
    bitmap_start = pos + 4 * n + 16
    pad = 1 << (fmt & 3)
    if not fmt & 8 or ((fmt >> 4) & 3 and order != ">"):
        sys.exit(f"{path}: bitmap bit or byte order not supported")

    _fmt, order, pos = table(pcf_encodings)
    min2, max2, min1, max1, _default = struct.unpack_from(order + "5h", data, pos)
    columns = max2 - min2 + 1
    entries = struct.unpack_from(order + f"{columns * (max1 - min1 + 1)}H", data, pos + 10)
    height = font_ascent + font_descent

    def glyph(code_point):
        byte1, byte2 = code_point >> 8, code_point & 0xFF
        if not (min1 <= byte1 <= max1 and min2 <= byte2 <= max2):
            return None
        index = entries[(byte1 - min1) * columns + (byte2 - min2)]
        if index == 0xFFFF:
            return None
        left, right, _width, ascent, descent = metrics[index]
        row_bytes = ((right - left + 7) // 8 + pad - 1) // pad * pad
        rows = [0] * height
        for r in range(ascent + descent):
            y = font_ascent - ascent + r
            start = bitmap_start + offsets[index] + r * row_bytes
            bits = int.from_bytes(data[start:start + row_bytes], "big")
            bits >>= row_bytes * 8 - (right - left)
            bits = bits << (8 - right) if right <= 8 else bits >> (right - 8)
            if 0 <= y < height:
                rows[y] |= bits & 0xFF
        return rows

    return height, glyph


def load_psf(path):
    """A PSF (version 1 or 2) font with a Unicode table as (height, {Unicode: rows})."""
    data = gzip.open(path).read()
    by_unicode = {}
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        if not mode & 2:
            sys.exit(f"{path}: no Unicode table")
        glyphs = [list(data[4 + i * height:4 + (i + 1) * height]) for i in range(count)]
        pos = 4 + count * height
        for i in range(count):
            while True:
                (value,) = struct.unpack_from("<H", data, pos)
                pos += 2
                if value == 0xFFFF:
                    break
                if value != 0xFFFE:
                    by_unicode.setdefault(value, glyphs[i])
        return height, by_unicode
    magic, _version, header, flags, count, size, height, width = struct.unpack_from("<8I", data)
    if magic != 0x864AB572 or width != 8 or not flags & 1:
        sys.exit(f"{path}: not an 8-pixel-wide PSF2 font with a Unicode table")
    glyphs = [list(data[header + i * size:header + (i + 1) * size]) for i in range(count)]
    pos = header + count * size
    for i in range(count):
        end = data.index(b"\xff", pos)
        single = data[pos:end].split(b"\xfe")[0].decode("utf-8")
        for ch in single:
            by_unicode.setdefault(ord(ch), glyphs[i])
        pos = end + 1
    return height, by_unicode


def drawn(picture):
    return [int(row.replace(".", "0").replace("#", "1"), 2) for row in picture]


def glyph_table(cp437, lookup, height, name):
    table = []
    for code, code_point in enumerate(cp437):
        rows = lookup(code_point)
        if rows is None or len(rows) != height:
            sys.exit(f"{name}: no {height}-row glyph for code {code} (U+{code_point:04X})")
        table.append(rows)
    return table


def format_table(name, rows_per_glyph, table, cp437):
    lines = [f"const std::array<std::array<std::uint8_t, {rows_per_glyph}>, 256> {name}{{{{"]
    for code, rows in enumerate(table):
        hex_rows = ", ".join(f"0x{r:02X}" for r in rows)
        lines.append(f"    {{{{{hex_rows}}}}},  // {code} U+{cp437[code]:04X}")
    lines.append("}};")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pcf", default=DEFAULT_PCF, help="8x16 source font (PCF)")
    parser.add_argument("--psf", default=DEFAULT_PSF, help="8x8 source font (PSF)")
    parser.add_argument("--out", default=str(ROOT / "console" / "font_data.cpp"))
    args = parser.parse_args()

    cp437 = read_cp437_table(ROOT / "console" / "cp437.cpp")

    height16, pcf_glyph = load_pcf(args.pcf)
    if height16 != 16:
        sys.exit(f"{args.pcf}: cell height {height16}, not 16")
    glyphs16 = glyph_table(cp437, pcf_glyph, 16, args.pcf)

    height8, psf_glyphs = load_psf(args.psf)
    if height8 != 8:
        sys.exit(f"{args.psf}: glyph height {height8}, not 8")

    # A glyph VGA8 gives to two of the characters taken from it stands in for one of them.
    shared = {}
    for code_point in cp437:
        rows = psf_glyphs.get(code_point)
        if rows is not None and code_point not in DRAWN_8X8 and code_point not in BOX_DRAWING:
            shared.setdefault(tuple(rows), set()).add(code_point)

    def glyph8(code_point):
        if code_point in DRAWN_8X8:
            return drawn(DRAWN_8X8[code_point])
        if code_point in BOX_DRAWING:
            return box_drawing_8x8(pcf_glyph(code_point), code_point)
        rows = psf_glyphs.get(code_point)
        if rows is not None and len(shared[tuple(rows)]) > 1:
            sys.exit(f"{args.psf}: U+{code_point:04X} shares its glyph; draw it in DRAWN_8X8")
        return rows

    glyphs8 = glyph_table(cp437, glyph8, 8, args.psf)

    source = f"""\
// Generated by tools/fontgen/fontgen.py; do not edit.
//
// kGlyphs8x16 is derived from Terminus Font (bold, 16 pixels), Copyright (c) 2010-2014
// Dimitar Toshkov Zhekov, licensed under the SIL Open Font License 1.1
// (third_party/fonts/OFL-1.1.txt); this table is licensed under the same terms.
// kGlyphs8x8 comes from the VGA8 console font of console-setup, in the public domain
// (third_party/fonts/README.md), except box drawing, cut down from the 8x16 glyphs, and
// {len(DRAWN_8X8)} glyphs VGA8 lacks or gets wrong, drawn for this table (tools/fontgen).
// One byte per glyph row, the most significant bit is the leftmost pixel.

#include "console/font_data.h"

namespace console::font_data {{

{format_table("kGlyphs8x16", 16, glyphs16, cp437)}

{format_table("kGlyphs8x8", 8, glyphs8, cp437)}

}}  // namespace console::font_data
"""
    pathlib.Path(args.out).write_text(source, encoding="utf-8")


if __name__ == "__main__":
    main()
