#!/usr/bin/env bash
# What a programmer gets from the packages: they are unpacked into a scratch
# root as a system holds them, and the README's example (examples/rebreak.c),
# which knows only kamiori/kamiori.h, is built against them
#   with pkg-config: as C, as C89, as C++, and linked statically (--static);
#   with CMake: find_package(Kamiori), Kamiori::kamiori and
#   Kamiori::kamiori_static, in a project in C alone (consumer/).
# Each program must give what the packaged kamiori gives for the same input
# and options: the result's bytes, the exit status and the message (bad
# input with the offset of the byte at fault, bad options). A program linked
# with the shared library loads the packaged one, and dpkg-shlibdeps gives it
# a Depends on libkamiori1 from the package's shlibs file. The README shows
# the example's code as it is.
#   lib_use_test.sh BUILD-DIR VERSION
set -euo pipefail
build=$1 version=$2
here=$(cd "$(dirname "$0")" && pwd)
example=$here/../../examples/rebreak.c
# shellcheck source=tests/packaging/pack.sh
. "$here/pack.sh"

arch=$(dpkg --print-architecture)
triplet=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
pack "$build" "libkamiori-dev_${version}_$arch.deb"
root=$scratch/root
for name in kamiori libkamiori1 libkamiori-dev; do
  dpkg-deb -x "$scratch/out/${name}_${version}_$arch.deb" "$root"
done
libdir=$root/usr/lib/$triplet
kamiori=$root/usr/bin/kamiori

# pkg-config reads only the scratch root's kamiori.pc, and puts the root
# before the paths it gives.
export PKG_CONFIG_SYSROOT_DIR=$root PKG_CONFIG_LIBDIR=$libdir/pkgconfig
[ "$(pkg-config --modversion kamiori)" = "$version" ] || fail "pkg-config --modversion: $(pkg-config --modversion kamiori)"
read -ra flags <<<"$(pkg-config --cflags --libs kamiori)"
read -ra static_flags <<<"$(pkg-config --static --cflags --libs kamiori)"
bin=$scratch/bin
mkdir -p "$bin"
strict=(-Wall -Wextra -Werror)
compile() {  # NAME COMPILER FLAGS...
  local name=$1
  shift
  "$@" >"$scratch/compile.log" 2>&1 || fail "$name did not build: $* $(cat "$scratch/compile.log")"
}
compile c "${CC:-cc}" "${strict[@]}" -pedantic "$example" -o "$bin/c" "${flags[@]}"
# long long (kamiori_error's offset, kamiori_width's result) is the one
# thing of C99 that the header uses.
compile c89 "${CC:-cc}" -std=c89 "${strict[@]}" -pedantic -Wno-long-long "$example" -o "$bin/c89" "${flags[@]}"
compile c++ "${CXX:-c++}" -x c++ "${strict[@]}" -pedantic "$example" -x none -o "$bin/c++" "${flags[@]}"
compile static "${CC:-cc}" -static "${strict[@]}" "$example" -o "$bin/static" "${static_flags[@]}"

# CMake finds the package in the scratch root, not anywhere else.
compile cmake-configure cmake -S "$here/consumer" -B "$scratch/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS="${strict[*]}" -DCMAKE_PREFIX_PATH="$root/usr" -DKAMIORI_EXAMPLE="$example"
found=$(sed -n 's/^Kamiori_DIR:PATH=//p' "$scratch/cmake/CMakeCache.txt")
[ "$found" = "$libdir/cmake/Kamiori" ] || fail "CMake found Kamiori in $found"
compile cmake-build cmake --build "$scratch/cmake"
cp "$scratch/cmake/rebreak_shared" "$bin/cmake-shared"
cp "$scratch/cmake/rebreak_static" "$bin/cmake-static"

export LD_LIBRARY_PATH=$libdir
for program in c c89 c++ cmake-shared; do
  loads=$(ldd "$bin/$program" | awk '$1 == "libkamiori.so.1" { print $3 }')
  [ "$loads" = "$libdir/libkamiori.so.1" ] || fail "$program loads libkamiori.so.1 from '$loads'"
done
for program in static cmake-static; do
  [[ $(readelf -d "$bin/$program") != *libkamiori* ]] || fail "$program loads libkamiori"
done

