#!/bin/sh
# compare_windows_builds.sh ARCH_ONLY_IMPORTS I686_EXE X86_64_EXE
#
# The 32-bit Kamiori.exe is the shipped one, but the tests can run only the
# 64-bit one. This shows that both hold the same program: byte for byte the
# same resources (dialog templates, strings, icons, version, and the manifest
# apart from its processorArchitecture), and the same imported functions
# apart from those that ARCH_ONLY_IMPORTS lists for one architecture.
# Resources are read with wrestool (icoutils), imports with mingw-w64's
# objdump; a difference in the resources is shown as a resource script
# diff, read back by mingw-w64's windres.
set -eu
export LC_ALL=C  # resources are bytes, not text in the locale's encoding

allowed=$1 exe32=$2 exe64=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

fail() {
  echo "FAIL: $*"
  status=1
}

# One line for each resource: "--type=T --name=N --language=L".
resource_list() {  # EXE
  wrestool -l "$1" | sed 's/ \[.*//' | sort
}

# A resource's bytes; in the manifest the build's architecture is named
# "(this build's)" instead, so that the manifests of the two builds compare.
resource_bytes() {  # EXE MANIFEST_ARCH RESOURCE_LINE
  # shellcheck disable=SC2086  # the line holds three options
  wrestool -x --raw $3 "$1" |
    sed "s/processorArchitecture=\"$2\"/processorArchitecture=\"(this build's)\"/g"
}

# The resources as a resource script, for a readable difference. windres
# cuts long strings into pieces of one line each (where depends on their
# length, so on the architecture's name); they are joined again. windres
# leaves the manifest out when it writes to standard output.
resource_script() {  # TRIPLET EXE MANIFEST_ARCH
  "$1-windres" -J coff -O rc "$2" -o "$work/raw.rc"
  awk '/^  ".*"$/ { joined = joined substr($0, 4, length($0) - 4); next }
       joined != "" { print "  \"" joined "\""; joined = "" }
       { print }' "$work/raw.rc" |
    sed "s/processorArchitecture=\"\"$3\"\"/processorArchitecture=\"\"(this build's)\"\"/g"
}

# Every imported function as a line "DLL function", the DLL in capitals
# (Windows compares DLL names without case).
imports() {  # TRIPLET EXE
  "$1-objdump" -p "$2" |
    awk '/^\tDLL Name: / { dll = toupper($3); next }
         dll != "" && /^\t[0-9a-f]+\t +[0-9]+  / { print dll, $3 }' |
    sort -u
}

# The lines of ARCH_ONLY_IMPORTS for one build, as imports() writes them.
arch_only() {  # BUILD
  awk -v build="$1" '$1 == build { print toupper($2), $3 }' "$allowed" | sort -u
}

# Resources.
resource_list "$exe32" >"$work/32.list"
resource_list "$exe64" >"$work/64.list"
# A build whose resources were not read would compare equal to another.
for type in 3 5 6 14 16 24; do
  grep -q -- "--type=$type " "$work/32.list" || fail "no resource of type $type in the 32-bit build"
done
if ! diff -u --label "32-bit resources" --label "64-bit resources" "$work/32.list" "$work/64.list"; then
  fail "the two builds hold different resources"
fi
differing=0
while read -r resource; do
  resource_bytes "$exe32" x86 "$resource" >"$work/32.bytes"
  resource_bytes "$exe64" amd64 "$resource" >"$work/64.bytes"
  if ! cmp -s "$work/32.bytes" "$work/64.bytes"; then
    where=$(cmp "$work/32.bytes" "$work/64.bytes" 2>&1 |
      sed -e 's/.* differ: [a-z]* \([0-9]*\),.*/from byte \1 on/' \
          -e 's/.*EOF on .*32\.bytes.*/the 32-bit one is shorter/' \
          -e 's/.*EOF on .*64\.bytes.*/the 64-bit one is shorter/')
    fail "resource $resource differs: $where"
    differing=1
  fi
  case $resource in
    --type=24\ *)
      for build in 32 64; do
        n=$(grep -o "processorArchitecture=\"(this build's)\"" "$work/$build.bytes" | wc -l)
        [ "$n" = 2 ] || fail "the $build-bit build's manifest names its own architecture" \
          "(x86 for 32-bit, amd64 for 64-bit) $n times instead of twice"
      done ;;
  esac
done <"$work/32.list"
if [ "$differing" = 1 ]; then
  resource_script i686-w64-mingw32 "$exe32" x86 >"$work/32.rc"
  resource_script x86_64-w64-mingw32 "$exe64" amd64 >"$work/64.rc"
  echo "The resources as resource scripts:"
  diff -u --label "32-bit build" --label "64-bit build" "$work/32.rc" "$work/64.rc" || true
fi

# Imported functions.
imports i686-w64-mingw32 "$exe32" >"$work/32.imports"
imports x86_64-w64-mingw32 "$exe64" >"$work/64.imports"
for build in 32 64; do
  [ "$build" = 32 ] && arch=i686 || arch=x86_64
  grep -q '^USER32.DLL ' "$work/$build.imports" || fail "no imports from USER32.DLL read from the $build-bit build"
  arch_only "$arch" >"$work/$build.only"
  # A listed import that the build no longer has would hide a difference.
  stale=$(comm -23 "$work/$build.only" "$work/$build.imports")
  [ -z "$stale" ] || fail "$allowed lists for $arch imports that its build does not have:" "$stale"
  comm -23 "$work/$build.imports" "$work/$build.only" >"$work/$build.compared"
done
only32=$(comm -23 "$work/32.compared" "$work/64.compared")
only64=$(comm -13 "$work/32.compared" "$work/64.compared")
[ -z "$only32" ] || { fail "imported only by the 32-bit build:"; echo "$only32"; }
[ -z "$only64" ] || { fail "imported only by the 64-bit build:"; echo "$only64"; }

if [ "$status" = 0 ]; then
  echo "The 32-bit and 64-bit builds hold the same $(wc -l <"$work/32.list") resources" \
    "and import the same $(wc -l <"$work/32.compared") functions" \
    "(besides $(wc -l <"$work/32.only") and $(wc -l <"$work/64.only") of their runtimes)."
fi
exit "$status"
