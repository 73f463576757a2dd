#!/usr/bin/env bash
# configure_release.sh <build-dir> [cmake options...]: configures a release tree the way the Debian package is
# built, so the run command, the test script and the package share one release build: Debian's hardening flags
# and Debian's install paths (games in /usr/games; the game finds its assets relative to its executable). The
# flags are passed explicitly, so an existing tree takes them too; installing does not build everything first.
# Release trees build no unit tests: they compile and run in the Debug and sanitizer builds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
cd "$root"
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
# Without debug information: the package strips its files anyway, and it would make this build the slowest.
CXXFLAGS=$(sed 's/\(^\| \)-g\( \|$\)/ /' <<<"$CXXFLAGS")
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" \
  -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" -DCMAKE_SHARED_LINKER_FLAGS="$LDFLAGS" \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DBUILD_TESTING=OFF "$@" >/dev/null
