#!/usr/bin/env bash
# Cuts the bundled fonts down to the characters the game can show: those of
# the string files, ASCII, Latin-1 and common punctuation. The desktop build
# runs it into its Resources/fonts/ (Resources/CMakeLists.txt), the web build's
# library cache into its own folder (scripts/web/deps.sh).
#
#   fonts.sh OUT_DIR REPO_ROOT [STAMP]
#
# OUT_DIR receives the names the game's bundled-font lookup reads
# (engine/text/BundledFonts.h), and nothing else, since the folder is packed whole:
#   latin.ttf, latin-bold.ttf  Liberation Sans (fonts-liberation2: the
#                              desktop's stand-in for Helvetica and Arial)
#   cjk.otf, cjk-bold.otf      Noto Sans CJK KR (fonts-noto-cjk's Korean face,
#                              the desktop's fallback: hangul, kana and the
#                              ideographs alike)
# Their name tables, with the fonts' copyright and licence (SIL OFL 1.1),
# are kept. STAMP (default OUT_DIR.stamp) records what they were made from; a
# run whose inputs match it does nothing. The folder is replaced whole.
set -euo pipefail

out="$1"
root="$2"
stamp_file="${3:-$out.stamp}"
command -v pyftsubset >/dev/null ||
  { echo "fonts: pyftsubset is missing (scripts/setup-debian.sh installs fonttools)" >&2; exit 1; }

latin_dir=/usr/share/fonts/truetype/liberation2
cjk_dir=/usr/share/fonts/opentype/noto
cjk_index=1  # face 1 of NotoSansCJK-*.ttc is "Noto Sans CJK KR"
inputs=(
  "$latin_dir/LiberationSans-Regular.ttf" "$latin_dir/LiberationSans-Bold.ttf"
  "$cjk_dir/NotoSansCJK-Regular.ttc" "$cjk_dir/NotoSansCJK-Bold.ttc"
)
for f in "${inputs[@]}"; do
  [ -f "$f" ] || { echo "fonts: $f is missing (scripts/setup-debian.sh installs it)" >&2; exit 1; }
done

shopt -s nullglob
strings=("$root"/Resources/Localized_* "$root"/Resources/commonlib/string/*)
[ ${#strings[@]} -gt 0 ] || { echo "fonts: no string files under $root/Resources" >&2; exit 1; }

stamp="$(
  {
    cat "${strings[@]}"
    cat "${BASH_SOURCE[0]}"
    dpkg-query -W -f='${Package} ${Version}\n' fonts-liberation2 fonts-noto-cjk fonttools
  } | sha256sum | cut -c1-32
)"
if [ -d "$out" ] && [ -f "$stamp_file" ] && [ "$(cat "$stamp_file")" = "$stamp" ]; then
  exit 0
fi

tmp="$out.tmp.$$"
rm -rf "$tmp"
mkdir -p "$tmp"
trap 'rm -rf "$tmp"' EXIT

# Every character of the string files, plus what numbers, names and
# punctuation drawn by the code need.
python3 - "$tmp/text.txt" "${strings[@]}" <<'PY'
import sys
chars = set(chr(c) for c in range(0x20, 0x7F))
chars |= set(chr(c) for c in range(0xA0, 0x100))
chars |= set(chr(c) for c in range(0x2010, 0x2028)) | set(chr(c) for c in range(0x2030, 0x203B))
chars |= set("\u2190\u2191\u2192\u2193\u2605\u2606\u00d7\u2713\u3001\u3002\u300c\u300d\uff01\uff1f\uff08\uff09\uff1a\u30fc")
for name in sys.argv[2:]:
    with open(name, encoding="utf-8") as f:
        chars |= set(f.read())
chars -= set("\n\r\t")
with open(sys.argv[1], "w", encoding="utf-8") as f:
    f.write("".join(sorted(chars)))
PY

subset() {
  local from="$1" to="$2"
  shift 2
  # The game draws through SDL_ttf without HarfBuzz, which applies no
  # OpenType layout feature: keeping their glyphs would only add weight.
  pyftsubset "$from" "$@" --text-file="$tmp/text.txt" --output-file="$tmp/$to" \
    --layout-features='' --notdef-outline --name-IDs='*' --name-languages='*' 2>"$tmp/pyftsubset.log" || {
    cat "$tmp/pyftsubset.log" >&2
    exit 1
  }
}
subset "$latin_dir/LiberationSans-Regular.ttf" latin.ttf
subset "$latin_dir/LiberationSans-Bold.ttf" latin-bold.ttf
subset "$cjk_dir/NotoSansCJK-Regular.ttc" cjk.otf --font-number="$cjk_index"
subset "$cjk_dir/NotoSansCJK-Bold.ttc" cjk-bold.otf --font-number="$cjk_index"
rm "$tmp/text.txt" "$tmp/pyftsubset.log"

rm -rf "$out.old.$$"
[ -d "$out" ] && mv "$out" "$out.old.$$"
mv "$tmp" "$out"
rm -rf "$out.old.$$"
trap - EXIT
echo "$stamp" >"$stamp_file"
echo "fonts: $(du -sk "$out" | cut -f1) KB in $out" >&2
