#!/usr/bin/env bash
# Builds the game for the browser into build/web/ (index.html, varunel.js, varunel.wasm, varunel.data, the icon
# and the manifest): installs Emscripten and the tools by Debian package name, unpacks the Debian sources of
# SDL2, SDL2_image, SDL2_ttf, FreeType, libpng and zlib and builds them as WebAssembly once (kept in
# VARUNEL_WEB_CACHE, default ~/.cache/varunel-web), cuts the CJK font down to the characters the game uses,
# then builds the game with emcmake. Serve build/web/ over HTTP to play (python3 -m http.server -d build/web).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${VARUNEL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/varunel-web}
jobs=${VARUNEL_WEB_JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}  # at most 4 compile jobs unless told
out=$root/build/web

"$root/scripts/deps.sh"
packages=(emscripten fonttools dpkg-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Emscripten's JavaScript tools need acorn, which Debian keeps in its own node module folder.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

echo "== libraries (cached in $cache)"
"$root/scripts/web/fetch_sources.sh" "$cache" libsdl2 libsdl2-image libsdl2-ttf freetype libpng1.6 zlib
"$root/scripts/web/build_libs.sh" "$cache" "$jobs"
# nlohmann/json is headers only: the Debian package's copy, seen through the libraries' prefix.
mkdir -p "$cache/prefix/include" "$cache/prefix/share/cmake"
ln -sfn /usr/include/nlohmann "$cache/prefix/include/nlohmann"
ln -sfn /usr/share/cmake/nlohmann_json "$cache/prefix/share/cmake/nlohmann_json"

echo "== sounds (synthesised by the desktop build's tool)"
cmake -S "$root" -B "$root/build/web-tools" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARUNEL_BENCH=OFF > /dev/null
cmake --build "$root/build/web-tools" --parallel "$jobs" --target game_sounds > /dev/null

echo "== fonts (cut to the game's characters)"
fonts=$root/build/web-fonts
mkdir -p "$fonts"
cjk=$(fc-match -f '%{file}' 'WenQuanYi Micro Hei')
fallback=$(fc-match -f '%{file}' 'DejaVu Sans')
python3 "$root/scripts/web/font_chars.py" "$fonts/chars.txt" "$root"
pyftsubset "$cjk" --font-number=0 --text-file="$fonts/chars.txt" --layout-features='*' --no-hinting \
  --output-file="$fonts/cjk.ttf" 2> >(grep -v 'FFTM NOT subset' >&2)
pyftsubset "$fallback" --text-file="$fonts/chars.txt" --no-hinting --output-file="$fonts/fallback.ttf"
echo "cjk.ttf $(stat -c %s "$fonts/cjk.ttf") bytes, fallback.ttf $(stat -c %s "$fonts/fallback.ttf") bytes"

echo "== the game (WebAssembly)"
emcmake cmake -S "$root" -B "$root/build/web-cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARUNEL_BENCH=OFF \
  -DVARUNEL_WEB_PREFIX="$cache/prefix" -DVARUNEL_WEB_FONTS="$fonts" -DVARUNEL_WEB_ASSETS="$root/assets" > /dev/null
cmake --build "$root/build/web-cmake" --parallel "$jobs" --target varunel

rm -rf "$out"
mkdir -p "$out"
for file in index.html manifest.json icon.svg varunel.js varunel.wasm varunel.data; do
  cp "$root/build/web-cmake/app/$file" "$out/"
done
echo "== built $out: $(du -sh "$out" | cut -f1) ($(cat "$out"/* | gzip -9 | wc -c) bytes gzipped)"
