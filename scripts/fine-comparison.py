#!/usr/bin/env python3
"""Draws docs/fine-comparison.png: the built-in sample picture converted by the
classic method (left) and the fine method (right), Normal Screen above and
GigaScreen below, each as a monitor shows it (the frames mixed in light), every
pixel 2x2.

Usage: scripts/fine-comparison.py TAVLIN_CLI [OUTPUT.png]
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

SCALE, GAP = 2, 8


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    assert fields[0] == b"P6" and fields[3] == b"255", path
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:]
    return width, height, [pixels[y * width * 3:(y + 1) * width * 3] for y in range(height)]


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + row for row in rows)
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


def preview(cli, folder, mode, method):
    screen = os.path.join(folder, f"{method}.{mode}")
    shown = os.path.join(folder, f"{method}-{mode}.ppm")
    subprocess.run([cli, "convert", "-q", "--sample", "-m", mode, "--method", method, screen, "--preview", shown,
                    "--render", "linear", "--scale", str(SCALE)], check=True)
    return read_ppm(shown)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    cli = sys.argv[1]
    output = sys.argv[2] if len(sys.argv) == 3 else os.path.join(os.path.dirname(__file__), "..", "docs",
                                                                  "fine-comparison.png")
    with tempfile.TemporaryDirectory() as folder:
        grid = [[preview(cli, folder, mode, method) for method in ("classic", "fine")] for mode in ("ns", "gs")]
    tile_w, tile_h = grid[0][0][0], grid[0][0][1]
    width = 2 * tile_w + GAP
    rows = []
    for r, line in enumerate(grid):
        if r:
            rows += [b"\xff" * (3 * width)] * GAP
        for y in range(tile_h):
            rows.append(line[0][2][y] + b"\xff" * (3 * GAP) + line[1][2][y])
    write_png(output, width, len(rows), rows)


if __name__ == "__main__":
    main()
