#!/usr/bin/env bash
# Cross-builds the unpacked Debian sources with emscripten into a prefix.
#
#   build-libs.sh PREFIX SRC_DIR
#
# SRC_DIR holds one unpacked source package per folder (sources.sh). Each
# step logs to PREFIX/logs/NAME.log; a failing step prints its log's tail.
# Nothing here may reach the network: no emscripten port is ever asked for
# (no -sUSE_*), and the libraries are found by path, never by -lNAME, which
# emcc would rewrite to its own ports.
set -euo pipefail

prefix="$1"
src="$2"
jobs="${QZ_WEB_JOBS:-4}"
mkdir -p "$prefix/logs" "$prefix/lib" "$prefix/include" "$prefix/src"

# Debian's emscripten cache is read-only; a writable copy lets emcc build
# the system libraries it lacks from emscripten's own local sources.
emcache_src="$(em-config CACHE)"
rm -rf "$prefix/emcache"
cp -a "$emcache_src" "$prefix/emcache"
chmod -R u+w "$prefix/emcache"
rm -f "$prefix/emcache/cache.lock"
cat >"$prefix/env.sh" <<ENV
# Sourced by the web build: emscripten's writable cache and, for a node that
# is not Debian's, the folder of emscripten's own node modules.
export EM_CACHE="$prefix/emcache"
export EM_FROZEN_CACHE=
export NODE_PATH="/usr/share/nodejs\${NODE_PATH:+:\$NODE_PATH}"
ENV
# shellcheck source=/dev/null
. "$prefix/env.sh"

step() {
  local name="$1"
  shift
  local log="$prefix/logs/$name.log" t=$SECONDS
  echo "deps: $name ..." >&2
  if ! "$@" >"$log" 2>&1; then
    echo "deps: $name failed; the end of $log:" >&2
    tail -40 "$log" >&2
    return 1
  fi
  echo "deps: $name done ($((SECONDS - t)) s)" >&2
}

cmake_lib() {
  local name="$1" dir="$2"
  shift 2
  emcmake cmake -S "$dir" -B "$prefix/work/build/$name" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    "$@"
  cmake --build "$prefix/work/build/$name" -j"$jobs"
  cmake --install "$prefix/work/build/$name"
}

sdl2() {
  # SDL's CMake build gives a working static libSDL2.a; its configure runs
  # emcc for every check and takes about four minutes.
  cmake_lib sdl2 "$src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

sdl2_image() {
  # Only PNG: stb_image reads it and the bundled miniz writes it (the
  # game's screenshots and shared pictures), so no libpng or zlib is needed.
  local off=()
  for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
    off+=("-DSDL2IMAGE_$f=OFF")
  done
  cmake_lib sdl2_image "$src/libsdl2-image" \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_JPG_SAVE=OFF \
    "${off[@]}"
}

sdl2_mixer() {
  # The game's sounds are WAV, always built in; Ogg Vorbis through the
  # bundled stb_vorbis is kept for music. Every other codec is off.
  cmake_lib sdl2_mixer "$src/libsdl2-mixer" \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
}

freetype() {
  cmake_lib freetype "$src/freetype" \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

sdl2_ttf() {
  # FreeType from our own build of Debian's source; no HarfBuzz.
  cmake_lib sdl2_ttf "$src/libsdl2-ttf" \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIR_ft2build="$prefix/include/freetype2" \
    -DFREETYPE_INCLUDE_DIR_freetype2="$prefix/include/freetype2"
}

tinyxml2() {
  cmake_lib tinyxml2 "$src/tinyxml2" -Dtinyxml2_BUILD_TESTING=OFF -DBUILD_TESTING=OFF
}

sqlite() {
  # The amalgamation is generated with host tools (tclsh, lemon), then
  # compiled once with emcc: no threads and no extension loading in a page.
  local b="$prefix/work/build/sqlite"
  mkdir -p "$b"
  (cd "$b" && "$src/sqlite3/configure" --disable-tcl && make -j"$jobs" sqlite3.c)
  cp "$b/sqlite3.c" "$prefix/src/sqlite3.c"
  cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$prefix/include/"
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$prefix/src/sqlite3.c" -o "$b/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
}

rapidjson() {
  # Header-only: the installed rapidjson-dev's headers, alone in a folder
  # of their own, so the host's /usr/include never joins the include path.
  rm -rf "$prefix/include-rapidjson"
  mkdir -p "$prefix/include-rapidjson"
  cp -r /usr/include/rapidjson "$prefix/include-rapidjson/rapidjson"
}

# Two chains side by side: SDL2's long configure overlaps the others.
(step sdl2 sdl2 && step sdl2_image sdl2_image && step sdl2_mixer sdl2_mixer) &
chain_sdl=$!
(step freetype freetype && step tinyxml2 tinyxml2 && step sqlite sqlite && step rapidjson rapidjson) &
chain_other=$!
ok=1
wait "$chain_sdl" || ok=0
wait "$chain_other" || ok=0
[ "$ok" = 1 ] || exit 1
step sdl2_ttf sdl2_ttf

for lib in libSDL2.a libSDL2_image.a libSDL2_ttf.a libSDL2_mixer.a libfreetype.a libtinyxml2.a libsqlite3.a; do
  if [ ! -f "$prefix/lib/$lib" ]; then
    echo "deps: $lib is missing after the build" >&2
    exit 1
  fi
done

