#!/usr/bin/env bash
# Packs the .debs from a built tree and checks the library's packages as
# Debian wants them, with what each holds and no more:
#   libkamiori1      the shared library (mode 0644) and its SONAME link; a
#                    shlibs file, so that the programs linked with it depend
#                    on it, and the ldconfig trigger instead of maintainer
#                    scripts; Depends on the runtimes it links
#   libkamiori-dev   the header, libkamiori.so, libkamiori.a, kamiori.pc, the
#                    CMake package and the example; Depends on libkamiori1 of
#                    its own version
#   python3-kamiori  when the build has the Python module: the module, with
#                    libkamiori built in; Depends on its Python version and
#                    the runtimes it links
# each with the copyright file and the changelog; and lintian on them: no
# error and no warning.
#   lib_deb_test.sh BUILD-DIR VERSION HEADER HAS-PYTHON-MODULE(0|1)
set -euo pipefail
build=$1 version=$2 header=$3 python=$4
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/packaging/pack.sh
. "$here/pack.sh"

arch=$(dpkg --print-architecture)
triplet=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
libdir=usr/lib/$triplet
pack "$build" "libkamiori1_${version}_$arch.deb"
deb_of() { echo "$scratch/out/$1_${version}_$arch.deb"; }

# check_package NAME SECTION: the fields and files every package has; it is
# unpacked into $scratch/NAME.
check_package() {
  local name=$1 section=$2 deb
  deb=$(deb_of "$name")
  [ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$scratch/out")"
  for want in "Package=$name" "Version=$version" "Architecture=$arch" "Section=$section" \
    "Priority=optional" "Maintainer=Kamiori Developers <kamiori@users.noreply.invalid>"; do
    [ "$(dpkg-deb -f "$deb" "${want%%=*}")" = "${want#*=}" ] ||
      fail "$name: ${want%%=*}: $(dpkg-deb -f "$deb" "${want%%=*}")"
  done
  dpkg-deb -x "$deb" "$scratch/$name"
  local doc=$scratch/$name/usr/share/doc/$name
  cmp "$doc/copyright" "$here/../../docs/copyright" || fail "$name: usr/share/doc/$name/copyright"
  [[ $(zcat "$doc/changelog.gz") == "kamiori ($version) "* ]] ||
    fail "$name: the changelog does not begin with $version"
}
depends() { dpkg-deb -f "$(deb_of "$1")" Depends; }
# depends_on_runtimes NAME: Depends names libc6, libgcc-s1 and libstdc++6,
# each with the least version dpkg-shlibdeps found, besides those given.
depends_on_runtimes() {
  local name=$1 runtime
  shift
  for runtime in libc6 libgcc-s1 libstdc++6; do
    [[ ", $(depends "$name")," =~ ", $runtime (>= "[0-9][^\)]*")," ]] ||
      fail "$name: no versioned Depends on $runtime: $(depends "$name")"
  done
  local others
  others=$(depends "$name" | tr ',' '\n' | sed 's/^ *//; s/ .*//' |
    { grep -vxE 'libc6|libgcc-s1|libstdc\+\+6' || true; } | sort -u | tr '\n' ' ')
  [ "$others" = "${*:+$* }" ] || fail "$name: Depends on '$others' besides the runtimes, want '$*'"
}

check_package libkamiori1 libs
contents_are "$(deb_of libkamiori1)" "$libdir/libkamiori.so.$version" "$libdir/libkamiori.so.1" \
  usr/share/doc/libkamiori1/{copyright,changelog.gz}
library=$scratch/libkamiori1/$libdir/libkamiori.so.$version
[ "$(stat -c %a "$library")" = 644 ] || fail "libkamiori.so.$version has mode $(stat -c %a "$library")"
[ "$(readlink "$scratch/libkamiori1/$libdir/libkamiori.so.1")" = "libkamiori.so.$version" ] ||
  fail "libkamiori.so.1 -> $(readlink "$scratch/libkamiori1/$libdir/libkamiori.so.1")"
