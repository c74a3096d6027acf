#!/usr/bin/env bash
# Builds the browser version (scripts/build-web.sh) and serves it on
# 127.0.0.1; prints the address to open. Usage: play-web.sh [port]
# QZ_WEB_NO_BUILD=1 serves what build/web/ holds without building.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
port=${1:-8080}
if [ "${QZ_WEB_NO_BUILD:-}" != 1 ]; then
  "$root/scripts/build-web.sh"
fi
if [ ! -f "$root/build/web/index.html" ]; then
  echo "play-web.sh: build/web/ holds no page; run scripts/build-web.sh" >&2
  exit 1
fi
echo "Open http://127.0.0.1:$port/ in a browser (Ctrl-C stops the server)."
# Only this machine can reach it; on a phone, forward the port (adb reverse,
# an SSH tunnel) rather than opening it to the network.
# Our server, not python's http.server: it sends the precompressed copies
# (half the download) and application/wasm.
exec python3 "$root/scripts/web/serve.py" "$root/build/web" "$port"
