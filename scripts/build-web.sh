#!/usr/bin/env bash
# Builds the browser version of the game into build/web/: our index.html and
# emcc's index.js, index.wasm and index.data, and the files that make it an
# installable app (scripts/web/page-files.sh). Usage: build-web.sh [cmake options...]
#
# The set-up comes first (the Debian packages, then the libraries cross-built
# once into a cache outside the clone by scripts/web/deps.sh, which prints
# their prefix on its last line). QZ_WEB_PREFIX, when set, names a prefix to
# use instead. The shipped data is drawn by the native tools, so a native
# build of them (build/web-native/) comes first too.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${QZ_JOBS:-$(nproc 2>/dev/null || echo 2)}
native="$root/build/web-native"
cross="$root/build/web-cmake"
out="$root/build/web"

"$root/scripts/setup-debian.sh"
# The sounds' encoder (Debian's vorbis-tools), if scripts/web/setup-web.sh
# has not brought it; without it the sounds are packed as WAV.
if ! command -v oggenc >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends vorbis-tools || true
  elif command -v sudo >/dev/null; then
    sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends vorbis-tools || true
  fi
fi
if [ -z "${QZ_WEB_PREFIX:-}" ]; then
  if [ ! -f "$root/scripts/web/deps.sh" ]; then
    echo "build-web.sh: scripts/web/deps.sh is missing; set QZ_WEB_PREFIX to a prefix of cross-built libraries" >&2
    exit 1
  fi
  # deps.sh runs the web set-up (scripts/web/setup-web.sh) itself.
  QZ_WEB_PREFIX=$(bash "$root/scripts/web/deps.sh" | tail -n 1)
fi
prefix=$QZ_WEB_PREFIX
if [ ! -f "$prefix/lib/libSDL2.a" ]; then
  echo "build-web.sh: no cross-built libraries in '$prefix'" >&2
  exit 1
fi
# Debian's emscripten cache is read-only: the prefix holds a writable copy.
if [ -f "$prefix/env.sh" ]; then
  # shellcheck disable=SC1091
  . "$prefix/env.sh"
else
  export EM_CACHE="$prefix/emcache" EM_FROZEN_CACHE=
fi
# A node that is not Debian's needs Debian's modules for emscripten's tools.
if [ -d /usr/share/nodejs ]; then
  export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
fi
fonts=${QZ_WEB_FONTS:-$prefix/fonts}
if [ ! -d "$fonts" ]; then
  echo "build-web.sh: no bundled fonts in '$fonts' (set QZ_WEB_FONTS)" >&2
  exit 1
fi

cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=Release -DQZ_BUILD_TESTS=OFF -DQZ_BUILD_BENCH=OFF >/dev/null
cmake --build "$native" --target qz_resources -j "$jobs"

# What the page packs: the native build's Resources/ without the desktop's
# icons and fonts (the page packs $fonts there, made by the same
# scripts/fonts.sh), the sounds as Ogg Vorbis (SDL_mixer decodes them; the
# game finds a sound's .ogg when its .wav is absent), re-encoded only when
# they or the list of half-rate ones change.
pack="$cross/pack/Resources"
mkdir -p "$pack"
find "$pack" -type f ! -name '*.ogg' -delete
# The splash picture is the page's own file (splash.png), which the page
# hands to the game.
(cd "$native/Resources" && find . -type f ! -name '*.wav' ! -path './icon/*' ! -path './fonts/*' ! -name 'Default@2x.png' \
  -exec cp -a --parents {} "$pack/" \;)
if command -v oggenc >/dev/null; then
  # The effects with nothing above 11 kHz go at half the rate
  # (scripts/web/half-rate-sounds.txt): a smaller download, the same sound.
  half="$root/scripts/web/half-rate-sounds.txt"
  (cd "$native/Resources" && find . -name '*.wav') | while read -r rel; do
    ogg="$pack/${rel%.wav}.ogg"
    if [ ! -f "$ogg" ] || [ "$native/Resources/$rel" -nt "$ogg" ] || [ "$half" -nt "$ogg" ]; then
      mkdir -p "$(dirname "$ogg")"
      rate=()
      if grep -qxF "${rel#./}" "$half"; then
        rate=(--resample 22050)
      fi
      oggenc -Q -q 2 "${rate[@]}" -o "$ogg" "$native/Resources/$rel"
    fi
  done
  # A sound the native build no longer draws leaves the pack too.
  (cd "$pack" && find . -name '*.ogg') | while read -r rel; do
    [ -f "$native/Resources/${rel%.ogg}.wav" ] || rm -f "$pack/$rel"
  done
else
  echo "build-web.sh: no oggenc (Debian's vorbis-tools): the sounds are packed as WAV, a larger download" >&2
  find "$pack" -name '*.ogg' -delete
  (cd "$native/Resources" && find . -name '*.wav' -exec cp -a --parents {} "$pack/" \;)
fi

emcmake cmake -S "$root" -B "$cross" -DCMAKE_BUILD_TYPE=MinSizeRel -DQZ_WEB_PREFIX="$prefix" \
  -DQZ_WEB_RESOURCES="$pack" -DQZ_WEB_FONTS="$fonts" -DQZ_WEB_OUTPUT_DIR="$out" "$@" >/dev/null
cmake --build "$cross" -j "$jobs"
# The page, the manifest and icons, the service worker, the precompressed
# copies.
bash "$root/scripts/web/page-files.sh" "$out" "$native/Resources"
echo "The page is in $out/"
