#!/usr/bin/env bash
# build_libs.sh <cache-dir> <jobs>: builds zlib, libpng, FreeType, SDL2, SDL2_image and SDL2_ttf from the sources
# fetch_sources.sh unpacked, with emcmake, as static WebAssembly libraries installed into <cache-dir>/prefix.
# A library is built again only when its source version or its options change (a stamp per library).
set -euo pipefail
cache=$1
jobs=$2
prefix=$cache/prefix
# Emscripten's JavaScript tools need acorn, which Debian keeps in its own node module folder.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
mkdir -p "$prefix" "$cache/libbuild"

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
  -DCMAKE_C_FLAGS="-O2" -Wno-dev)

# build <source package> <cmake options...>
build() {
  local package=$1; shift
  local src=$cache/src/$package
  local stamp=$prefix/.built-$package
  local want
  want="$(cd "$src" && dpkg-parsechangelog -S Version) $(emcc --version | sed -n 1p) $*"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then return; fi
  echo "-- building $package for the web"
  local dir=$cache/libbuild/$package
  rm -rf "$dir"
  emcmake cmake -S "$src" -B "$dir" "${common[@]}" "$@" > "$dir.configure.log" 2>&1 \
    || { tail -n 30 "$dir.configure.log" >&2; exit 1; }
  cmake --build "$dir" --parallel "$jobs" > "$dir.build.log" 2>&1 || { tail -n 30 "$dir.build.log" >&2; exit 1; }
  cmake --install "$dir" > /dev/null
  echo "$want" > "$stamp"
}

# zlib: its few sources compiled straight into libz.a (its CMake build wants files the Debian source drops, and
# renames a header inside the source tree).
build_zlib() {
  local src=$cache/src/zlib
  local stamp=$prefix/.built-zlib
  local want
  want="$(cd "$src" && dpkg-parsechangelog -S Version) $(emcc --version | sed -n 1p)"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then return; fi
  echo "-- building zlib for the web"
  local dir=$cache/libbuild/zlib
  rm -rf "$dir" && mkdir -p "$dir" "$prefix/lib" "$prefix/include"
  local objects=()
  for name in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
      uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -c "$src/$name.c" -o "$dir/$name.o"
    objects+=("$dir/$name.o")
  done
  rm -f "$prefix/lib/libz.a"
  emar rcs "$prefix/lib/libz.a" "${objects[@]}"
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
  echo "$want" > "$stamp"
}

build_zlib
build libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
  -DZLIB_ROOT="$prefix"
build freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON \
  -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"
# No threads (the page needs no cross-origin isolation); the rest is SDL's own Emscripten configuration.
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
build libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DZLIB_ROOT="$prefix"
build libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
