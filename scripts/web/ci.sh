#!/usr/bin/env bash
# The web build's CI step: set-up, the library cache (reused when present),
# the web build, the desktop programs the tests compare against, and the
# browser tests.   bash scripts/web/ci.sh
# A cold cache costs several minutes more (scripts/web/README.md has times).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
desktop="${QZ_DESKTOP_BUILD:-$root/build/release}"
jobs="${QZ_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}"

t=$SECONDS
bash "$here/setup-web.sh"
prefix="$(QZ_WEB_SKIP_SETUP=1 QZ_WEB_JOBS="$jobs" bash "$here/deps.sh" | tail -1)"
echo "web ci: libraries in $prefix ($((SECONDS - t)) s)"

t=$SECONDS
QZ_JOBS="$jobs" bash "$root/scripts/build-web.sh"
echo "web ci: web build ($((SECONDS - t)) s)"

# The tests play the same scripts in the desktop host and read both sides'
# stores with qz-progress; an existing desktop build is reused.
t=$SECONDS
if [ ! -f "$desktop/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$desktop" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$desktop" -j "$jobs" --target bridgeline qz-progress
echo "web ci: desktop programs ($((SECONDS - t)) s)"

t=$SECONDS
bash "$root/tests/web/run.sh" "$root/build/web" "$desktop"
echo "web ci: browser tests ($((SECONDS - t)) s)"
