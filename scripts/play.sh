#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game (see --help).
# Only the game and its data are built, not the tests and benchmarks; JOBS
# sets the parallel jobs (default: every core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-debian.sh"
TARGETS="bridgeline qz_resources" "$root/scripts/build.sh" build/release
exec "$root/build/release/host/bridgeline" "$@"
