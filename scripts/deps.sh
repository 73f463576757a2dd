#!/usr/bin/env bash
# Installs the Debian packages the build and the game need, by name, only when some are missing
# (xdg-utils gives the game xdg-open, through which it opens web addresses; dpkg-dev, lintian and debootstrap
# build, lint and try out the Debian package; desktop-file-utils and appstream validate the desktop entry and
# the metainfo; xvfb gives the side-by-side benchmark a virtual display for the windowed title's idle CPU;
# libcurl4-openssl-dev gives the engine its HTTP GET for the online configuration documents and icons, over a
# worker thread with time and size bounds).
# Works as root and through sudo.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libsdl2-dev libsdl2-image-dev
  libsdl2-ttf-dev libfontconfig-dev fonts-wqy-microhei fonts-dejavu-core
  libcurl4-openssl-dev
  xdg-utils dpkg-dev lintian debootstrap desktop-file-utils appstream xvfb
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
