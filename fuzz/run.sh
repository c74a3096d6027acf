#!/usr/bin/env bash
# Runs fuzz targets of a QZ_FUZZ build, each for a given number of seconds.
# Usage: fuzz/run.sh <build-dir> <seconds-per-target> [target...]
# Without targets, every fuzz_* of <build-dir>/fuzz runs, one after another.
# The committed seeds are only read: what a run learns goes to
# <build-dir>/fuzz-corpus/<target>/ (kept for the next run) and whatever
# crashes to <build-dir>/fuzz-crashes/<target>/. Extra libFuzzer flags come
# from QZ_FUZZ_FLAGS (e.g. QZ_FUZZ_FLAGS="-fork=4").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage() { sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; }
if [ "${1:-}" = "-h" ] || [ "${1:-}" = "--help" ]; then
  usage
  exit 0
fi
if [ $# -lt 2 ] || ! [[ "$2" =~ ^[0-9]+$ ]]; then
  usage >&2
  exit 2
fi
build=$(cd "$1" && pwd)
seconds=$2
shift 2
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/fuzz/fuzz_*; do
    [ -x "$exe" ] && targets+=("$(basename "$exe" | sed 's/^fuzz_//')")
  done
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets in $build/fuzz (configure with -DQZ_FUZZ=ON and build qz_fuzz)" >&2
  exit 2
fi

for t in "${targets[@]}"; do
  if [ ! -x "$build/fuzz/fuzz_$t" ]; then
    echo "fuzz: no target '$t' in $build/fuzz" >&2
    exit 2
  fi
done

failed=()
for t in "${targets[@]}"; do
  exe="$build/fuzz/fuzz_$t"
  seeds="$root/fuzz/corpus/$t"
  work="$build/fuzz-corpus/$t"
  crashes="$build/fuzz-crashes/$t"
  mkdir -p "$work" "$crashes"
  dict=()
  case "$t" in
    state_json) dict=(-dict="$root/fuzz/dict/state_json.dict") ;;
    atlas_plist | particle_plist) dict=(-dict="$root/fuzz/dict/plist.dict") ;;
    user_default) dict=(-dict="$root/fuzz/dict/user_default.dict") ;;
  esac
  echo "fuzz: $t for ${seconds}s"
  # shellcheck disable=SC2086
  if ! "$exe" "$work" "$seeds" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
      -artifact_prefix="$crashes/" -print_final_stats=1 "${dict[@]}" ${QZ_FUZZ_FLAGS:-} \
      >"$build/fuzz-$t.log" 2>&1; then
    failed+=("$t")
    tail -n 40 "$build/fuzz-$t.log" >&2
  else
    grep -E '^stat::number_of_executed_units|^Done' "$build/fuzz-$t.log" | tr '\n' ' '
    echo
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: failed: ${failed[*]} (inputs in $build/fuzz-crashes/)" >&2
  exit 1
fi
echo "fuzz: all targets ran clean"
