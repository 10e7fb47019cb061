#!/usr/bin/env bash
# Takes docs/screenshot.png: the window under Xvfb after converting the
# built-in sample picture on one page (GigaScreen unless told otherwise:
# scripts/screenshot.sh [3c|mcx|mc|gs|ns]). `scripts/screenshot.sh view`
# takes docs/view-window.png instead: the GigaScreen page's view window,
# opened by a double-click on the converted page's preview. Needs xvfb,
# xdotool and ImageMagick's import; builds build/release first. The window
# runs with settings of its own, so remembered choices play no part.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-gs}
shot=docs/screenshot.png
screen=640x332x24
if [[ $mode == view ]]; then
  mode=gs
  shot=docs/view-window.png
  screen=1024x768x24
fi
case $mode in  # the centre of the mode button, in window coordinates
  3c) button="44 54" ;; mcx) button="44 106" ;; mc) button="44 158" ;;
  gs) button="44 210" ;; ns) button="43 262" ;;
  *) echo "screenshot: unknown mode $mode" >&2; exit 2 ;;
esac

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVLIN_BUILD_TESTS=OFF >/dev/null
cmake --build build/release --target tavlin >/dev/null

config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
XDG_CONFIG_HOME=$config xvfb-run -a -s "-screen 0 $screen" bash -c "
  set -e
  ./build/release/app/tavlin & app=\$!
  win=\$(xdotool search --sync --name 'Tavlin v0.01 by Morvel' | head -1)
  sleep 1
  xdotool mousemove --window \$win $button click 1
  sleep 0.5
  xdotool mousemove --window \$win 367 86 click 1   # the page's Convert
  sleep 6                                          # the conversion's time, with room
  if [[ $shot == docs/view-window.png ]]; then
    xdotool mousemove --window \$win 466 192 click --repeat 2 --delay 60 1   # the page's preview
    view=\$(xdotool search --sync --name '^GigaScreen - ' | head -1)
    sleep 1
    import -window \$view $shot
  else
    xdotool mousemove --window \$win 600 150       # away from the buttons
    sleep 0.5
    import -window \$win $shot
  fi
  kill \$app
"
echo "wrote $shot"
