#!/usr/bin/env python3
"""Writes the small crafted files of tests/data/budget/: each would make a reader
or renderer work far beyond its budget if nothing bounded it. tests/picture/
budget_test.cpp loads each and expects it answered quickly: refused naming the
budget, or drawn. Run again from the top folder after changing this script.
"""
import pathlib
import struct
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from make_metafile_fixtures import dib, emf, emf_record, wmf, wmf_record  # noqa: E402

OUT = pathlib.Path("tests/data/budget")


def png_1x1():
    import zlib
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    ihdr = struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(b"\x00\x10\x80\xf0")) + chunk(b"IEND", b"")


def icon_of_many_entries(count):
    """`count` directory entries, all naming the same one-pixel PNG."""
    picture = png_1x1()
    offset = 6 + 16 * count
    entries = b"".join(struct.pack("<BBBBHHII", 1, 1, 0, 0, 1, 32, len(picture), offset) for _ in range(count))
    return struct.pack("<HHH", 0, 1, count) + entries + picture


def jpeg_of_scans(width, height, scans):
    """A progressive JPEG frame followed by `scans` empty DC scans."""
    segment = lambda marker, data: b"\xff" + bytes([marker]) + struct.pack(">H", len(data) + 2) + data
    dqt = segment(0xDB, b"\x00" + bytes([1] * 64))
    sof2 = segment(0xC2, struct.pack(">BHHB", 8, height, width, 1) + b"\x01\x11\x00")
    dht = segment(0xC4, b"\x00" + bytes([1] + [0] * 15) + b"\x00")
    sos = segment(0xDA, b"\x01\x01\x00\x00\x00\x00")
    return b"\xff\xd8" + dqt + sof2 + dht + sos * scans + b"\xff\xd9"


def wmf_plain(width, height, records):
    """A plain metafile of `width` x `height` pixels drawing `records`."""
    return wmf(1, records=[wmf_record(0x020C, height, width), *records, wmf_record(0x0000)])


def wmf_huge_pen():
    """One diagonal line drawn with a pen 25000 pixels wide."""
    return wmf_plain(2000, 2000, [
        wmf_record(0x02FA, 0, 25000, 0, 0, 0),  # CREATEPENINDIRECT solid, 25000 wide
        wmf_record(0x012D, 0),  # SELECTOBJECT
        wmf_record(0x0214, 0, 0),  # MOVETO
        wmf_record(0x0213, 2000, 2000),  # LINETO
    ])


def wmf_stretched_bitmap():
    """A one-pixel bitmap stretched over 32767 x 32767 logical units at 1000 pixels each."""
    image = dib(1, 1, (200, 30, 30))
    words = struct.unpack(f"<{len(image) // 2}H", image)
    return wmf_plain(8000, 8000, [
        wmf_record(0x0103, 8),  # SETMAPMODE anisotropic
        wmf_record(0x020C, 8, 8),  # SETWINDOWEXT: 8 units ...
        wmf_record(0x020E, 8000, 8000),  # SETVIEWPORTEXT ... over 8000 pixels
        wmf_record(0x0F43, 0x0020, 0x00CC, 0, 1, 1, 0, 0, 32767, 32767, -16384, -16384, *words),  # STRETCHDIB
    ])


def emf_of_rectangles(side, count):
    """`count` rectangles each covering the whole `side` x `side` picture."""
    box = struct.pack("<iiii", 0, 0, side, side)
    return emf(records=[emf_record(43, box)] * count + [emf_record(14, struct.pack("<III", 0, 16, 20))],
               size=(side, side))


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    files = {
        "ico-3000-entries.ico": icon_of_many_entries(3000),
        "jpeg-2000-scans.jpg": jpeg_of_scans(64, 64, 2000),
        "jpeg-64-megapixels-17-scans.jpg": jpeg_of_scans(8192, 8192, 17),
        "wmf-64-megapixels.wmf": wmf_plain(8000, 8000, [wmf_record(0x041B, 7000, 7000, 1000, 1000)]),  # RECTANGLE
        "wmf-huge-pen.wmf": wmf_huge_pen(),
        "wmf-stretched-bitmap.wmf": wmf_stretched_bitmap(),
        "emf-40000-rectangles.emf": emf_of_rectangles(4000, 40000),
    }
    for name, data in files.items():
        (OUT / name).write_bytes(data)
        print(f"{OUT / name}: {len(data)} bytes", file=sys.stderr)


if __name__ == "__main__":
    main()
