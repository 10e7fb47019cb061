#!/usr/bin/env bash
# By hand, not part of `make test` (Fuse under Xvfb takes seconds a file): the
# sample converted to Timex hi-res and MultiColor 8x4, exported as snapshots,
# run in Fuse by ../shared/tools/fuse-screens, must show Tavlin's preview, pixel
# for pixel, in the colours' Spectrum indices (Fuse's palette is not Tavlin's).
# fuse-screens gives 256x192 screenshots, so a hi-res preview is reduced the
# way it reduces the TC2048's 512-pixel display.
# Usage: scripts/fuse-check-new-modes.sh [TAVLIN-CLI]   (default build/test/cli/tavlin-cli)
set -euo pipefail
cd "$(dirname "$0")/.."
cli=$(realpath "${1:-build/test/cli/tavlin-cli}")
screens=$(realpath ../shared/tools/fuse-screens)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export ASAN_OPTIONS=detect_leaks=0
"$cli" convert -m hires --sample hires.scr --preview hires.png
"$cli" convert -m mc4 --sample pic.mc4 --preview mc4.png
shots=()
for export in hires.szx hires.z80 mc4.szx mc4.sna mc4.z80; do
  source=${export%.*}
  [[ $source == hires ]] && input=hires.scr || input=pic.mc4
  "$cli" export "$input" "$export" >/dev/null
  "$screens" "$export" 3 "shot-${export/./-}"
  shots+=("$source.png:shot-${export/./-}")
done
/usr/bin/python3 - "${shots[@]}" <<'PY'
import sys
from PIL import Image

def index(c):  # the Spectrum colour index of a pixel, whatever the palette's levels
    r, g, b = c[:3]
    bits = (b > 64) | (r > 64) << 1 | (g > 64) << 2
    return bits + (8 if bits and max(r, g, b) > 230 else 0)

failed = False
for pair in sys.argv[1:]:
    preview_name, prefix = pair.split(":")
    preview = Image.open(preview_name).convert("RGB")
    if preview.size[0] == 512:
        preview = preview.resize((256, 192), Image.NEAREST)
    want = [index(preview.getpixel((x, y))) for y in range(192) for x in range(256)]
    for n in range(1, 4):
        shot = Image.open(f"{prefix}-{n}.png").convert("RGB")
        got = [index(shot.getpixel((x, y))) for y in range(192) for x in range(256)]
        bad = sum(a != b for a, b in zip(want, got))
        print(f"{prefix}-{n}: {bad} pixels differ from {preview_name}")
        failed |= bad > 0
sys.exit(1 if failed else 0)
PY
