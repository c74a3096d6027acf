#!/usr/bin/env bash
# Configures and builds one build tree. Usage: build.sh <build-dir> [cmake options...]
# JOBS sets the parallel jobs (default: every core); TARGETS, a space-separated
# list, builds only those targets (default: all of them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build/release}
shift || true
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S "$root" -B "$root/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
targets=()
for t in ${TARGETS:-}; do
  targets+=(--target "$t")
done
cmake --build "$root/$dir" -j "$jobs" "${targets[@]}"
