#!/usr/bin/env bash
# The bash completion of tavlin-cli, sourced as bash-completion sources it and
# asked as bash asks it: bash_completion_test.sh COMPLETION TAVLIN-CLI
set -uo pipefail
completion=$1 cli=$2

source /usr/share/bash-completion/bash_completion || exit 1
source "$completion" || exit 1

folder=$(mktemp -d) bin=$(mktemp -d)
trap 'rm -rf "$folder" "$bin"' EXIT
ln -s "$cli" "$bin/tavlin-cli"
PATH=$bin:$PATH
cd "$folder" && mkdir photos || exit 1
touch photo.jpg cells.mc4 shot.PNG 'shot.$c' shot.scr shot.gsc notes.txt tape.tap disk.trd data.asm preview.png -- -dash.jpg

failures=0

# What completing LINE (the cursor at its end) offers, sorted, on one line.
# COMP_WORDS splits as bash does, "=" and ":" being words of their own.
offered() {
    local line=$1 word
    COMP_LINE=$line COMP_POINT=${#line} COMP_WORDS=()
    for word in $line; do
        while [[ $word =~ ^([^=:]*)([=:])(.*)$ ]]; do
            [[ -n ${BASH_REMATCH[1]} ]] && COMP_WORDS+=("${BASH_REMATCH[1]}")
            COMP_WORDS+=("${BASH_REMATCH[2]}")
            word=${BASH_REMATCH[3]}
        done
        [[ -n $word ]] && COMP_WORDS+=("$word")
    done
    [[ $line == *' ' || $line == *[=:] ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _tavlin_cli tavlin-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    ((${#COMPREPLY[@]})) && printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd ' '
}

expect() {
    local line=$1 wanted=$2 got
    got=$(offered "$line")
    if [[ $got != "$wanted" ]]; then
        echo "FAIL: '$line' offers '$got', expected '$wanted'"
        failures=$((failures + 1))
    fi
}

# Commands, and help COMMAND.
expect 'tavlin-cli ' 'convert decode export fit formats help list score'
expect 'tavlin-cli de' 'decode'
expect 'tavlin-cli help e' 'export'
expect 'tavlin-cli --v' '--version'

# Options come from the command's --help.
expect 'tavlin-cli convert --ra' '--raw'
expect 'tavlin-cli convert --pre' '--preview --preview-dir'
expect 'tavlin-cli export --' '-- --help --input-format --label --layout --mode --quiet --replace --split --verbose --version'
expect 'tavlin-cli fit --st' '--strict'
expect 'tavlin-cli convert --no' '--no-clobber'
expect 'tavlin-cli convert --fo' '--force-extension'

# The values of options that take names.
expect 'tavlin-cli convert -m ' '3c gs hires layer2 mc mc2 mc4 mcx ns ulaplus'
expect 'tavlin-cli decode --mode=m' 'mc mc2 mc4 mcx'
expect 'tavlin-cli convert --dither f' 'floyd-steinberg'
expect 'tavlin-cli convert --dither ' 'floyd-steinberg nearest stucki'
expect 'tavlin-cli convert --method fine --dither b' 'bayer4 bayer8 blue-noise burkes'
expect 'tavlin-cli convert --method=fine --dither n' 'none'
expect 'tavlin-cli fit --framing w' 'whole width'
expect 'tavlin-cli decode --palette zes' 'zesarux-old zesarux-real'
expect 'tavlin-cli decode --render frame:' '1 2 3'
expect 'tavlin-cli fit --input-format jp' 'jpeg jpg'
expect 'tavlin-cli decode --input-format s' 'scr'
expect 'tavlin-cli export --layout ' 'linear screen'
expect 'tavlin-cli convert --jobs ' ''

# Files by what each place takes; folders always.
expect 'tavlin-cli convert ' '-dash.jpg photo.jpg photos preview.png shot.PNG'
expect 'tavlin-cli convert photo.jpg ' 'cells.mc4 data.asm photos shot.$c shot.gsc shot.scr tape.tap'
expect 'tavlin-cli convert --top 50 -m mc photo.jpg ' 'cells.mc4 data.asm photos shot.$c shot.gsc shot.scr tape.tap'
expect 'tavlin-cli convert --sample ' 'cells.mc4 data.asm photos shot.$c shot.gsc shot.scr tape.tap'
expect 'tavlin-cli convert -n --force-extension photo.jpg ' 'cells.mc4 data.asm photos shot.$c shot.gsc shot.scr tape.tap'
expect 'tavlin-cli convert -m ns -o out photo.jpg ' '-dash.jpg photo.jpg photos preview.png shot.PNG'
expect 'tavlin-cli convert photo.jpg shot.scr --preview ' 'photos preview.png shot.PNG'
expect 'tavlin-cli convert --keep ' 'cells.mc4 photos shot.$c shot.gsc shot.scr tape.tap'
expect 'tavlin-cli convert --keep shot.scr ' '-dash.jpg photo.jpg photos preview.png shot.PNG'
expect 'tavlin-cli convert --keep=shot.scr photo.jpg ' 'cells.mc4 data.asm photos shot.$c shot.gsc shot.scr tape.tap'
expect 'tavlin-cli decode ' 'cells.mc4 disk.trd photos shot.$c shot.gsc shot.scr tape.tap'
expect 'tavlin-cli decode shot.scr ' 'photos preview.png shot.PNG'
expect 'tavlin-cli export shot.scr ' 'data.asm disk.trd photos tape.tap'
expect 'tavlin-cli list ' 'disk.trd photos'
expect 'tavlin-cli fit photo.jpg ' 'photos preview.png shot.PNG'
expect 'tavlin-cli convert -- -' '-dash.jpg'

if ((failures)); then
    echo "$failures completions wrong"
    exit 1
fi
echo "every completion as expected"
