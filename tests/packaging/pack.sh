# shellcheck shell=bash
# Sourced by the package checks: a scratch folder removed on exit, `fail`,
# and `pack BUILD-DIR FILE-NAME`, which runs cpack on a built tree (building
# nothing) and sets `package` to the file it made.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

pack() {
  cpack --config "$1/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" ||
    { cat "$scratch/cpack.log"; fail "cpack"; }
  package=$scratch/out/$2
  [ -f "$package" ] || fail "no $2; cpack made: $(ls "$scratch/out")"
}
