#!/usr/bin/env bash
# Usage: scripts/web-deps.sh
# Builds the libraries the web build links (SDL2, SDL2_image with its stb
# decoder, SDL2_mixer with its dr_mp3 decoder, SDL2_ttf over FreeType, pugixml,
# zlib) for WebAssembly with Debian's Emscripten, from Debian's own source
# packages, into a cache outside the checkout (TOBBLE_WEB_DEPS, else
# $XDG_CACHE_HOME/tobble/web-deps, else ~/.cache/tobble/web-deps), so every
# clone on a machine shares one build. The key is made from the source versions,
# the compiler and the recipe's commands (this script without its comments), so
# a new version or a changed recipe builds anew and an unchanged one is reused.
# Prints the prefix as its last line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh" web
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs=$(nproc)

sources=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf pugixml zlib freetype)

# apt-get source needs a deb-src entry; add one for the suites apt already uses.
if ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx Sources; then
  list=/etc/apt/sources.list.d/tobble-debian-src.sources
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: bookworm bookworm-updates" \
    "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" | $sudo tee "$list" >/dev/null
  $sudo apt-get -o DPkg::Lock::Timeout=900 update -q >/dev/null
fi

versions=""
for s in "${sources[@]}"; do
  v=$(apt-cache showsrc "$s" | sed -n 's/^Version: //p' | sort -V | tail -1)
  [ -n "$v" ] || { echo "web-deps: no source package '$s'" >&2; exit 1; }
  versions+="$s=$v "
done
recipe=$(grep -vE '^\s*(#|$)' "$0")
key=$( (echo "$versions"; emcc --version | head -1; echo "$recipe") | sha256sum | cut -c1-16)
base=${TOBBLE_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/tobble/web-deps}
work="$base/$key"
prefix="$work/prefix"
if [ -f "$work/done" ]; then
  echo "$prefix"
  exit 0
fi
rm -rf "$work"
mkdir -p "$work/src" "$prefix"
echo "web-deps: building $versions into $work" >&2
log="$work/build.log"

fetch() {  # fetch SOURCE: unpacks it under $work/src, prints its folder
  (cd "$work/src" && apt-get source -q --download-only "$1" >>"$log" 2>&1 &&
    dpkg-source -x --no-check "$(ls -t "$1"_*.dsc | head -1)" "$1-src" >>"$log" 2>&1)
  echo "$work/src/$1-src"
}

cmake_build() {  # cmake_build SOURCE_DIR NAME [cmake args...]
  local src=$1 name=$2
  shift 2
  emcmake cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1
  cmake --build "$work/build-$name" -j "$jobs" >>"$log" 2>&1
  cmake --install "$work/build-$name" >>"$log" 2>&1
  echo "web-deps: $name done" >&2
}

trap 'echo "web-deps: failed; the log is $log" >&2; tail -30 "$log" >&2' ERR

# Debian's zlib source has no Windows files, which its CMake build lists; its own configure serves.
zlib=$(fetch zlib)
(cd "$zlib" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" install) >>"$log" 2>&1
echo "web-deps: zlib done" >&2
cmake_build "$(fetch pugixml)" pugixml -DPUGIXML_BUILD_TESTS=OFF
cmake_build "$(fetch libsdl2)" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
cmake_build "$(fetch libsdl2-image)" sdl2_image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
cmake_build "$(fetch libsdl2-mixer)" sdl2_mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_CMD=OFF
# The page draws one TrueType font, so FreeType is configured with only what
# that needs: the TrueType driver, the sfnt tables and the two rasterisers (its
# module list, ftmodule.h, replaced), and without variation fonts, colour
# layers, SVG glyphs, Mac resource forks, PostScript glyph names and compressed
# (LZW/bzip2) streams (its option file, ftoption.h, edited); gzip streams it
# reads with the zlib above, not a copy of its own. The drivers
# left out stay in the archive but no object of theirs is linked.
freetype=$(fetch freetype)
printf 'FT_USE_MODULE( %s )\n' FT_Driver_ClassRec:tt_driver_class FT_Module_Class:sfnt_module_class \
  FT_Renderer_Class:ft_smooth_renderer_class FT_Renderer_Class:ft_raster1_renderer_class |
  sed 's/:/, /' >"$freetype/include/freetype/config/ftmodule.h"
for option in TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_BDF TT_CONFIG_OPTION_COLOR_LAYERS \
  TT_CONFIG_OPTION_POSTSCRIPT_NAMES FT_CONFIG_OPTION_POSTSCRIPT_NAMES FT_CONFIG_OPTION_ADOBE_GLYPH_LIST \
  FT_CONFIG_OPTION_MAC_FONTS FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_SVG FT_CONFIG_OPTION_INCREMENTAL; do
  grep -q "^#define $option\b" "$freetype/include/freetype/config/ftoption.h" ||
    { echo "web-deps: FreeType has no option $option" >&2; exit 1; }
  sed -i "s|^#define $option\b|/* #undef $option */|" "$freetype/include/freetype/config/ftoption.h"
done
cmake_build "$freetype" freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_build "$(fetch libsdl2-ttf)" sdl2_ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF

# Sources and build folders are only needed to build; the prefix stays, and
# prefixes of other versions or recipes go.
rm -rf "$work/src" "$work"/build-*
echo "$versions" >"$work/done"
find "$base" -mindepth 1 -maxdepth 1 -type d ! -name "$key" -exec rm -rf {} +
echo "$prefix"
