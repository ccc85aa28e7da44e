#!/usr/bin/env bash
# Regenerates engine/encoding/cp932_data.inc from Windows' own code page 932
# conversion: builds tools/cp932gen with mingw-w64 and runs it under Wine in
# a throwaway prefix.
#   tools/cp932gen/regenerate.sh [OUTPUT]   (default: engine/encoding/cp932_data.inc)
# Environment: CP932GEN_BUILD_DIR, the generator's build folder
# (default: build/cp932gen-<arch> in the repository).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
output=$(realpath -m "${1:-$root/engine/encoding/cp932_data.inc}")

# 32-bit Wine where the kernel runs 32-bit programs, else the 64-bit loader.
if "$root/tools/can-run-i386.sh"; then
  arch=i686 loader=wine
else
  arch=x86_64 loader=/usr/lib/wine/wine64
fi
build=${CP932GEN_BUILD_DIR:-$root/build/cp932gen-$arch}

cmake -S "$root/tools/cp932gen" -B "$build" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-$arch.cmake" \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" >/dev/null

work=$(mktemp -d)
prefix=$work/prefix
partial=$(mktemp "$output.XXXXXX")
cleanup() {
  # Stop this prefix's server and wait for it before removing the prefix.
  WINEPREFIX="$prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
  WINEPREFIX="$prefix" /usr/lib/wine/wineserver -w 2>/dev/null || true
  rm -rf "$work" "$partial"
}
trap cleanup EXIT

# Wine's services inherit the first process's output and hold it open: the
# program writes its result to a file, never through a pipe. Z: is the root
# of the Unix file system in a new prefix.
if ! WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    "$loader" "$build/cp932gen.exe" "Z:${partial//\//\\}" >"$work/log" 2>&1; then
  cat "$work/log" >&2
  exit 1
fi
mv "$partial" "$output"
echo "wrote $output"