# OPTIONS | INPUT (printf %b) | the offset of the byte at fault, if any.
cases=(
  "--width=10|今日は良い天気です。明日も晴れるでしょう。\n|"
  "--width=4 --kinsoku=jis|あいうえ」お\n|"
  "--width=4 --fit|あいうえ、お\n|"
  "--width=16 --phrases|今日は良い天気です。明日も晴れるでしょう。\n|"
  "--width=24 --reflow|> いただいた見積書の件ですが、\n> 内容を確認しました。来週までに\n> お返事します。\n|"
  "--width=5 --pad=.|あいう\n\nかきくけこさ\n|"
  "--width=9 --measure=columns --ambiguous=wide|§°○あいうえお§°○\n|"
  "--width=12 --words|Kamioriで折る English text wrapping.\n|"
  # Code page 932 (あいう、かきくけこ。 and さし) with CR LF.
  "--encoding=cp932 --width=7|\x82\xa0\x82\xa2\x82\xa4\x81\x41\x82\xa9\x82\xab\x82\xad\x82\xaf\x82\xb1\x81\x42\r\n\x82\xb3\x82\xb5\r\n|"
  "--width=6|あいうえお\r\nかきく\r\n|"
  "--width=6 --crlf|あいうえお\nかきく\n|"
  "--width=6 --lf|あいうえお\r\nかきく\r\n|"
  # UTF-8 and UTF-16LE named by their byte order marks.
  "--width=4|\xef\xbb\xbfあいうえお\n|"
  "--width=4|\xff\xfeB0D0F0H0J0\n\x00|"
  "--width=10||"
  # あいう then a byte UTF-8 never uses.
  "--width=10|あいう\xffえお\n|9"
  # あい then a lead byte cut off by the line feed.
  "--encoding=cp932 --width=10|\x82\xa0\x82\xa2\x82\n|4"
  "--encoding=utf-16le --width=10|A\x00B\x00C|4"
  "--encoding=cp932 --width=10|\xef\xbb\xbfabc\n|0"
  "--width=0|abc\n|"
  "--kinsoku=none|abc\n|"
  "--pad=ab|abc\n|"
)
first_line_after_name() { sed -n '1s/^[^:]*: //p' "$1"; }
for case in "${cases[@]}"; do
  IFS='|' read -r options input offset <<<"$case"
  read -ra args <<<"$options"
  printf '%b' "$input" >"$scratch/in"
  status=0
  "$kamiori" "${args[@]}" <"$scratch/in" >"$scratch/want" 2>"$scratch/want.err" || status=$?
  # A fault at a known byte: kamiori names it, as the programs must.
  if [ -n "$offset" ]; then
    [ "$status" = 1 ] || fail "kamiori $options: exit $status on bad input"
    grep -q "byte $offset: " "$scratch/want.err" || fail "kamiori $options: $(cat "$scratch/want.err")"
  fi
  for program in c c89 c++ static cmake-shared cmake-static; do
    got=0
    "$bin/$program" "${args[@]}" <"$scratch/in" >"$scratch/got" 2>"$scratch/got.err" || got=$?
    what="$program $options on '$input'"
    [ "$got" = "$status" ] || fail "$what: exit $got, kamiori's $status: $(cat "$scratch/got.err")"
    cmp -s "$scratch/got" "$scratch/want" || fail "$what: $(od -c "$scratch/got" | head -5), kamiori: $(od -c "$scratch/want" | head -5)"
    [ "$(first_line_after_name "$scratch/got.err")" = "$(first_line_after_name "$scratch/want.err")" ] ||
      fail "$what: '$(cat "$scratch/got.err")', kamiori: '$(cat "$scratch/want.err")'"
  done
done

# The README's "From C" shows the example's code as it is.
shown=$(awk '/^## From C$/ { section = 1 } section && /^```c$/ { code = 1; next }
             code && /^```$/ { exit } code' "$here/../../README.md")
[[ -n $shown && $(<"$example") == *"$shown"* ]] || fail "README's From C shows code that examples/rebreak.c lacks"

# Debian's way to the Depends of a program linked with the library: the
# shlibs file of the package that holds it, read by dpkg-shlibdeps in a
# source tree that builds that package.
mkdir -p "$scratch/source/debian"
: >"$scratch/source/debian/control"
dpkg-deb -R "$scratch/out/libkamiori1_${version}_$arch.deb" "$scratch/source/debian/libkamiori1"
depends=$(cd "$scratch/source" && dpkg-shlibdeps -O -l"$libdir" "$bin/c" 2>/dev/null)
[[ "$depends, " == *"libkamiori1 (>= $version), "* ]] || fail "dpkg-shlibdeps on a program using libkamiori: $depends"
echo "ok: the example built 6 ways against the packages gives kamiori's results in ${#cases[@]} cases"
