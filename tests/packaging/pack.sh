# shellcheck shell=bash
# Sourced by the package checks: a scratch folder removed on exit, `fail`,
# `pack BUILD-DIR FILE-NAME`, which runs cpack on a built tree (building
# nothing) and sets `package` to the file it made (cpack makes all the .debs
# into one folder), and the checks every .deb gets.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

pack() {
  cpack --config "$1/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" ||
    { cat "$scratch/cpack.log"; fail "cpack"; }
  package=$scratch/out/$2
  [ -f "$package" ] || fail "no $2; cpack made: $(ls "$scratch/out")"
}

# contents_are DEB PATTERN...: the files and links of DEB (its folders
# apart) are those the patterns (globs, paths without the leading ./) name,
# and each pattern names one at least.
contents_are() {
  local deb=$1 file pattern matched
  shift
  local -A named=()
  for file in $(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }'); do
    matched=
    for pattern in "$@"; do
      # shellcheck disable=SC2053  # the pattern is a glob
      if [[ $file == $pattern ]]; then matched=1 named[$pattern]=1; fi
    done
    [ -n "$matched" ] || fail "$(basename "$deb") holds $file"
  done
  for pattern in "$@"; do
    [ -n "${named[$pattern]:-}" ] || fail "$(basename "$deb") lacks $pattern"
  done
}

# lintian_clean DEB...: no error and no warning. Overrides are in
# docs/lintian-overrides, each with its reason.
lintian_clean() {
  lintian --fail-on error,warning "$@" >"$scratch/lintian" 2>&1 ||
    fail "lintian: $(grep -v 'running with root privileges' "$scratch/lintian")"
}
