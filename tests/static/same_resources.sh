#!/usr/bin/env bash
# Shows that the 32-bit and the 64-bit Kamiori.exe hold the same resources:
# dialog templates, string table, icons, version resource and manifest,
# which may differ only in the architecture that the manifest names. Each
# build's resources are rendered as resource script text by its own
# binutils' windres, so a difference is shown as a diff of that text.
#   same_resources.sh I686_EXE X86_64_EXE
set -euo pipefail
exe32=$1 exe64=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# render TRIPLET EXE ARCH: the resources as text. windres cuts long strings
# (the manifest) into pieces whose places depend on the text; the pieces
# are joined again, and the manifest's architecture is written as ARCH.
render() {
  "$1-windres" -J coff -O rc -i "$2" |
    awk '/^  ".*"$/ { piece = substr($0, 4, length($0) - 4); text = joining ? text piece : piece; joining = 1; next }
         joining { print "  \"" text "\""; joining = 0 }
         { print }
         END { if (joining) print "  \"" text "\"" }' |
    sed "s/processorArchitecture=\"\"$3\"\"/processorArchitecture=\"\"ARCH\"\"/g"
}
render i686-w64-mingw32 "$exe32" x86 > "$work/i686.rc"
render x86_64-w64-mingw32 "$exe64" amd64 > "$work/x86_64.rc"

# Two empty renderings would agree: the 32-bit one must hold every kind.
status=0
expect() {  # expect COUNT PATTERN WHAT
  local found
  found=$(grep -o -- "$2" "$work/i686.rc" | wc -l)
  if [ "$found" -ne "$1" ]; then
    echo "the 32-bit build's resources hold $found $3, not $1"
    status=1
  fi
}
expect 2 ' DIALOGEX ' 'dialog templates'
expect 1 '^STRINGTABLE$' 'string tables'
expect 2 'RT_GROUP_ICON' 'icon groups'
expect 2 ' RT_ICON ' 'icon images'
expect 1 ' VERSIONINFO$' 'version resources'
expect 1 'RT_MANIFEST' 'manifests'
expect 2 'processorArchitecture=""ARCH""' 'manifest entries naming the architecture x86'

if ! diff -u --label "32-bit $exe32" --label "64-bit $exe64" "$work/i686.rc" "$work/x86_64.rc"; then
  echo "the 32-bit and the 64-bit Kamiori.exe hold different resources (diff above)"
  status=1
fi
exit $status
