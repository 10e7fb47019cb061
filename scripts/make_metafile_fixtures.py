#!/usr/bin/env python3
"""Writes the small WMF and EMF test pictures of tests/data/pictures/ and the
seed corpora of their fuzz targets, tests/data/fuzz/wmf_qt/ and emf_qt/.

The shapes files draw the same three filled shapes with no outline on white:
a red rectangle, a blue ellipse and a green triangle. The text files write a
word in black (text_glyphs.emf as glyph numbers, which read as other letters). The expected pixels are in tests/picture/metafile_test.cpp; run
this again from the top folder after changing either.
"""
import pathlib
import struct
import sys

RED, GREEN, BLUE = 0x0000FF, 0x00FF00, 0xFF0000  # COLORREF: red in the low byte

# Shapes in picture pixels (96 x 64): left, top, right, bottom.
RECT = (8, 8, 40, 32)
ELLIPSE = (56, 8, 88, 40)
TRIANGLE = ((8, 60), (40, 60), (24, 40))
WIDTH, HEIGHT = 96, 64


def wmf_record(function, *params):
    return struct.pack("<IH", 3 + len(params), function) + struct.pack(f"<{len(params)}H", *(p & 0xFFFF for p in params))


def wmf_records(scale):
    """Records that draw the shapes, `scale` logical units to one pixel."""
    s = lambda v: v * scale
    brush = lambda colour: wmf_record(0x02FC, 0, colour & 0xFFFF, colour >> 16, 0)
    records = [
        wmf_record(0x0103, 8),  # SETMAPMODE MM_ANISOTROPIC
        wmf_record(0x020B, 0, 0),  # SETWINDOWORG y, x
        wmf_record(0x020C, s(HEIGHT), s(WIDTH)),  # SETWINDOWEXT y, x
        wmf_record(0x02FA, 5, 0, 0, 0, 0),  # CREATEPENINDIRECT PS_NULL -> object 0
        wmf_record(0x012D, 0),  # SELECTOBJECT pen
        brush(RED),  # object 1
        wmf_record(0x012D, 1),
        wmf_record(0x041B, s(RECT[3]), s(RECT[2]), s(RECT[1]), s(RECT[0])),  # RECTANGLE b, r, t, l
        wmf_record(0x01F0, 1),  # DELETEOBJECT
        brush(BLUE),
        wmf_record(0x012D, 1),
        wmf_record(0x0418, s(ELLIPSE[3]), s(ELLIPSE[2]), s(ELLIPSE[1]), s(ELLIPSE[0])),  # ELLIPSE
        wmf_record(0x01F0, 1),
        brush(GREEN),
        wmf_record(0x012D, 1),
        wmf_record(0x0324, len(TRIANGLE), *[s(c) for p in TRIANGLE for c in p]),  # POLYGON
        wmf_record(0x01F0, 1),
        wmf_record(0x01F0, 0),
        wmf_record(0x0000),  # EOF
    ]
    return records


