#!/usr/bin/env bash
# Writes the OPTIONS section of docs/kamiori.1 from the option table
# (cli/option_table.cpp); the rest of the page is written by hand and stays
# as it is.
#   tools/regenerate-manpage.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
cmake --build "$build" --target kamiori-manpage-options >/dev/null
cmake -DGENERATOR="$build/tools/manpage-options/kamiori-manpage-options" -DPAGE="$root/docs/kamiori.1" \
  -P "$root/tools/manpage-options/options_section.cmake"
