#!/usr/bin/env bash
# Sets up, builds and runs every test. Usage: test.sh [build-dir] [cmake options...]
# JOBS sets the parallel jobs of the build and of ctest (default: every core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-debian.sh"
dir=${1:-build/release}
shift || true
"$root/scripts/build.sh" "$dir" -DQZ_WERROR=ON "$@"
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
ctest --test-dir "$root/$dir" --output-on-failure -j "$jobs" --timeout 600
