#!/usr/bin/env bash
# The web build's figures, beside the desktop's where there is one:
#   bash bench/web/run.sh [WEB_DIR [DESKTOP_BUILD]]
# - the download: index.js, index.wasm, index.data (and the page), each
#   gzip -9 and brotli (the build's .br copies) and the totals (the goal:
#   under 3 MB);
# - page load to the main menu in headless Chromium, the median of a few
#   (beside the desktop's bench_startup when DESKTOP_BUILD has it);
# - first frame and main menu over a 4G and a slow-4G profile, first visit
#   and repeat visit, in play and under the probe script (profiles.js);
# - the game scene's frame time in the page, and the desktop's
#   (bench/app's BM_ScreenFrame/game_4x4) when DESKTOP_BUILD has bench_app.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
web="${1:-$root/build/web}"
desktop="${2:-$root/build/release}"

total=0
total_br=0
printf '%-22s %12s %12s %12s\n' file bytes gzip-9 brotli
# What a first visit downloads: the page's files (the pictures as they are,
# the rest as the precompressed copies a host sends: the .br where the build
# made one and the browser takes it, else gzip's).
for f in index.html index.js index.wasm index.data manifest.webmanifest sw.js splash.png favicon-32.png \
  icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png; do
  if [ ! -f "$web/$f" ]; then
    echo "bench: $web/$f is missing (scripts/build-web.sh writes it)" >&2
    exit 1
  fi
  raw=$(stat -c %s "$web/$f")
  case "$f" in
    *.png) gz=$raw br=$raw ;;
    *)
      gz=$(gzip -9 -c "$web/$f" | wc -c)
      if [ -f "$web/$f.br" ]; then br=$(stat -c %s "$web/$f.br"); else br=$gz; fi
      ;;
  esac
  total=$((total + gz))
  total_br=$((total_br + br))
  printf '%-22s %12d %12d %12d\n' "$f" "$raw" "$gz" "$br"
done
printf '%-22s %12s %12d %12d  (%.2f MB gzip, %.2f MB brotli; goal under 3 MB)\n' total "" "$total" "$total_br" \
  "$(awk -v t="$total" 'BEGIN { print t / 1000000 }')" "$(awk -v t="$total_br" 'BEGIN { print t / 1000000 }')"

bash "$root/tests/web/install-modules.sh"
node "$here/bench.js" "$web"
# First frame and menu over the 4G and slow-4G profiles, first and repeat visit.
node "$here/profiles.js" "$web"

bench_startup="$desktop/bench/app/bench_startup"
if [ -x "$bench_startup" ]; then
  # The desktop's launch to the main menu, with the same start-up delays
  # (1.21 s of waits and fades) as the page's figure above.
  "$bench_startup" 2>/dev/null | awk '/BM_LaunchToMainMenu/ { print "desktop launch to the main menu: " $2 " ms (bench_startup; " $NF ")" }'
fi

bench_app="$desktop/bench/app/bench_app"
if [ -x "$bench_app" ]; then
  echo "desktop (bench_app, 540x960 headless; raster 0 = without the software raster):"
  "$bench_app" --benchmark_filter='BM_ScreenFrame/game_4x4' 2>/dev/null |
    awk '/BM_ScreenFrame/ { line = $1; for (i = 2; i <= NF; i++) if ($i ~ /median_us=|p99_us=/) line = line " " $i; print "  " line }'
else
  echo "desktop: no $bench_app (build the desktop with Google Benchmark for its frame time)"
fi
