#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game (see --help).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-debian.sh"
"$root/scripts/build.sh" build/release
exec "$root/build/release/host/bridgeline" "$@"
