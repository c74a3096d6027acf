#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run.
# Safe to run again: packages already present are left as they are.
# Further package names on the command line are installed with them (the
# web build's set-up adds its own this way).
set -euo pipefail

packages=(
  build-essential cmake pkg-config git clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev sqlite3 rapidjson-dev libtinyxml2-dev libssl-dev libcurl4-openssl-dev
  libfontconfig-dev fontconfig fonts-dejavu-core fonts-liberation2 fonts-noto-cjk
  fonttools  # pyftsubset cuts the bundled fonts (scripts/fonts.sh) at build time
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  xvfb xauth
  desktop-file-utils appstream
  default-jdk-headless
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi
echo "setup: installing ${missing[*]}"

# A freshly booted machine often runs its own package manager (unattended
# upgrades, a software centre) for a while: wait for its locks rather than
# fail at once, and say so. QZ_APT_LOCK_TIMEOUT is the wait in seconds.
lock_timeout=${QZ_APT_LOCK_TIMEOUT:-600}
locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock)
# Whether another process holds one of apt's locks; fuser needs root to see
# other users' processes, and without it the wait is left to apt alone.
locked() {
  command -v fuser >/dev/null 2>&1 || return 1
  "${as_root[@]}" fuser "${locks[@]}" >/dev/null 2>&1
}
wait_for_lock() {
  local waited=0
  if locked; then
    echo "setup: another package manager is running; waiting for it to finish (up to ${lock_timeout} s)"
    while locked && [ "$waited" -lt "$lock_timeout" ]; do
      sleep 5
      waited=$((waited + 5))
    done
  fi
}
apt_get() {
  wait_for_lock
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get -o DPkg::Lock::Timeout="$lock_timeout" "$@"
}
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
