#!/usr/bin/env bash
# Builds the packages into dist/:
#   kamiori_<version>_<arch>.deb          the command-line tool, its manual page, README
#   libkamiori1_<version>_<arch>.deb      the shared library
#   libkamiori-dev_<version>_<arch>.deb   its header, libkamiori.a, pkg-config and CMake files
#   python3-kamiori_<version>_<arch>.deb  the Python module, when the build has it
#   Kamiori-<version>-win32.zip           Kamiori.exe, the console cli\kamiori.exe, README.txt
# Sets up and builds only what the packages hold (not the tests, benchmarks
# and fuzzers), then packs with cpack.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
build=${KAMIORI_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target kamiori_deb_contents windows-i686

staging=$build/packages
rm -rf "$staging"
cpack --config "$build/CPackConfig.cmake" -B "$staging" >/dev/null
cpack --config "$build/windows-i686/CPackConfig.cmake" -B "$staging" >/dev/null
mkdir -p "$root/dist"
for package in "$staging"/*.deb "$staging"/*.zip; do
  mv -f "$package" "$root/dist/"
  echo "package: dist/$(basename "$package") ($(stat -c %s "$root/dist/$(basename "$package")") bytes)"
done
