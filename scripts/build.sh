#!/usr/bin/env bash
# Configures and builds one build tree. Usage: build.sh <build-dir> [cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build/release}
shift || true
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$root" -B "$root/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$root/$dir" -j "$jobs"
