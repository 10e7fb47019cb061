#!/bin/sh
# Every window text has its English and Russian words: lupdate run over the
# window's sources leaves both .ts files as they are (no text added, changed
# or gone), and lrelease finds no translation unfinished.
set -eu
source=$1 lupdate=$2 lrelease=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ts in "$source"/translations/*.ts; do
  name=${ts##*/}
  cp "$ts" "$work/$name"
  "$lupdate" -silent -locations none -no-obsolete -I "$source" "$source/app" -ts "$work/$name"
  if ! cmp -s "$ts" "$work/$name"; then
    echo "$name does not match the sources; build the update_translations target and translate:"
    diff "$ts" "$work/$name" | head -20
    exit 1
  fi
  "$lrelease" "$work/$name" -qm "$work/check.qm" | grep -q ' 0 unfinished' || {
    echo "$name has unfinished translations"
    exit 1
  }
done
