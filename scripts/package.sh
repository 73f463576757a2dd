#!/usr/bin/env bash
# package.sh [build-dir]: builds the Debian package (<build-dir>/varunel_*.deb, build/package by default) in a
# release tree set up by configure_release.sh, with Debian's hardening flags (the test script passes its own
# release tree, so nothing is compiled twice), checks it with lintian, then proves it on a clean system: installs it into a fresh minimal Debian 12 root, plays the installed game
# headless and draws one offscreen picture (build/screenshots/clean_install.png), and removes it again.
# The clean-system part needs root and debootstrap and is skipped, saying why, where it cannot run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/package}")
cd "$root"

echo "-- building the package"
# Only what the package holds is built.
"$root/scripts/configure_release.sh" "$build"
cmake --build "$build" --parallel "$(nproc)" --target varunel game_sounds install_extras
rm -f "$build"/varunel_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/varunel_*.deb)
echo "-- $(basename "$deb"): $(dpkg-deb -f "$deb" Depends)"

if command -v lintian >/dev/null; then
  echo "-- lintian (errors fail, warnings are listed)"
  lintian --fail-on error --tag-display-limit 0 "$deb"
else
  echo "-- lintian not installed: the package is not linted"
fi

skip() { echo "-- clean Debian 12 install skipped: $*"; exit 0; }
[ "$(id -u)" -eq 0 ] || skip "needs root (debootstrap and chroot)"
command -v debootstrap >/dev/null || skip "debootstrap is not installed"

# The archive this machine's apt already uses, else debootstrap's default.
mirror=$(sed -n 's/^URIs: *\([^ ]*\/debian\)\/\?$/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1)
[ -n "$mirror" ] || mirror=$(sed -n 's/^deb \+\(\[[^]]*\] \+\)\?\([^ ]*\/debian\)\/\? .*/\2/p' /etc/apt/sources.list 2>/dev/null | head -n 1)

sysroot=$(mktemp -d)
cleanup() {
  for m in proc dev/pts dev; do umount "$sysroot/$m" 2>/dev/null || true; done
  rm -rf --one-file-system "$sysroot"
}
trap cleanup EXIT
echo "-- debootstrap bookworm ${mirror:-(default archive)}"
debootstrap --variant=minbase bookworm "$sysroot" ${mirror:+"$mirror"} >"$build/debootstrap.log" 2>&1 \
  || skip "debootstrap could not make a Debian 12 root (see $build/debootstrap.log)"
mount -t proc proc "$sysroot/proc"
mount --bind /dev "$sysroot/dev"
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$sysroot/dev/pts"
cp /etc/resolv.conf "$sysroot/etc/resolv.conf" 2>/dev/null || true
cp "$deb" "$sysroot/tmp/varunel.deb"
in_root() { chroot "$sysroot" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin:/usr/games HOME=/root LANG=C.UTF-8 "$@"; }
apt_root() { in_root env DEBIAN_FRONTEND=noninteractive apt-get -qq -o APT::Sandbox::User=root "$@"; }

echo "-- installing into the clean root"
apt_root update
apt_root install -y --no-install-recommends /tmp/varunel.deb >"$build/clean_install.log" 2>&1 \
  || { cat "$build/clean_install.log"; exit 1; }

id=$(dpkg-deb -c "$deb" | sed -n 's|.*/usr/share/applications/\(.*\)\.desktop$|\1|p')
[ -n "$id" ] || { echo "no desktop entry in the package" >&2; exit 1; }
in_root test -s "/usr/share/icons/hicolor/256x256/apps/$id.png"
in_root test -s "/usr/share/icons/hicolor/scalable/apps/$id.svg"
in_root grep -qx "Icon=$id" "/usr/share/applications/$id.desktop"

echo "-- playing the installed game"
in_root sh -c 'mkdir -p /tmp/play && cd /tmp/play && varunel --headless --frames 300 --data-dir /tmp/play/data' \
  2>"$build/clean_play.log" || { cat "$build/clean_play.log"; exit 1; }
grep -qxF "[log] Paths: assets from /usr/share/varunel" "$build/clean_play.log" \
  || { cat "$build/clean_play.log"; echo "the installed game did not read /usr/share/varunel" >&2; exit 1; }
in_root sh -c 'cd /tmp/play && varunel --frames 200 --screenshot /tmp/play/title.png --data-dir /tmp/play/data' \
  2>>"$build/clean_play.log" || { cat "$build/clean_play.log"; exit 1; }
if grep -q '^\[\(error\|exception\|assertion\)\]' "$build/clean_play.log"; then
  cat "$build/clean_play.log"; echo "the installed game logged errors" >&2; exit 1
fi
mkdir -p "$root/build/screenshots"
cp "$sysroot/tmp/play/title.png" "$root/build/screenshots/clean_install.png"

echo "-- removing the package"
apt_root purge -y varunel >>"$build/clean_install.log" 2>&1 || { cat "$build/clean_install.log"; exit 1; }
for gone in /usr/games/varunel /usr/share/varunel "/usr/share/applications/$id.desktop"; do
  if in_root test -e "$gone"; then echo "$gone is still there after removal" >&2; exit 1; fi
done
echo "-- the package installs, plays and leaves again on a clean Debian 12"
