#!/usr/bin/env bash
# The page's own files beside emcc's output, written after every web build:
#   bash scripts/web/page-files.sh OUT_DIR NATIVE_RESOURCES
# - index.html from web/, told the sizes of index.wasm and index.data so
#   that its loading bar counts both from the first byte;
# - the manifest, the icons the asset tool drew (icon/web/), the splash
#   picture the loading screen shows;
# - sw.js, the service worker, with the build's content hash (the name of
#   its cache) and the files it keeps;
# - each text and binary file also as .gz (and .br where Debian's brotli is
#   installed), for a server that sends precompressed files
#   (scripts/web/serve.py, the README's notes for other hosts).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="$1"
resources="$2"
web="$root/web"

for f in index.js index.wasm index.data; do
  if [ ! -f "$out/$f" ]; then
    echo "page-files.sh: $out/$f is missing (the web build writes it)" >&2
    exit 1
  fi
done

icons=(icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png favicon-32.png)
for icon in "${icons[@]}"; do
  cp "$resources/icon/web/$icon" "$out/$icon"
done
cp "$resources/Default@2x.png" "$out/splash.png"
cp "$web/manifest.webmanifest" "$out/manifest.webmanifest"

sizes="window.qzSizes = { wasm: $(stat -c %s "$out/index.wasm"), data: $(stat -c %s "$out/index.data") };"
sed "s|/\*QZ_SIZES\*/|$sizes|" "$web/index.html" >"$out/index.html"

# What the worker keeps: everything the page loads. Its hash names the
# cache, so a build that changes any byte of them is a new version.
kept=(index.html index.js index.wasm index.data manifest.webmanifest splash.png "${icons[@]}")
hash=$(cd "$out" && sha256sum "${kept[@]}" | sha256sum | cut -c1-16)
list=$(printf '"%s", ' "${kept[@]}")
list="[${list%, }]"
sed -e "s|@QZ_BUILD_HASH@|$hash|" -e "s|@QZ_BUILD_FILES@|$list|" "$web/sw.js" >"$out/sw.js"

# Pictures are compressed already; the rest shrinks to about half.
for f in index.html index.js index.wasm index.data manifest.webmanifest sw.js; do
  gzip -9 -n -k -f "$out/$f"
  if command -v brotli >/dev/null; then
    brotli -q 11 -k -f "$out/$f"
  else
    rm -f "$out/$f.br"
  fi
done
echo "page-files.sh: build $hash"