def wmf_text_records():
    face = b"Arial\0"
    font = struct.pack("<hhhhhBBBBBBBB", -24, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0) + face
    font += b"\0" * (len(font) % 2)
    text = b"Tavlin"
    return [
        wmf_record(0x0103, 8),
        wmf_record(0x020B, 0, 0),
        wmf_record(0x020C, HEIGHT, WIDTH),
        struct.pack("<IH", 3 + len(font) // 2, 0x02FB) + font,  # CREATEFONTINDIRECT -> object 0
        wmf_record(0x012D, 0),
        struct.pack("<IHH", 3 + 1 + len(text) // 2 + 2, 0x0521, len(text)) + text + struct.pack("<hh", 20, 8),  # TEXTOUT
        wmf_record(0x0000),
    ]


def wmf(scale, placeable_inch=None, records=None):
    records = records or wmf_records(scale)
    body = b"".join(records)
    largest = max(len(r) for r in records) // 2
    header = struct.pack("<HHHIHIH", 1, 9, 0x0300, (18 + len(body)) // 2, 2, largest, 0)
    if placeable_inch is None:
        return header + body
    words = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, WIDTH * scale, HEIGHT * scale, placeable_inch, 0)
    checksum = 0
    for (w,) in struct.iter_unpack("<H", words):
        checksum ^= w
    return words + struct.pack("<H", checksum) + header + body


def emf_record(kind, payload):
    return struct.pack("<II", kind, 8 + len(payload)) + payload


def emf_text_records(options=0):
    face = "Arial".encode("utf-16-le").ljust(64, b"\0")
    logfont = struct.pack("<iiiiiBBBBBBBB", -24, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0) + face
    text = "Tavlin".encode("utf-16-le")
    text += b"\0" * (-len(text) % 4)
    count = 6
    emrtext = struct.pack("<iiIII4iI", 8, 20, count, 76, options, 0, 0, -1, -1, 76 + len(text))
    exttext = struct.pack("<4iIff", 0, 0, -1, -1, 1, 0.0, 0.0) + emrtext + text + struct.pack(f"<{count}I", *[12] * count)
    return [
        emf_record(82, struct.pack("<I", 1) + logfont),  # EXTCREATEFONTINDIRECTW
        emf_record(37, struct.pack("<I", 1)),  # SELECTOBJECT
        emf_record(84, exttext),  # EXTTEXTOUTW
        emf_record(14, struct.pack("<III", 0, 16, 20)),
    ]


def emf(records=None):
    brush = lambda colour: emf_record(39, struct.pack("<IIII", 1, 0, colour, 0))  # CREATEBRUSHINDIRECT
    select = lambda handle: emf_record(37, struct.pack("<I", handle))
    delete = emf_record(40, struct.pack("<I", 1))
    box = lambda r: struct.pack("<iiii", *r)
    xs = [p[0] for p in TRIANGLE]
    ys = [p[1] for p in TRIANGLE]
    records = records or [
        select(0x80000008),  # stock NULL_PEN
        brush(RED), select(1), emf_record(43, box(RECT)), delete,  # RECTANGLE
        brush(BLUE), select(1), emf_record(42, box(ELLIPSE)), delete,  # ELLIPSE
        brush(GREEN), select(1),
        emf_record(3, box((min(xs), min(ys), max(xs), max(ys))) + struct.pack("<I", len(TRIANGLE)) +
                   b"".join(struct.pack("<ii", *p) for p in TRIANGLE)),  # POLYGON
        delete,
        emf_record(14, struct.pack("<III", 0, 16, 20)),  # EOF
    ]
    body = b"".join(records)
    header_size = 108
    total = header_size + len(body)
    # Reference device of 960 x 960 pixels on 254 x 254 mm: 96 pixels per inch, so one
    # logical unit is one picture pixel. Frame in 0.01 mm, 2540 per inch.
    header = struct.pack(
        "<II4i4iIIIIHHIIIiiiiIIIii",
        1, header_size,
        8, 8, 88, 60,  # bounds of what is drawn, device pixels, inclusive
        0, 0, WIDTH * 2540 // 96, HEIGHT * 2540 // 96,  # frame
        0x464D4520, 0x10000, total, len(records) + 1, 2, 0, 0, 0, 0,
        960, 960, 254, 254,
        0, 0, 0, 254000, 254000)
    assert len(header) == header_size
    return header + body


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    files = {
        "shapes.wmf": wmf(15, placeable_inch=1440),
        "shapes_plain.wmf": wmf(1),
        "text.wmf": wmf(1, records=wmf_text_records()),
        "shapes.emf": emf(),
        "text.emf": emf(records=emf_text_records()),
        # ETO_GLYPH_INDEX: the characters are glyph numbers of the font.
        "text_glyphs.emf": emf(records=emf_text_records(options=0x10)),
    }
    pictures = root / "tests/data/pictures"
    pictures.mkdir(parents=True, exist_ok=True)
    for name, data in files.items():
        (pictures / name).write_bytes(data)
        seeds = root / "tests/data/fuzz" / (name.split(".")[1] + "_qt")
        seeds.mkdir(parents=True, exist_ok=True)
        (seeds / name).write_bytes(data)


if __name__ == "__main__":
    main()
