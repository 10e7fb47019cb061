#!/usr/bin/env python3
"""Writes the small WMF and EMF test pictures of tests/data/pictures/ and the
seed corpora of their fuzz targets, tests/data/fuzz/wmf_qt/ and emf_qt/.

The shapes files draw the same three filled shapes with no outline on white:
a red rectangle, a blue ellipse and a green triangle. The bitmap files stretch
an orange bitmap over a rectangle. The text files write a
word in black (text_glyphs.emf as glyph numbers, which read as other letters). The expected pixels are in tests/picture/metafile_test.cpp; run
this again from the top folder after changing either.
"""
import pathlib
import struct
import sys

def colorref(r, g, b):
    return b << 16 | g << 8 | r


# Colours with no SVG colour name of their own, so that no renderer may round them.
RED, BLUE, GREEN = colorref(201, 42, 17), colorref(30, 60, 220), colorref(40, 190, 90)
ORANGE = (250, 170, 20)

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
        wmf_record(0x0102, 1),  # SETBKMODE transparent: leaves solid fills as they are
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


def emf(records=None, size=None):
    """`size`: the frame and bounds in pixels, if not the shapes' 96 x 64."""
    brush = lambda colour: emf_record(39, struct.pack("<IIII", 1, 0, colour, 0))  # CREATEBRUSHINDIRECT
    select = lambda handle: emf_record(37, struct.pack("<I", handle))
    delete = emf_record(40, struct.pack("<I", 1))
    box = lambda r: struct.pack("<iiii", *r)
    xs = [p[0] for p in TRIANGLE]
    ys = [p[1] for p in TRIANGLE]
    records = records or [
        emf_record(18, struct.pack("<I", 1)),  # SETBKMODE transparent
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
        *((8, 8, 88, 60) if size is None else (0, 0, size[0] - 1, size[1] - 1)),  # bounds drawn, inclusive
        0, 0, *(s * 2540 // 96 for s in (size or (WIDTH, HEIGHT))),  # frame
        0x464D4520, 0x10000, total, len(records) + 1, 2, 0, 0, 0, 0,
        960, 960, 254, 254,
        0, 0, 0, 254000, 254000)
    assert len(header) == header_size
    return header + body


# The bitmap files stretch a 2 x 2 bitmap of one colour over this rectangle.
IMAGE = (24, 16, 72, 48)


def dib(width, height, colour=None):
    """A 24-bit bottom-up DIB: one colour, or a red-to-blue ramp; rows padded to 4 bytes."""
    ramp = lambda x: (255 * x // max(width - 1, 1), 0, 255 - 255 * x // max(width - 1, 1))
    row = b"".join(struct.pack("<BBB", *reversed(colour or ramp(x))) for x in range(width))
    row += b"\0" * (-len(row) % 4)
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(row) * height, 0, 0, 0, 0) + row * height


def wmf_rich_records():
    """Seed for the fuzzer: one of each kind of drawing record, on a 96 x 64 window."""
    words = lambda data: struct.unpack(f"<{len(data) // 2}H", data)
    image = dib(4, 3)
    return [
        wmf_record(0x0103, 8),
        wmf_record(0x020B, 0, 0),
        wmf_record(0x020C, HEIGHT, WIDTH),
        wmf_record(0x001E),  # SAVEDC
        wmf_record(0x0102, 1),  # SETBKMODE transparent
        wmf_record(0x0209, 0x00FF, 0x0000),  # SETTEXTCOLOR
        wmf_record(0x02FA, 0, 3, 0, 0x8000, 0x0080),  # CREATEPENINDIRECT solid, 3 wide
        wmf_record(0x012D, 0),
        wmf_record(0x02FC, 2, 0x8000, 0x0000, 5),  # CREATEBRUSHINDIRECT hatched, diagonal cross
        wmf_record(0x012D, 1),
        wmf_record(0x0214, 4, 4),  # MOVETO y, x
        wmf_record(0x0213, 60, 92),  # LINETO
        wmf_record(0x0325, 4, 2, 2, 30, 10, 50, 2, 90, 20),  # POLYLINE
        wmf_record(0x0817, 10, 60, 30, 70, 40, 90, 4, 50),  # ARC
        wmf_record(0x081A, 30, 10, 10, 30, 60, 40, 34, 4),  # PIE
        wmf_record(0x0830, 50, 80, 40, 50, 62, 94, 36, 46),  # CHORD
        wmf_record(0x061C, 8, 8, 30, 60, 10, 30),  # ROUNDRECT
        wmf_record(0x0538, 2, 3, 3, 0, 0, 20, 0, 10, 20, 40, 40, 60, 40, 50, 60),  # POLYPOLYGON
        wmf_record(0x0416, 60, 90, 4, 4),  # INTERSECTCLIPRECT
        wmf_record(0x0F43, 0x0020, 0x00CC, 0, 3, 4, 0, 0, 16, 24, 40, 60, *words(image)),  # STRETCHDIB
        wmf_record(0x0127, 0xFFFF),  # RESTOREDC -1
        wmf_record(0x0000),
    ]


def emf_rich_records():
    """Seed for the fuzzer: one of each kind of drawing record, on 96 x 64 pixels."""
    box = lambda *r: struct.pack("<4i", *r)
    points16 = lambda *p: struct.pack(f"<I{len(p)}h", len(p) // 2, *p)
    image = dib(4, 3)
    stretch = (box(40, 10, 64, 26) + struct.pack("<iiiiii", 40, 10, 0, 0, 4, 3) +
               struct.pack("<IIIIII", 80, 40, 120, len(image) - 40, 0, 0x00CC0020) + struct.pack("<ii", 24, 16))
    return [
        emf_record(17, struct.pack("<I", 8)),  # SETMAPMODE anisotropic
        emf_record(9, struct.pack("<ii", WIDTH, HEIGHT)),  # SETWINDOWEXTEX
        emf_record(11, struct.pack("<ii", WIDTH, HEIGHT)),  # SETVIEWPORTEXTEX
        emf_record(33, b""),  # SAVEDC
        emf_record(38, struct.pack("<IIiiI", 1, 0, 3, 0, 0x800080)),  # CREATEPEN solid, 3 wide
        emf_record(37, struct.pack("<I", 1)),
        emf_record(39, struct.pack("<IIII", 2, 2, 0x008000, 5)),  # CREATEBRUSHINDIRECT hatched
        emf_record(37, struct.pack("<I", 2)),
        emf_record(27, struct.pack("<ii", 4, 4)),  # MOVETOEX
        emf_record(54, struct.pack("<ii", 92, 60)),  # LINETO
        emf_record(87, box(2, 2, 90, 50) + points16(2, 2, 10, 30, 2, 50, 20, 90)),  # POLYLINE16
        emf_record(85, box(0, 0, 96, 64) + points16(0, 0, 30, 60, 60, 0, 90, 60)),  # POLYBEZIER16
        emf_record(45, box(50, 4, 90, 40) + struct.pack("<iiii", 70, 30, 60, 10)),  # ARC
        emf_record(47, box(4, 34, 40, 60) + struct.pack("<iiii", 30, 10, 10, 30)),  # PIE
        emf_record(44, box(30, 10, 60, 30) + struct.pack("<ii", 8, 8)),  # ROUNDRECT
        emf_record(59, b""),  # BEGINPATH
        emf_record(27, struct.pack("<ii", 10, 40)),
        emf_record(54, struct.pack("<ii", 40, 60)),
        emf_record(54, struct.pack("<ii", 20, 60)),
        emf_record(61, b""),  # CLOSEFIGURE
        emf_record(60, b""),  # ENDPATH
        emf_record(63, box(10, 40, 40, 60)),  # STROKEANDFILLPATH
        emf_record(35, struct.pack("<6f", 1, 0.2, -0.2, 1, 5, 5)),  # SETWORLDTRANSFORM
        emf_record(30, box(4, 4, 90, 60)),  # INTERSECTCLIPRECT
        emf_record(81, stretch + image),  # STRETCHDIBITS
        emf_record(34, struct.pack("<i", -1)),  # RESTOREDC
        emf_record(14, struct.pack("<III", 0, 16, 20)),
    ]


def wmf_bitmap_records():
    image = dib(2, 2, ORANGE)
    left, top, right, bottom = IMAGE
    return [
        wmf_record(0x0103, 8),
        wmf_record(0x020B, 0, 0),
        wmf_record(0x020C, HEIGHT, WIDTH),
        wmf_record(0x0F43, 0x0020, 0x00CC, 0, 2, 2, 0, 0, bottom - top, right - left, top, left,
                   *struct.unpack(f"<{len(image) // 2}H", image)),  # STRETCHDIB, SRCCOPY
        wmf_record(0x0000),
    ]


def emf_bitmap_records():
    image = dib(2, 2, ORANGE)
    left, top, right, bottom = IMAGE
    stretch = (struct.pack("<4i", left, top, right - 1, bottom - 1) + struct.pack("<iiiiii", left, top, 0, 0, 2, 2) +
               struct.pack("<IIIIII", 80, 40, 120, len(image) - 40, 0, 0x00CC0020) +
               struct.pack("<ii", right - left, bottom - top))
    return [emf_record(81, stretch + image), emf_record(14, struct.pack("<III", 0, 16, 20))]  # STRETCHDIBITS


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    files = {
        "shapes.wmf": wmf(15, placeable_inch=1440),
        "shapes_plain.wmf": wmf(1),
        "text.wmf": wmf(1, records=wmf_text_records()),
        "bitmap.wmf": wmf(1, records=wmf_bitmap_records()),
        "shapes.emf": emf(),
        "bitmap.emf": emf(records=emf_bitmap_records()),
        "text.emf": emf(records=emf_text_records()),
        # ETO_GLYPH_INDEX: the characters are glyph numbers of the font.
        "text_glyphs.emf": emf(records=emf_text_records(options=0x10)),
    }
    pictures = root / "tests/data/pictures"
    pictures.mkdir(parents=True, exist_ok=True)
    seeds_only = {
        "rich.wmf": wmf(1, records=wmf_rich_records()),
        "rich_placeable.wmf": wmf(1, placeable_inch=96, records=wmf_rich_records()),
        "rich.emf": emf(records=emf_rich_records()),
    }
    for name, data in {**files, **seeds_only}.items():
        if name in files:
            (pictures / name).write_bytes(data)
        seeds = root / "tests/data/fuzz" / (name.split(".")[1] + "_qt")
        seeds.mkdir(parents=True, exist_ok=True)
        (seeds / name).write_bytes(data)


if __name__ == "__main__":
    main()
