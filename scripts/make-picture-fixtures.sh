#!/usr/bin/env bash
# Makes the small picture files that the reader tests decode, in
# tests/data/pictures/. Each file holds one of the reference pictures below in
# one format variant; the tests compare the decoded pixels with the reference.
#
#   colours.ppm   8x6, 48 different colours
#   sixteen.ppm   8x6, 16 colours (for 4-bit files)
#   two.ppm       8x6, 2 colours (for 1-bit files)
#   grey.pgm      8x6, 48 grey levels
#   fives.ppm     8x6, every channel a 5-bit value k widened to round(k * 255 / 31),
#                 only values that writers which cut to 5 bits by truncating keep (for 16-bit files)
#   sixes.ppm     8x6, every channel a 6-bit value widened (for Autodesk files)
#   holes.png     colours.ppm with every pixel where (x + y) % 4 == 0 fully transparent
#   holes-white.ppm  holes.png drawn on white: what a reader of a transparent file must give
#   grey-holes-white.pgm  grey.pgm with the same holes, drawn on white
#   noise.png     64x64 random colours (noise-interlaced.png the same, interlaced)
#   framing-portrait.png, framing-landscape.png  60x100 and 300x72 fine patterns (framing)
#
# Needs: python3, imagemagick, netpbm, libtiff-tools (apt-get install ...).
# Files that no Debian tool writes (RLE4 and top-down bitmaps, 16-bit and
# top-down Targa files, Autodesk CEL, icons with PNG entries, EXIF orientation)
# are put together byte by byte with python3.
set -euo pipefail
out=${1:-$(dirname "$0")/../tests/data/pictures}
mkdir -p "$out"
cd "$out"
im() { convert "$@"; }

python3 - <<'PY'
import struct
W, H = 8, 6
def ppm(name, f):
    with open(name, "w") as o:
        o.write("P3\n%d %d\n255\n" % (W, H))
        for y in range(H):
            o.write(" ".join("%d %d %d" % f(x, y) for x in range(W)) + "\n")
