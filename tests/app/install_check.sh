#!/bin/sh
# Installs the build into a fresh prefix and checks what the desktop reads
# from it: the desktop entry passes desktop-file-validate and opens files, and
# the MIME package gives every screen extension and Hobeta its type.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

entry=$prefix/share/applications/tavlin.desktop
desktop-file-validate "$entry"
grep -qx 'Exec=tavlin %f' "$entry"
grep -q '^MimeType=.*application/x-hobeta;' "$entry"

test -f "$prefix/share/mime/globs2" || update-mime-database "$prefix/share/mime"
for line in \
  '50:image/x-zx-spectrum-screen:*.scr' \
  '50:image/x-zx-spectrum-gigascreen:*.gsc' \
  '30:image/x-zx-spectrum-gigascreen:*.img' \
  '50:image/x-zx-spectrum-multicolor:*.mc' \
  '50:image/x-zx-spectrum-multicolor:*.mlt' \
  '50:image/x-zx-spectrum-double-multicolor:*.mcx' \
  '30:image/x-zx-spectrum-3color:*.rgb' \
  '50:application/x-hobeta:*.$?'; do
  grep -qxF "$line" "$prefix/share/mime/globs2" || { echo "missing from globs2: $line" >&2; exit 1; }
done
# Every type the entry opens that is ours is one the package defines.
for type in $(sed -n 's/^MimeType=//p' "$entry" | tr ';' ' '); do
  case $type in
    *zx-spectrum*|application/x-hobeta)
      test -f "$prefix/share/mime/$type.xml" || { echo "no definition for $type" >&2; exit 1; } ;;
  esac
done
echo "installed entry and MIME types check out"
