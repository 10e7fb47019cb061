#!/usr/bin/env bash
# Cross-builds the Qt-free core, its tests and tavlin-cli for 64-bit ARM Linux
# (cmake/aarch64-linux-gnu.cmake), runs the tests under qemu-aarch64, whole-output
# locks included, and then holds the ARM tavlin-cli to the native one: the same
# picture fitted and converted in every mode must give the same bytes and previews.
# Usage: scripts/test-aarch64.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${1:-$(nproc)}
cross=build/aarch64
native=build/aarch64-native
qemu=(qemu-aarch64 -L /usr/aarch64-linux-gnu)

cmake -S . -B "$cross" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVLIN_WITH_QT=OFF -DTAVLIN_BUILD_BENCH=OFF \
  -DTAVLIN_GTEST_SOURCE=/usr/src/googletest
cmake --build "$cross" -j "$jobs"
ctest --test-dir "$cross" -j "$jobs" --output-on-failure

# The native tool to compare with: the same Qt-free build for this machine.
cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVLIN_WITH_QT=OFF \
  -DTAVLIN_BUILD_TESTS=OFF -DTAVLIN_BUILD_BENCH=OFF
cmake --build "$native" -j "$jobs" --target tavlin-cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Pictures of gradients and noise, so fitting resamples and every converter meets
# ties, dithering and busy cells. 525x896 fitted whole is 113 columns wide only in
# extended precision.
picture() {  # picture WIDTH HEIGHT
  perl -e '
    my ($w, $h) = @ARGV;
    my $seed = 12345;
    print "P6\n$w $h\n255\n";
    for my $y (0 .. $h - 1) {
      for my $x (0 .. $w - 1) {
        $seed = ($seed * 1103515245 + 12345) % 2147483648;
        my $n = ($seed >> 16) % 64;
        print pack("C3", (int($x * 255 / ($w - 1)) + $n) % 256, (int($y * 255 / ($h - 1)) + $n / 2) % 256,
                   (($x ^ $y) + $n) % 256);
      }
    }' "$1" "$2" > "$work/picture-$1x$2.ppm"
}
picture 320 240
picture 525 896

failed=0
same() {  # same FILE...: each native file equals its ARM counterpart
  for f in "$@"; do
    if ! cmp -s "$work/native/$f" "$work/arm/$f"; then
      echo "aarch64: $f differs from the native result" >&2
      failed=1
    fi
  done
}
run() {  # run SIDE ARGS...: tavlin-cli of SIDE (native or arm) in its own folder
  local side=$1
  shift
  mkdir -p "$work/$side"
  if [[ $side == native ]]; then
    (cd "$work/$side" && "$root/$native/cli/tavlin-cli" "$@")
  else
    (cd "$work/$side" && "${qemu[@]}" "$root/$cross/cli/tavlin-cli" "$@")
  fi
}
for side in native arm; do
  run "$side" fit ../picture-320x240.ppm picture.ppm
  for framing in whole fill; do
    run "$side" fit --framing "$framing" ../picture-525x896.ppm "portrait-$framing.ppm"
  done
done
same picture.ppm portrait-whole.ppm portrait-fill.ppm
for mode in ns mc gs mcx 3c ulaplus layer2 hires mc4 mc2; do
  for side in native arm; do
    run "$side" convert --as-is -m "$mode" --preview "$mode-preview.ppm" ../native/picture.ppm "$mode.out"
  done
  same "$mode.out" "$mode-preview.ppm"
done
for dither in nearest floyd-steinberg; do
  for side in native arm; do
    run "$side" convert --as-is -m 3c --dither "$dither" ../native/picture.ppm "3c-$dither.out"
    run "$side" convert --as-is -m hires --dither "$dither" ../native/picture.ppm "hires-$dither.out"
  done
  same "3c-$dither.out" "hires-$dither.out"
done
# The fine method, in every mode and with the options that change its arithmetic.
fine_settings=("" "--blend value" "--palette fuse --dither bayer8" "--dither jarvis --dither-strength 60 --flicker 90")
for mode in ns mc gs mcx 3c; do
  for i in "${!fine_settings[@]}"; do
    for side in native arm; do
      # shellcheck disable=SC2086  # the settings are words
      run "$side" convert --as-is -m "$mode" --method fine ${fine_settings[$i]} ../native/picture.ppm "fine-$mode-$i.out"
    done
    same "fine-$mode-$i.out"
  done
done
# That build has no libspectrum: a tape is refused, and the message says why.
if run arm convert --as-is -m ns ../native/picture.ppm picture.tap 2> "$work/tap-error.txt"; then
  echo "aarch64: a tape was written without libspectrum" >&2
  failed=1
elif ! grep -q "libspectrum was not found" "$work/tap-error.txt"; then
  echo "aarch64: the refused tape did not say why: $(cat "$work/tap-error.txt")" >&2
  failed=1
fi
[[ $failed == 0 ]] && echo "aarch64: tavlin-cli gives the native bytes and previews in every mode"
exit "$failed"
