#!/usr/bin/env bash
# Sets up, builds and runs every test. Usage: test.sh [build-dir] [cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-debian.sh"
dir=${1:-build/release}
shift || true
"$root/scripts/build.sh" "$dir" -DQZ_WERROR=ON "$@"
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir "$root/$dir" --output-on-failure -j "$jobs" --timeout 600