ppm("colours.ppm", lambda x, y: (x * 36, y * 51, (x * 7 + y * 40) % 256))
pal16 = [(i * 17, 255 - i * 17, (i * 97) % 256) for i in range(16)]
ppm("sixteen.ppm", lambda x, y: pal16[(x + y * 3) % 16])
ppm("two.ppm", lambda x, y: (200, 30, 60) if (x * y + x) % 3 else (20, 220, 90))
w5 = lambda k: (k * 255 + 15) // 31
kept = [k for k in range(32) if w5(k) * 31 // 255 == k]
ppm("fives.ppm", lambda x, y: (w5(kept[x]), w5(kept[y + 8]), w5(kept[(x + y * 5) % len(kept)])))
w6 = lambda k: k << 2 | k >> 4
ppm("sixes.ppm", lambda x, y: (w6(x * 9), w6(y * 12), w6((x * 5 + y * 8) % 64)))
with open("grey.pgm", "w") as o:
    o.write("P2\n%d %d\n255\n" % (W, H))
    for y in range(H):
        o.write(" ".join(str((x + y * W) * 5) for x in range(W)) + "\n")
# RGBA reference as PAM, and the same drawn on white.
colour = lambda x, y: (x * 36, y * 51, (x * 7 + y * 40) % 256)
hole = lambda x, y: (x + y) % 4 == 0
with open("holes.pam", "wb") as o:
    o.write(b"P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (W, H))
    for y in range(H):
        for x in range(W):
            o.write(bytes(colour(x, y) + ((0,) if hole(x, y) else (255,))))
ppm("holes-white.ppm", lambda x, y: (255, 255, 255) if hole(x, y) else colour(x, y))
with open("grey-holes-white.pgm", "w") as o:
    o.write("P2\n%d %d\n255\n" % (W, H))
    for y in range(H):
        o.write(" ".join("255" if hole(x, y) else str((x + y * W) * 5) for x in range(W)) + "\n")
PY
im holes.pam -define png:exclude-chunks=date,time png32:holes.png
rm holes.pam

# Windows bitmaps.
ppmtobmp -bpp 1 two.ppm > bmp-1.bmp 2>/dev/null
ppmtobmp -bpp 4 sixteen.ppm > bmp-4.bmp 2>/dev/null
ppmtobmp -bpp 8 colours.ppm > bmp-8.bmp 2>/dev/null
im colours.ppm -type Palette -compress RLE bmp3:bmp-8-rle.bmp
im colours.ppm -type TrueColor bmp3:bmp-24.bmp
ppmtobmp -os2 -bpp 24 colours.ppm > bmp-24-os2.bmp 2>/dev/null
im fives.ppm -define bmp:subtype=RGB555 bmp:bmp-16-bitfields.bmp
im fives.ppm -alpha set -define bmp:subtype=ARGB1555 bmp:bmp-16-argb1555.bmp
im holes.png -type TrueColorAlpha bmp:bmp-32-alpha.bmp

# Targa: netpbm (ImageMagick 6 stores rows top first while the header says
# bottom first); files with alpha are put together below.
ppmtotga -rgb -norle < colours.ppm > tga-24.tga 2>/dev/null
ppmtotga -rgb < colours.ppm > tga-24-rle.tga 2>/dev/null
ppmtotga -cmap -norle < colours.ppm > tga-colourmap.tga 2>/dev/null
ppmtotga -cmap < colours.ppm > tga-colourmap-rle.tga 2>/dev/null
ppmtotga -mono -norle < grey.pgm > tga-grey.tga 2>/dev/null
ppmtotga -mono < grey.pgm > tga-grey-rle.tga 2>/dev/null
ppmtotga -cmap < two.ppm > tga-runs-rle.tga 2>/dev/null
cp tga-24-rle.tga tga-24-rle.vst
cp tga-24.tga tga-24.icb
cp tga-colourmap.tga tga-colourmap.vda
cp tga-grey.tga tga-grey.win

# SGI.
im colours.ppm -compress none sgi:sgi-rgb.rgb
im colours.ppm -compress RLE sgi:sgi-rgb-rle.rgb
im colours.ppm -compress none -depth 16 sgi:sgi-rgb-16.rgb
im grey.pgm -compress none sgi:sgi-grey.bw
im grey.pgm -compress RLE sgi:sgi-grey-rle.bw
im holes.png -compress RLE sgi:sgi-rgba-rle.rgb
pnmtosgi -verbatim colours.ppm > sgi-netpbm.rgb 2>/dev/null
pnmtosgi -rle grey.pgm > sgi-netpbm-grey-rle.bw 2>/dev/null

# GIF.
im colours.ppm gif:gif.gif
im colours.ppm -interlace GIF gif:gif-interlaced.gif
im holes.png gif:gif-transparent.gif
im colours.ppm \( sixteen.ppm \) -delay 10 gif:gif-animated.gif

# JPEG (compared with a tolerance).
im colours.ppm -sampling-factor 1x1 -quality 100 jpeg:jpeg-baseline.jpg
im colours.ppm -sampling-factor 1x1 -quality 100 -interlace JPEG jpeg:jpeg-progressive.jpeg
im grey.pgm -quality 100 jpeg:jpeg-grey.jpg
im colours.ppm -sampling-factor 1x1 -quality 100 -colorspace CMYK jpeg:jpeg-cmyk.jpg

# TIFF.
im colours.ppm -compress none tiff:tiff-none.tif
im colours.ppm -compress LZW tiff:tiff-lzw.tiff
tiffcp -c lzw -t -w 16 -l 16 tiff-none.tif tiff-tiles.tif
im colours.ppm -type Palette -compress LZW tiff:tiff-palette.tif
im grey.pgm -compress none tiff:tiff-grey.tif
im colours.ppm -depth 16 -compress LZW tiff:tiff-16.tif
im holes.png -compress LZW tiff:tiff-alpha.tif

# Icons: ImageMagick writes bitmap entries with their AND mask.
im \( colours.ppm -scale 4x3 \) colours.ppm ico:ico-two-sizes.ico
im holes.png ico:ico-alpha.ico

# PNG and WebP.
im colours.ppm -define png:exclude-chunks=date,time png24:png.png
# Noise, so that a file cut in its second half still holds whole rows before the cut.
im -size 64x64 -seed 7 xc: +noise Random -define png:exclude-chunks=date,time png24:noise.png
im noise.png -interlace PNG -define png:exclude-chunks=date,time png24:noise-interlaced.png
im colours.ppm -define webp:lossless=true webp:webp.webp

python3 - <<'PY'
import struct

def read_pnm(name):
    with open(name) as f:
        tokens = f.read().split()
    kind, w, h = tokens[0], int(tokens[1]), int(tokens[2])
    values = list(map(int, tokens[4:]))
    if kind == "P2":
        return w, h, [(v, v, v) for v in values]
    return w, h, [tuple(values[i:i + 3]) for i in range(0, len(values), 3)]

W, H, colours = read_pnm("colours.ppm")
_, _, sixteen = read_pnm("sixteen.ppm")
_, _, fives = read_pnm("fives.ppm")
_, _, sixes = read_pnm("sixes.ppm")
rows = lambda pixels: [pixels[y * W:(y + 1) * W] for y in range(H)]

def bmp(name, bpp, compression, palette, data, height):
    info = struct.pack("<IiiHHIIiiII", 40, W, height, 1, bpp, compression, len(data), 2835, 2835, len(palette), 0)
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    offset = 14 + len(info) + len(pal)
    head = b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset)
    open(name, "wb").write(head + info + pal + data)

# RLE4: each row as runs of two pixels, an absolute run, and an end of line.
pal16 = sorted(set(sixteen))
index = {c: i for i, c in enumerate(pal16)}
data = b""
for y, row in enumerate(reversed(rows(sixteen))):
    ix = [index[c] for c in row]
    if y % 2:
        data += bytes((2, ix[0] << 4 | ix[1], 2, ix[2] << 4 | ix[3]))
        data += bytes((0, 4, ix[4] << 4 | ix[5], ix[6] << 4 | ix[7]))
    else:
        data += bytes((0, 8)) + bytes(ix[i] << 4 | ix[i + 1] for i in range(0, 8, 2))
    data += bytes((0, 0))
data += bytes((0, 1))
bmp("bmp-4-rle.bmp", 4, 2, pal16, data, H)

# Top-down 24-bit bitmap: negative height, first row on top.
data = b"".join(b"".join(bytes((b, g, r)) for r, g, b in row) for row in rows(colours))
bmp("bmp-24-topdown.bmp", 24, 0, [], data, -H)
# 32 bits without bit fields: the fourth byte is unused, whatever it holds.
data = b"".join(b"".join(bytes((b, g, r, 0)) for r, g, b in row) for row in reversed(rows(colours)))
bmp("bmp-32.bmp", 32, 0, [], data, H)

def sgi_rle(name, bpc, channels):
    """SGI run-length file, rows bottom-up, each row split into runs of up to three
    repeated values and literal stretches."""
    fmt = ">B" if bpc == 1 else ">H"
    rows_data = []
    for z in range(len(channels)):
        for y in range(H):
            vals = channels[z][(H - 1 - y) * W:(H - y) * W]
            enc = b""
            i = 0
            while i < W:
                if i + 2 < W and vals[i] == vals[i + 1] == vals[i + 2]:
                    n = 3
                    while i + n < W and vals[i + n] == vals[i]:
                        n += 1
                    enc += struct.pack(fmt, n) + struct.pack(fmt, vals[i])
                else:
                    n = min(3, W - i)
                    enc += struct.pack(fmt, 0x80 | n) + b"".join(struct.pack(fmt, v) for v in vals[i:i + n])
                i += n
            rows_data.append(enc + struct.pack(fmt, 0))
    count = len(rows_data)
    start = 512 + 8 * count
    starts, lengths, body = [], [], b""
    for r in rows_data:
        starts.append(start + len(body))
        lengths.append(len(r))
        body += r
    head = struct.pack(">HBBHHHHii4x80sI", 474, 1, bpc, 3, W, H, len(channels), 0, 255 if bpc == 1 else 65535,
                       b"tavlin fixture", 0)
    head += bytes(512 - len(head))
    open(name, "wb").write(head + struct.pack(">%dI" % count, *starts) + struct.pack(">%dI" % count, *lengths) + body)

wide = lambda v: v * 257
sgi_rle("sgi-rgb-16-rle.rgb", 2, [[wide(c[k]) for c in colours] for k in range(3)])
_, _, grey = read_pnm("grey.pgm")
hole = lambda i: ((i % W) + (i // W)) % 4 == 0
sgi_rle("sgi-grey-alpha-16-rle.bw", 2, [[wide(c[0]) for c in grey], [0 if hole(i) else 65535 for i in range(W * H)]])

def tga(name, image_type, bpp, descriptor, data, cmap=b"", cmap_len=0, cmap_bits=0):
    head = struct.pack("<BBBHHBHHHHBB", 0, 1 if cmap_len else 0, image_type, 0, cmap_len, cmap_bits,
                       0, 0, W, H, bpp, descriptor)
    open(name, "wb").write(head + cmap + data)

# Top-down true colour (descriptor bit 5).
data = b"".join(b"".join(bytes((b, g, r)) for r, g, b in row) for row in rows(colours))
tga("tga-24-topdown.tga", 2, 24, 0x20, data)
# 16 bits, 5 bits a channel, bottom-up, with a 16-bit colour-mapped copy.
to5 = lambda v: (v * 31 + 127) // 255
word = lambda c: to5(c[0]) << 10 | to5(c[1]) << 5 | to5(c[2])
data = b"".join(b"".join(struct.pack("<H", word(c) | 0x8000) for c in row) for row in reversed(rows(fives)))
tga("tga-16.tga", 2, 16, 0x01, data)
# 32 bits with 8 alpha bits, bottom-up uncompressed and top-down run-length encoded.
_, _, holes = read_pnm("holes-white.ppm")
hole = lambda i: ((i % W) + (i // W)) % 4 == 0
bgra = [bytes((c[2], c[1], c[0], 0 if hole(i) else 255)) for i, c in enumerate(colours)]
tga("tga-32-alpha.tga", 2, 32, 0x08, b"".join(b"".join(bgra[y * W:(y + 1) * W]) for y in reversed(range(H))))
# Each row: its first pixel as a repeat packet of one, the other seven as a raw packet.
rle = b""
for y in range(H):
    row = bgra[y * W:(y + 1) * W]
    rle += bytes((0x80,)) + row[0] + bytes((W - 2,)) + b"".join(row[1:])
tga("tga-32-alpha-rle.tga", 10, 32, 0x28, rle)

# Autodesk Animator CEL: 32-byte header, 256 colours of 6-bit values, pixels top to bottom.
pal = sorted(set(sixes))
six = lambda v: v >> 2
celpal = b"".join(bytes((six(r), six(g), six(b))) for r, g, b in pal) + bytes(3 * (256 - len(pal)))
pixels = bytes(pal.index(c) for c in sixes)
head = struct.pack("<HHHHHBBI16x", 0x9119, W, H, 0, 0, 8, 0, W * H)
open("cel.cel", "wb").write(head + celpal + pixels)
open("cel.pic", "wb").write(head + celpal + pixels)

# Icon whose larger entry is a PNG, behind a smaller bitmap entry.
small = open("ico-two-sizes.ico", "rb").read()
count = struct.unpack_from("<H", small, 4)[0]
entries = [small[6 + 16 * i:22 + 16 * i] for i in range(count)]
first = entries[0]
size, offset = struct.unpack_from("<II", first, 8)
png = open("holes.png", "rb").read()
head = struct.pack("<HHH", 0, 1, 2)
body_offset = 6 + 32
e1 = first[:8] + struct.pack("<II", size, body_offset)
e2 = bytes((W, H, 0, 0)) + struct.pack("<HHII", 1, 32, len(png), body_offset + size)
open("ico-png.ico", "wb").write(head + e1 + e2 + small[offset:offset + size] + png)

# JPEG with EXIF orientation 6 (the stored picture is to be turned 90 degrees clockwise).
jpg = open("jpeg-baseline.jpg", "rb").read()
ifd = struct.pack(">HHHIHH", 1, 0x0112, 3, 1, 6, 0) + struct.pack(">I", 0)
tiff = b"MM\x00\x2a" + struct.pack(">I", 8) + ifd
app1 = b"Exif\x00\x00" + tiff
open("jpeg-exif-rotated.jpg", "wb").write(jpg[:2] + b"\xff\xe1" + struct.pack(">H", len(app1) + 2) + app1 + jpg[2:])
PY

# Binary Netpbm: references as P6 and P5, one with comments and white space of each
# kind in its header, one with a second picture after the first (which is the one read).
python3 - <<'PY'
def values(name):
    t = open(name).read().split()
    return int(t[1]), int(t[2]), bytes(int(v) for v in t[4:])
w, h, rgb = values("colours.ppm")
open("pnm-binary.ppm", "wb").write(b"P6\n%d %d\n255\n" % (w, h) + rgb)
open("pnm-comments.pnm", "wb").write(b"P6\n# made by hand\n\t%d\r\n#\n %d  255\r" % (w, h) + rgb)
open("pnm-two-pictures.ppm", "wb").write(b"P6 %d %d 255\n" % (w, h) + rgb + b"P6 1 1 255\n\0\0\0")
w, h, grey = values("grey.pgm")
open("pnm-binary.pgm", "wb").write(b"P5\n%d %d\n255\n" % (w, h) + grey)
PY
# Framing: a portrait and a landscape picture of fine patterns, so that every
# resampling weight shows in the fitted picture; PNG put together by hand.
python3 - <<'PY'
import struct, zlib
def png(name, w, h, f):
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + bytes(v for x in range(w) for v in f(x, y)) for y in range(h))
    open(name, "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                           chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
pattern = lambda x, y: ((x * 13 ^ y * 7) & 255, (x * x + y * 3) * 5 & 255, (x * y + (x >> 3) * 40) & 255)
png("framing-portrait.png", 60, 100, pattern)
png("framing-landscape.png", 300, 72, pattern)
PY
ls -la
