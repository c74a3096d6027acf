#!/usr/bin/env bash
# Checks what a player's desktop receives: validates the desktop entry and the
# AppStream file with Debian's tools, installs the build into a temporary
# prefix and plays the installed game headless from there (from outside the
# build tree, so it must find its data relative to its own binary), then does
# the same with the Debian package CPack builds.
# Usage: packaging/check-install.sh <build dir>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: check-install.sh <build dir>}" && pwd)
id=io.github.bridgeline.Bridgeline
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

desktop-file-validate "$here/$id.desktop"
appstreamcli validate --no-net "$here/$id.metainfo.xml"

# Plays the first level for half a second and checks that the board came up
# with its balls (without the level file the screen shows an empty board).
# fontconfig is given no font at all: the labels must come from the fonts
# installed with the game, and the picture must be the build tree's own.
play() {
  local binary=$1 data=$tmp/data-$2
  printf 'wait 30\nstate\nshot %s\n' "$tmp/$2.png" >"$tmp/$2.script"
  local state
  state=$(cd "$tmp" && env -u QZ_RESOURCES FONTCONFIG_FILE=/dev/null "$binary" --headless --data-dir "$data" \
    --level 0:0:0 --script "$tmp/$2.script")
  if ! grep -q '"board":{.*"balls":\[\[' <<<"$state"; then
    echo "check-install: the $2 game started without its levels: $state" >&2
    exit 1
  fi
  if [ "$(head -c 4 "$tmp/$2.png" | tail -c 3)" != PNG ]; then
    echo "check-install: the $2 game drew no screenshot" >&2
    exit 1
  fi
  if ! cmp -s "$tmp/build.png" "$tmp/$2.png"; then
    echo "check-install: the $2 game draws other pixels than the build tree (its fonts?)" >&2
    exit 1
  fi
}

# What the build tree draws, with the machine's fontconfig as it is.
printf 'wait 30\nshot %s\n' "$tmp/build.png" >"$tmp/build.script"
(cd "$tmp" && env -u QZ_RESOURCES "$build/host/bridgeline" --headless --data-dir "$tmp/data-build" \
  --level 0:0:0 --script "$tmp/build.script" >/dev/null)

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
  share/bridgeline/Resources/bridge.bin share/bridgeline/Resources/image/img_common.plist \
  share/bridgeline/Resources/fonts/latin.ttf share/bridgeline/Resources/fonts/cjk.otf; do
  [ -s "$prefix/$f" ] || { echo "check-install: $f was not installed" >&2; exit 1; }
done
for size in 16 24 32 48 64 128 256 512; do
  [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" ] ||
    { echo "check-install: no ${size}x${size} icon" >&2; exit 1; }
done
play "$prefix/bin/bridgeline" installed

if ! cpack --config "$build/CPackConfig.cmake" -B "$tmp/deb" >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log" >&2
  exit 1
fi
deb=$(ls "$tmp"/deb/*.deb)
dpkg-deb --field "$deb" Package Version Depends
dpkg-deb -x "$deb" "$tmp/root"
play "$tmp/root/usr/bin/bridgeline" packaged
echo "check-install: both files valid; the installed and the packaged game run"
