#!/usr/bin/env bash
# Takes the screenshots of the software centre's page with the game itself:
# each script here is played headless on its level and writes its PNG beside
# it. Usage: packaging/screenshots/take.sh <build dir>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: take.sh <build dir>}" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cd "$here"
while read -r name level; do
  rm -rf "${data:?}"/*
  "$build/host/bridgeline" --headless --window 720x1280 --data-dir "$data" --level "$level" \
    --script "$name.script" >/dev/null
done <<'LIST'
level 5:3:0
cleared 5:2:3
LIST
