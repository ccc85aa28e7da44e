#!/usr/bin/env bash
# Installs what Kamiori needs to build, run and test on Debian 12.
# Idempotent and quiet when everything is already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config           # native build
  libgtest-dev libgmock-dev libbenchmark-dev # unit tests, benchmarks
  libcli11-dev                               # command-line option parsing
  clang-14 libclang-rt-14-dev                # libFuzzer and sanitizers
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix  # Windows builds
  wine wine64 fonts-wine                     # running the Windows programs
  xvfb xdotool xclip imagemagick x11-utils   # display, input, clipboard, screenshots
  icoutils                                   # wrestool: resources of the two Windows builds compared
  fonts-ipafont                              # Japanese glyphs for the dialog fonts
  nkf time python3                           # peers, peak memory and text generation in benchmarks
  man-db file unzip lintian                  # packages: the manual page, the programs, the zip and the .debs checked
  dpkg-dev                                   # dpkg-shlibdeps: the Depends of the library packages
  bsdutils                                   # script: a terminal for the console kamiori.exe under Wine
  libicu-dev                                 # East Asian Width and grapheme cluster tables (tools/eawgen, tools/graphemegen)
  unicode-data                               # GraphemeBreakTest.txt for the grapheme cluster tests
  g++-multilib qemu-user                     # the i686 build without SSE2, run under qemu-i386
  python3-dev pybind11-dev python3-pybind11  # the Python module kamiori (python/)
  python3-pytest python3-hypothesis          # the Python module's tests and their fuzzer
  python3-dask                               # examples/dask_rebreak.py and its test
  python3-icu                                # tests/prose: ICU's line breaks, a second opinion on kamiori's
  manpages-ja groff-base                     # tests/prose: the Japanese manual pages its corpus is made from
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}" >&2
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# node and npm: the phrase model's generator and its parity test run the npm
# package budoux. Debian's own where none is installed (a node of another
# source may bring its own npm).
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "setup: installing nodejs npm" >&2
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends nodejs npm >/dev/null
fi

# budoux, pinned, into the project's own build/npm (tools/phrasegen, the
# phrase parity test and bench/phrase_bench read it from there).
here=$(cd "$(dirname "$0")" && pwd)
npm_prefix="$here/../build/npm"
budoux_version=0.10.4
if ! grep -qs "\"version\": \"$budoux_version\"" "$npm_prefix/node_modules/budoux/package.json"; then
  echo "setup: installing budoux@$budoux_version into build/npm" >&2
  mkdir -p "$npm_prefix"
  npm install --prefix "$npm_prefix" --no-audit --no-fund --loglevel=error "budoux@$budoux_version" >/dev/null
fi

# 32-bit Wine runs the 32-bit build; it is only worth installing where the
# kernel can run 32-bit x86 code at all (some virtual machines cannot).
if "$here/can-run-i386.sh" && ! dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "install ok installed"; then
  echo "setup: installing wine32:i386" >&2
  dpkg --print-foreign-architectures | grep -qx i386 || "${sudo_cmd[@]}" dpkg --add-architecture i386
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq wine32:i386 >/dev/null
fi
