#!/bin/sh
# The drawing libraries of the metafile readers (libwmf, librsvg, cairo, libemf2svg)
# belong to the renderer program alone: every other program starts it rather than load
# them, and would pay for loading them on every start. Reads each program's own list of
# needed libraries (DT_NEEDED), so it also checks a cross-built program.
# Usage: linked_libraries_check.sh READELF RENDERER PROGRAM...
set -eu
readelf=$1 renderer=$2
shift 2
drawing='lib(wmf|wmflite|rsvg|cairo|emf2svg)[-.]'
fail() { echo "linked_libraries_check: $*" >&2; exit 1; }
needed() {
  dynamic=$("$readelf" -d "$1") || fail "$readelf cannot read $1"
  echo "$dynamic" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'
}

# The renderer needs all four: else the names looked for here are not the ones linked.
libraries=$(needed "$renderer")
for library in wmf rsvg cairo emf2svg; do
  echo "$libraries" | grep -q "^lib$library[-.]" || fail "$renderer does not need lib$library; the check looks for the wrong names"
done
for program in "$@"; do
  libraries=$(needed "$program")
  found=$(echo "$libraries" | grep -E "^$drawing" | tr '\n' ' ')
  [ -z "$found" ] || fail "$program loads the metafile drawing libraries: $found"
done
