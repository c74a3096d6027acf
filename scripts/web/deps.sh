#!/usr/bin/env bash
# Builds the web build's libraries once, from Debian's own source packages,
# into a cache folder outside the clone, and prints the prefix on the last
# line of stdout:
#
#   prefix/lib/*.a            SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, FreeType,
#                             TinyXML-2, SQLite
#   prefix/include/           SDL2/, freetype2/, tinyxml2.h, sqlite3.h
#   prefix/include-rapidjson/ rapidjson/ alone (the host's include folder must
#                             never be on the web build's path)
#   prefix/src/sqlite3.c      SQLite's single-file source
#   prefix/emcache/           a writable copy of emscripten's cache
#   prefix/env.sh             exports EM_CACHE, EM_FROZEN_CACHE, NODE_PATH
#   prefix/fonts/             the subset fonts: latin.ttf, latin-bold.ttf,
#                             cjk.otf, cjk-bold.otf (see ../fonts.sh)
#
# The prefix is keyed by the Debian versions of the sources, emscripten's
# version and this recipe; a second run only refreshes the fonts when the
# string files changed. QZ_WEB_CACHE moves the cache (default
# ~/.cache/bridgeline-web). QZ_WEB_JOBS caps make's jobs (default 4).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
jobs="${QZ_WEB_JOBS:-4}"

if [ "${QZ_WEB_SKIP_SETUP:-0}" != 1 ]; then
  bash "$here/setup-web.sh" >&2
fi

# Source package -> the binary package whose candidate version names it.
declare -A dev_of=(
  [libsdl2]=libsdl2-dev [libsdl2-image]=libsdl2-image-dev [libsdl2-ttf]=libsdl2-ttf-dev
  [libsdl2-mixer]=libsdl2-mixer-dev [freetype]=libfreetype-dev [sqlite3]=libsqlite3-dev
  [tinyxml2]=libtinyxml2-dev
)
order=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype sqlite3 tinyxml2)

# The versions of the source packages, read from the machine's own binary
# indexes (no network) in one apt-cache call: a binary's "Source: name
# (version)" names its source's version where the two differ.
declare -A version_of=()
while IFS='|' read -r pkg ver src; do
  if [[ "$src" =~ \((.*)\) ]]; then
    ver="${BASH_REMATCH[1]}"
  fi
  version_of[$pkg]="$ver"
done < <(apt-cache show --no-all-versions "${dev_of[@]}" | awk '
  /^Package: / { pkg = $2; ver = ""; src = "" }
  /^Version: / { ver = $2 }
  /^Source: / { src = substr($0, 9) }
  /^$/ { if (pkg != "") print pkg "|" ver "|" src; pkg = "" }
  END { if (pkg != "") print pkg "|" ver "|" src }')

specs=()
for src in "${order[@]}"; do
  ver="${version_of[${dev_of[$src]}]:-}"
  [ -n "$ver" ] || { echo "deps: apt knows no version of ${dev_of[$src]}" >&2; exit 1; }
  specs+=("$src=$ver")
done
rapidjson_version="$(dpkg-query -W -f='${Version}' rapidjson-dev)"
# sed reads the whole output: head would close the pipe early, and emcc
# dies of the broken pipe, which pipefail turns into a failed set-up.
emcc_version="$(emcc --version | sed -n 1p)"
# Only the build recipe keys the prefix: editing this driver rebuilds nothing.
recipe="$(sha256sum <"$here/build-libs.sh" | cut -c1-12)"
key_text="$(printf '%s\n' "${specs[@]}" "rapidjson=$rapidjson_version" "$emcc_version" "recipe=$recipe")"
sdl_version="${specs[0]#*=}"
key="sdl${sdl_version%%+*}-em$(sed -n 's/.* \([0-9][0-9.]*\) .*/\1/p' <<<"$emcc_version")-$(sha256sum <<<"$key_text" | cut -c1-16)"

cache="${QZ_WEB_CACHE:-$HOME/.cache/bridgeline-web}"
mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"
prefix="$cache/$key"

# One run at a time per key: a second run waits, then finds the work done.
exec 9>"$cache/$key.lock"
if ! flock -n 9; then
  echo "deps: waiting for another run building $key" >&2
  flock 9
fi

if [ ! -f "$prefix/.complete" ]; then
  # A run that died half-way leaves no .complete: start that key afresh.
  rm -rf "$prefix"
  mkdir -p "$prefix/logs"
  printf '%s\n' "$key_text" >"$prefix/KEY"
  start=$SECONDS
  echo "deps: building $key (a cold run takes several minutes; logs in $prefix/logs)" >&2
  bash "$here/sources.sh" "$prefix/work" "${specs[@]}" >"$prefix/logs/sources.log" 2>&1 || {
    tail -30 "$prefix/logs/sources.log" >&2
    exit 1
  }
  QZ_WEB_JOBS="$jobs" bash "$here/build-libs.sh" "$prefix" "$prefix/work/src" || exit 1
  rm -rf "$prefix/work"
  echo "deps: built in $((SECONDS - start)) s" >&2
  touch "$prefix/.complete"
fi

# Fonts follow the string files, which change far more often than the
# libraries: they are rebuilt in seconds whenever their stamp differs.
bash "$here/../fonts.sh" "$prefix/fonts" "$root" >&2

echo "$prefix"
