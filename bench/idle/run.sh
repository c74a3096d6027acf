#!/usr/bin/env bash
# What a still screen costs, in a window on a virtual X display drawn by the
# software GL driver (a machine without a GPU):
#   bash bench/idle/run.sh [BUILD_DIR [SECONDS]]
# - the CPU (all threads, % of one core) of the idle main menu and of an idle
#   8x8 game over SECONDS (20 by default), with the drifting background and
#   with the desktop asking for reduced motion (a stand-in gsettings that
#   answers enable-animations false); goals: at most 10 % with motion, at
#   most 1 % with reduced motion;
# - the key-to-pixels latency: Escape pressed through XTest on the still
#   menu (it opens the quit question, and the next press closes it), each
#   press timed from a still window until its pixels change (median of 21).
#   The focus ring's pulse never stands still, so the arrow keys, which
#   bring the ring up, cannot be timed this way.
# Needs Xvfb and the X11 development files (a C compiler builds the probe).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build/release}"
seconds="${2:-20}"
host="$build/host/bridgeline"
if [ ! -x "$host" ]; then
  echo "bench: no $host (build the desktop first)" >&2
  exit 1
fi
work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -o "$work/keylatency" "$here/keylatency.c" -lX11 -ldl
# The desktop's answer to "enable-animations?" when reduced motion is asked.
mkdir -p "$work/reduced-bin"
printf '#!/bin/sh\necho false\n' >"$work/reduced-bin/gsettings"
chmod +x "$work/reduced-bin/gsettings"

display=""
for n in $(seq 140 199); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
    display=":$n"
    break
  fi
done
if [ -z "$display" ]; then
  echo "bench: no free X display number" >&2
  exit 1
fi
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
export DISPLAY="$display" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

# user + system time of a process and all its threads, in clock ticks
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# start NAME ARGS...: the game on a fresh data folder, its pid in game_pid
start() {
  local name="$1"
  shift
  mkdir -p "$work/$name"
  local path="$PATH"
  case "$name" in *-reduced) path="$work/reduced-bin:$PATH" ;; esac
  PATH="$path" "$host" --data-dir "$work/$name" "$@" >"$work/$name.log" 2>&1 &
  game_pid=$!
}

stop() {
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

hz=$(getconf CLK_TCK)
# measure LABEL NAME ARGS...: the game started as NAME, its CPU over SECONDS
# once the start-up chain, the fades and the board's growing are over.
measure() {
  local label="$1"
  shift
  start "$@"
  sleep 5
  local t0 t1
  t0=$(ticks "$game_pid")
  sleep "$seconds"
  t1=$(ticks "$game_pid")
  stop
  printf '%-28s %8.2f\n' "$label" "$(awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$seconds" 'BEGIN { print (b - a) * 100 / hz / s }')"
}

printf '%-28s %8s\n' screen "cpu_%"
for screen in menu game_8x8; do
  for motion in drifting reduced; do
    args=()
    [ "$screen" = game_8x8 ] && args+=(--level 13:1:0)
    measure "$screen ($motion)" "$screen-$motion" "${args[@]}"
  done
done

# For comparison: the driver's own default, a rasteriser thread per core
# (the game asks for fewer when the player has not set LP_NUM_THREADS).
LP_NUM_THREADS="$(nproc)" measure "menu (drifting, per core)" menu-per-core

start latency --still-background
sleep 5
echo "key-to-pixels latency, still menu (ms):"
"$work/keylatency" Bridgeline 21 Escape | tail -1
stop
