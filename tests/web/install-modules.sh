#!/usr/bin/env bash
# Installs the tests' npm modules (puppeteer-core, pngjs) exactly as the
# lock file names them, once per lock file. No browser is ever downloaded:
# the tests drive Debian's chromium.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
stamp="$here/node_modules/.qz-lock"
if [ -f "$stamp" ] && cmp -s "$stamp" "$here/package-lock.json"; then
  exit 0
fi
(cd "$here" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >&2)
cp "$here/package-lock.json" "$stamp"
