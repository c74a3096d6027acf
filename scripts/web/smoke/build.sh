#!/usr/bin/env bash
# Builds the library cache's smoke page into OUT_DIR (default build/web-smoke):
#   bash scripts/web/smoke/build.sh [OUT_DIR]
# and, with --run, opens it in headless Chromium with the WebGL and the
# software renderer and fails unless every check passed.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
run=0
out="$root/build/web-smoke"
for a in "$@"; do
  case "$a" in
    --run) run=1 ;;
    *) out="$a" ;;
  esac
done
prefix="$(bash "$here/../deps.sh" | tail -1)"
# shellcheck source=/dev/null
. "$prefix/env.sh"

mkdir -p "$out/files"
# A 32x32 picture, green on its left half and blue on its right.
python3 - "$out/files/picture.png" <<'PY'
import struct, sys, zlib
w = h = 32
rows = b"".join(b"\0" + (b"\0\xff\0\xff" * (w // 2) + b"\0\0\xff\xff" * (w // 2)) for _ in range(h))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY
cp "$prefix/fonts/latin.ttf" "$out/files/font.ttf"
cp "$prefix/fonts/cjk.otf" "$out/files/cjk.otf"
cp "$here/smoke.html" "$out/index.html"

lib="$prefix/lib"
# The built archives are linked by path: emcc would turn -lSDL2_ttf and the
# like into its own ports, which download from outside Debian.
emcc -O2 "$here/smoke.c" -I"$prefix/include" -I"$prefix/include/SDL2" -o "$out/smoke.js" \
  "$lib/libSDL2_ttf.a" "$lib/libfreetype.a" "$lib/libSDL2_image.a" "$lib/libSDL2_mixer.a" \
  "$lib/libSDL2.a" "$lib/libsqlite3.a" \
  -sALLOW_MEMORY_GROWTH=1 '-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=["$dynCall"]' \
  --pre-js "$here/pre.js" --preload-file "$out/files@/smoke"
echo "smoke: built $out" >&2
if [ "$run" = 1 ]; then
  node "$root/tests/web/smoke-test.js" "$out"
fi
