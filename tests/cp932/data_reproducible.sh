#!/usr/bin/env bash
# Regenerates the code page 932 data under Wine into a temporary file and
# compares it byte for byte with the checked-in engine/encoding/cp932_data.inc.
#   data_reproducible.sh GENERATOR-BUILD-DIR
# Exits 77 (skipped) when mingw-w64 or Wine is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
if "$root/tools/can-run-i386.sh"; then
  need=(i686-w64-mingw32-g++-posix wine)
else
  need=(x86_64-w64-mingw32-g++-posix /usr/lib/wine/wine64)
fi
for tool in "${need[@]}"; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool not installed"; exit 77; }
done
fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
CP932GEN_BUILD_DIR="$1" "$root/tools/cp932gen/regenerate.sh" "$fresh"
cmp "$fresh" "$root/engine/encoding/cp932_data.inc"
