#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running Tavlin need.
# Returns at once when everything is present; runs apt-get update only when
# something is missing. Works as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins qt6-image-formats-plugins qt6-svg-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  libjpeg62-turbo-dev libtiff-dev libpng-dev
  libwmf-dev fonts-urw-base35 libemf2svg-dev librsvg2-dev libcairo2-dev
  clang-14 libclang-rt-14-dev
  libspectrum-dev pasmo z80asm libz80ex-dev
  xvfb xauth
  fonts-dejavu-core fonts-dejavu-extra
  desktop-file-utils shared-mime-info
  groff-base bash-completion lintian appstream dpkg-dev fakeroot file
)
# make test-aarch64: the ARM cross compiler, user-mode qemu and GoogleTest's sources.
if [[ -n ${AARCH64:-} ]]; then
  packages+=(g++-aarch64-linux-gnu libc6-dev-arm64-cross qemu-user googletest)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
