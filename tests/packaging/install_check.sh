#!/bin/sh
# Installs the build into a fresh prefix and checks what the packaging adds:
# the metainfo validates and names the installed desktop entry, the manual
# pages and the changelog are whole gzip files that man and dpkg read, every
# one of them and both programs' --version name the project's version, and the
# completion lies where bash-completion looks.
set -eu
build=$1 version=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install_check: $*" >&2; exit 1; }
cmake --install "$build" --prefix "$prefix" >/dev/null 2>&1 || fail "cmake --install $build failed"

for page in tavlin tavlin-cli; do
  file=$prefix/share/man/man1/$page.1.gz
  gzip -t "$file" || fail "$file is not a whole gzip file"
  zcat "$file" | grep -q "^\.TH .* \"Tavlin $version\"" || fail "$file does not name version $version"
  [ -z "$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)" ] || fail "man warns about $file"
done

metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" >/dev/null || appstreamcli validate --no-net "$metainfo"
desktop=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[ -f "$prefix/share/applications/$desktop" ] || fail "the metainfo names $desktop, which is not installed"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"

changelog=$prefix/share/doc/tavlin/changelog.gz
[ "$(dpkg-parsechangelog -l "$changelog" -S Version)" = "$version" ] || fail "the changelog's newest version is not $version"

# Both programs state the version the manual pages, the metainfo and the changelog give.
[ "$("$prefix/bin/tavlin-cli" --version)" = "tavlin-cli $version" ] || fail "tavlin-cli --version does not say $version"
[ "$(QT_QPA_PLATFORM=offscreen "$prefix/bin/tavlin" --version)" = "tavlin $version" ] ||
  fail "tavlin --version does not say $version"

[ -f "$prefix/share/bash-completion/completions/tavlin-cli" ] || fail "no completion for tavlin-cli"

# The metafile renderer is installed off the PATH, and the installed tavlin-cli finds it.
[ -x "$prefix/libexec/tavlin/tavlin-metafile-renderer" ] || fail "no metafile renderer in libexec/tavlin"
[ ! -e "$prefix/bin/tavlin-metafile-renderer" ] || fail "the metafile renderer is on the PATH"
"$prefix/bin/tavlin-cli" convert -q -m ns "$(dirname "$0")/../data/pictures/shapes.wmf" "$prefix/shapes.scr" ||
  fail "the installed tavlin-cli cannot convert a WMF"
[ "$(stat -c %s "$prefix/shapes.scr")" -eq 6912 ] || fail "the WMF's screen is not 6912 bytes"
echo "installed manual pages, metainfo, changelog, completion and metafile renderer check out"
