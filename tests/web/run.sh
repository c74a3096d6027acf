#!/usr/bin/env bash
# The web build's browser tests in headless Chromium.
#   bash tests/web/run.sh [WEB_DIR [DESKTOP_BUILD]]
# WEB_DIR is scripts/build-web.sh's output (default build/web); DESKTOP_BUILD
# holds the desktop host and qz-progress the tests compare against (default
# build/release). QZ_WEB_FONTS names the page's bundled fonts, which the
# desktop side then draws with (default: the library cache's, from
# scripts/web/deps.sh). Exits non-zero when a test fails.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
web="${1:-$root/build/web}"
desktop="${2:-$root/build/release}"

# The desktop side draws with the same bundled fonts as the page.
if [ -z "${QZ_WEB_FONTS:-}" ]; then
  prefix="$(QZ_WEB_SKIP_SETUP=1 bash "$root/scripts/web/deps.sh" | tail -1)"
  export QZ_WEB_FONTS="$prefix/fonts"
fi
bash "$here/install-modules.sh"
exec node "$here/run-tests.js" "$web" "$desktop"
