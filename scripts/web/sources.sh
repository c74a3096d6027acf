#!/usr/bin/env bash
# Fetches and unpacks Debian source packages without touching the machine's
# apt set-up: a private deb-src list, made from the machine's own Debian
# entries (same URIs, suites, components and keys), private index and cache
# folders, and apt-get's -o options to point at them.
#
#   sources.sh WORK_DIR PACKAGE=VERSION...
#
# Each package is unpacked into WORK_DIR/src/PACKAGE/. Logs go to stderr.
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: sources.sh WORK_DIR PACKAGE=VERSION..." >&2
  exit 2
fi
work="$1"
shift
mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/download" "$work/src"

codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
if [ -z "$codename" ]; then
  echo "sources: /etc/os-release names no codename" >&2
  exit 1
fi

# deb822 entries (*.sources): one paragraph per entry. Only Debian's own
# suites are kept (the codename or a stable alias, with -updates/-security
# and the like), so third-party archives never join the list.
from_deb822() {
  awk -v codename="$codename" '
    function debian_suite(s) {
      return s ~ ("^(" codename "|stable|oldstable|testing|unstable|sid)(-[a-z-]+|/updates)?$")
    }
    function flush(   n, i, parts, keep) {
      if (types ~ /(^|[ \t])deb([ \t]|$)/ && enabled != "no" && uris != "") {
        n = split(suites, parts, /[ \t]+/)
        keep = ""
        for (i = 1; i <= n; i++) if (parts[i] != "" && debian_suite(parts[i])) keep = keep " " parts[i]
        if (keep != "") {
          print "Types: deb-src"
          print "URIs: " uris
          print "Suites:" keep
          print "Components: " components
          if (signedby != "") print "Signed-By: " signedby
          print ""
        }
      }
      types = uris = suites = components = signedby = enabled = ""
    }
    /^[ \t]*#/ { next }
    /^[ \t]*$/ { flush(); next }
    /^[ \t]/ { if (last == "signed-by") signedby = signedby "\n" $0; next }
    {
      field = tolower(substr($0, 1, index($0, ":") - 1))
      value = substr($0, index($0, ":") + 1)
      sub(/^[ \t]+/, "", value); sub(/[ \t]+$/, "", value)
      last = field
      if (field == "types") types = value
      else if (field == "uris") uris = value
      else if (field == "suites") suites = value
      else if (field == "components") components = value
      else if (field == "signed-by") signedby = value
      else if (field == "enabled") enabled = tolower(value)
    }
    END { flush() }
  ' "$@"
}

# One-line entries (sources.list, *.list): "deb [options] URI SUITE COMPONENT...".
from_one_line() {
  awk -v codename="$codename" '
    /^[ \t]*deb[ \t]/ {
      signedby = ""
      line = $0
      sub(/^[ \t]*deb[ \t]+/, "", line)
      if (line ~ /^\[/) {
        opts = substr(line, 2, index(line, "]") - 2)
        line = substr(line, index(line, "]") + 1)
        n = split(opts, o, /[ \t]+/)
        for (i = 1; i <= n; i++) if (tolower(o[i]) ~ /^signed-by=/) signedby = substr(o[i], 11)
      }
      n = split(line, w, /[ \t]+/)
      k = 0
      for (i = 1; i <= n; i++) if (w[i] != "") f[++k] = w[i]
      if (k < 3) next
      if (f[2] !~ ("^(" codename "|stable|oldstable|testing|unstable|sid)(-[a-z-]+|/updates)?$")) next
      comps = f[3]
      for (i = 4; i <= k; i++) comps = comps " " f[i]
      print "Types: deb-src"
      print "URIs: " f[1]
      print "Suites: " f[2]
      print "Components: " comps
      if (signedby != "") print "Signed-By: " signedby
      print ""
    }
  ' "$@"
}

list="$work/deb-src.sources"
{
  shopt -s nullglob
  deb822=(/etc/apt/sources.list.d/*.sources)
  one_line=(/etc/apt/sources.list.d/*.list)
  [ -f /etc/apt/sources.list ] && one_line=(/etc/apt/sources.list "${one_line[@]}")
  [ ${#deb822[@]} -gt 0 ] && from_deb822 "${deb822[@]}"
  [ ${#one_line[@]} -gt 0 ] && from_one_line "${one_line[@]}"
} >"$list"
if ! grep -q '^Types: deb-src' "$list"; then
  echo "sources: no Debian entry found in /etc/apt to make a deb-src list from" >&2
  exit 1
fi

if [ "$(id -u)" -eq 0 ]; then
  sandbox=root  # the private folders are root's; apt's _apt user could not write them
else
  sandbox="$(id -un)"
fi
apt_opts=(
  -o "Dir::Etc::SourceList=$list"
  -o "Dir::Etc::SourceParts=/dev/null"
  -o "Dir::State::Lists=$work/lists"
  -o "Dir::Cache=$work/cache"
  -o "APT::Sandbox::User=$sandbox"
)
echo "sources: apt-get update (private deb-src list)" >&2
apt-get "${apt_opts[@]}" -qq update >&2

for spec in "$@"; do
  name="${spec%%=*}"
  dl="$work/download/$name"
  rm -rf "$dl" "$work/src/$name"
  mkdir -p "$dl"
  echo "sources: apt-get source $spec" >&2
  (cd "$dl" && apt-get "${apt_opts[@]}" -qq source --download-only "$spec" >&2)
  dsc=("$dl"/*.dsc)
  dpkg-source -x "${dsc[0]}" "$work/src/$name" >&2
done