"$here/lib_symbols_test.sh" "$library" "$header" >/dev/null
depends_on_runtimes libkamiori1
dpkg-deb -e "$(deb_of libkamiori1)" "$scratch/control"
control_files=$(cd "$scratch/control" && echo *)
[ "$control_files" = "control md5sums shlibs triggers" ] || fail "libkamiori1's control files: $control_files"
[ "$(cat "$scratch/control/shlibs")" = "libkamiori 1 libkamiori1 (>= $version)" ] ||
  fail "libkamiori1's shlibs: $(cat "$scratch/control/shlibs")"
[ "$(cat "$scratch/control/triggers")" = "activate-noawait ldconfig" ] ||
  fail "libkamiori1's triggers: $(cat "$scratch/control/triggers")"

check_package libkamiori-dev libdevel
contents_are "$(deb_of libkamiori-dev)" usr/include/kamiori/kamiori.h "$libdir/libkamiori.so" \
  "$libdir/libkamiori.a" "$libdir/pkgconfig/kamiori.pc" \
  "$libdir/cmake/Kamiori/"{KamioriConfig.cmake,KamioriConfigVersion.cmake,KamioriTargets.cmake} \
  "$libdir/cmake/Kamiori/KamioriTargets-*.cmake" \
  usr/share/doc/libkamiori-dev/{copyright,changelog.gz,examples/rebreak.c}
[ "$(depends libkamiori-dev)" = "libkamiori1 (= $version)" ] || fail "libkamiori-dev: Depends: $(depends libkamiori-dev)"
dev=$scratch/libkamiori-dev
cmp "$dev/usr/include/kamiori/kamiori.h" "$header" || fail "usr/include/kamiori/kamiori.h"
cmp "$dev/usr/share/doc/libkamiori-dev/examples/rebreak.c" "$here/../../examples/rebreak.c" ||
  fail "the example"
[ "$(readlink "$dev/$libdir/libkamiori.so")" = libkamiori.so.1 ] ||
  fail "libkamiori.so -> $(readlink "$dev/$libdir/libkamiori.so")"
grep -qx 'prefix=/usr' "$dev/$libdir/pkgconfig/kamiori.pc" || fail "kamiori.pc: $(cat "$dev/$libdir/pkgconfig/kamiori.pc")"
nm --defined-only "$dev/$libdir/libkamiori.a" 2>/dev/null |
  awk '$2 == "T" && $3 == "kamiori_rebreak" { found = 1 } END { exit !found }' ||
  fail "libkamiori.a does not define kamiori_rebreak"
debs=("$(deb_of libkamiori1)" "$(deb_of libkamiori-dev)")

if [ "$python" = 1 ]; then
  check_package python3-kamiori python
  minor=$(/usr/bin/python3 -c 'import sys; print(sys.version_info.minor)')
  contents_are "$(deb_of python3-kamiori)" \
    usr/lib/python3/dist-packages/kamiori/{__init__.py,__init__.pyi,_error.py,py.typed} \
    "usr/lib/python3/dist-packages/kamiori/_kamiori.cpython-3$minor-$triplet.so" \
    usr/share/doc/python3-kamiori/{copyright,changelog.gz}
  depends_on_runtimes python3-kamiori python3
  [[ ", $(depends python3-kamiori)," == *", python3 (>= 3.$minor), python3 (<< 3.$((minor + 1))),"* ]] ||
    fail "python3-kamiori: Depends: $(depends python3-kamiori)"
  # libkamiori is linked in, not loaded.
  needed=$(readelf -d "$scratch/python3-kamiori/usr/lib/python3/dist-packages/kamiori/"_kamiori.*.so)
  [[ $needed != *libkamiori* ]] || fail "the Python module loads libkamiori"
  # Debian's python3 imports it from where the package puts it, and it works.
  got=$(/usr/bin/python3 -I -c \
    'import sys; sys.path.insert(0, sys.argv[1]); import kamiori; print(kamiori.wrap("今日は良い天気です。", 8), kamiori.__file__)' \
    "$scratch/python3-kamiori/usr/lib/python3/dist-packages")
  [[ $got == "['今日は良', 'い天気で', 'す。']"" $scratch/python3-kamiori/"* ]] || fail "import kamiori: $got"
  debs+=("$(deb_of python3-kamiori)")
else
  [ ! -e "$(deb_of python3-kamiori)" ] || fail "python3-kamiori made without the Python module"
fi

lintian_clean "${debs[@]}"
echo "ok: ${debs[*]##*/}"
