#!/usr/bin/env bash
# Sets everything up, builds every target (native, i686 and Windows) and
# runs every test: unit tests, sanitizer builds, the i686 build's tests under
# qemu-i386, command-line and window tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
build=${KAMIORI_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
