#!/usr/bin/env bash
# Builds the browser version of the game into build/web/: our index.html and
# emcc's index.js, index.wasm and index.data. Usage: build-web.sh [cmake options...]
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
if [ -z "${QZ_WEB_PREFIX:-}" ]; then
  if [ ! -x "$root/scripts/web/deps.sh" ]; then
    echo "build-web.sh: scripts/web/deps.sh is missing; set QZ_WEB_PREFIX to a prefix of cross-built libraries" >&2
    exit 1
  fi
  # deps.sh runs the web set-up (scripts/web/setup-web.sh) itself.
  QZ_WEB_PREFIX=$("$root/scripts/web/deps.sh" | tail -n 1)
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

emcmake cmake -S "$root" -B "$cross" -DCMAKE_BUILD_TYPE=Release -DQZ_WEB_PREFIX="$prefix" \
  -DQZ_WEB_RESOURCES="$native/Resources" -DQZ_WEB_FONTS="$fonts" -DQZ_WEB_OUTPUT_DIR="$out" "$@" >/dev/null
cmake --build "$cross" -j "$jobs"
echo "The page is in $out/"
