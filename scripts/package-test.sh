#!/usr/bin/env bash
# package-test.sh BUILD-DIR: checks the Debian package that `make package`
# left in BUILD-DIR with lintian, installs it as a user would (apt-get install
# ./tavlin_*.deb), runs the installed programs and checks the installed desktop
# entry, metainfo, manual pages, completion and MIME types; then removes it
# again, unless it was installed before. Needs root.
set -euo pipefail

dir=${1:?usage: package-test.sh BUILD-DIR}
debs=("$dir"/tavlin_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "package-test: expected one tavlin_*.deb in $dir" >&2; exit 1; }
deb=$(realpath "${debs[0]}")
pictures=$(realpath "$(dirname "$0")/../tests/data/pictures")
[[ $(id -u) -eq 0 ]] || { echo "package-test: run as root: it installs $deb" >&2; exit 1; }

fail() { echo "package-test: $*" >&2; exit 1; }
step() { echo "== $*"; }

# Findings docs/maintaining.md lists with their reasons; any other
# error or warning fails.
known_tags=no-copyright-file
step "lintian $deb"
lintian --info --fail-on error,warning --suppress-tags "$known_tags" "$deb"

was_installed=$(dpkg-query -W -f='${Status}' tavlin 2>/dev/null || true)
step "apt-get install $deb"
DEBIAN_FRONTEND=noninteractive apt-get install -y --reinstall --no-install-recommends "$deb"
cleanup() {
    cd / && rm -rf "$work"
    if [[ $was_installed != "install ok installed" ]]; then
        step "apt-get purge tavlin"
        DEBIAN_FRONTEND=noninteractive apt-get purge -y tavlin >/dev/null
    fi
}
work=$(mktemp -d)
trap cleanup EXIT
cd "$work"

step "the installed programs"
[[ $(command -v tavlin-cli) == /usr/bin/tavlin-cli ]] || fail "tavlin-cli is not /usr/bin/tavlin-cli"
tavlin-cli convert --sample -m ns x.scr
[[ $(stat -c %s x.scr) -eq 6912 ]] || fail "x.scr holds $(stat -c %s x.scr) bytes, not 6912"
tavlin-cli decode x.scr x.png
[[ $(head -c 8 x.png | od -An -tx1 | tr -d ' ') == 89504e470d0a1a0a ]] || fail "x.png is not a PNG"
tavlin-cli export x.scr x.tap
# Metafiles are drawn by the renderer program, installed off the PATH.
[[ -x /usr/libexec/tavlin/tavlin-metafile-renderer ]] || fail "no /usr/libexec/tavlin/tavlin-metafile-renderer"
tavlin-cli convert -q -m ns "$pictures/shapes.wmf" wmf.scr
[[ $(stat -c %s wmf.scr) -eq 6912 ]] || fail "wmf.scr holds $(stat -c %s wmf.scr) bytes, not 6912"
QT_QPA_PLATFORM=offscreen tavlin --version | grep -q '^tavlin ' || fail "tavlin --version"

step "desktop entry, metainfo, MIME types"
desktop-file-validate /usr/share/applications/tavlin.desktop
metainfo=$(grep -l '<launchable type="desktop-id">tavlin.desktop</launchable>' /usr/share/metainfo/*.metainfo.xml) ||
    fail "no metainfo for tavlin.desktop"
appstreamcli validate --no-net "$metainfo"
grep -q '^image/x-zx-spectrum-screen$' /usr/share/mime/types || fail "the MIME database lacks the screen type"
[[ -f /usr/share/icons/hicolor/scalable/apps/tavlin.svg ]] || fail "no icon"

step "manual pages and completion"
for page in tavlin tavlin-cli; do
    man -w "$page" | grep -q "/usr/share/man/man1/$page.1.gz" || fail "man -w $page"
    [[ -z $(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null) ]] ||
        fail "man $page warns"
done
# The loader answers 124 ("try again") once it has loaded a completion.
bash -c 'source /usr/share/bash-completion/bash_completion; _completion_loader tavlin-cli; complete -p tavlin-cli' |
    grep -q _tavlin_cli || fail "bash-completion does not find tavlin-cli's completion"

echo "package-test: $deb installs and works"
