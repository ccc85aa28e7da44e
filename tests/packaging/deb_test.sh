#!/usr/bin/env bash
# Packs the .debs from a built tree, unpacks kamiori's into a scratch root and
# checks what a user gets: the control fields, the files it holds (no more:
# the library has packages of its own), a kamiori that runs there, its manual
# page (rendered without warnings), the README, the changelog and the
# copyright file (DEP-5, naming every licence of what the program holds);
# and what lintian finds: no error and no warning.
#   deb_test.sh BUILD-DIR VERSION
set -euo pipefail
build=$1 version=$2
# shellcheck source=tests/packaging/pack.sh
. "$(dirname "$0")/pack.sh"

pack "$build" "kamiori_${version}_$(dpkg --print-architecture).deb"
deb=$package

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kamiori ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Maintainer)" = "Kamiori Developers <kamiori@users.noreply.invalid>" ] ||
  fail "Maintainer: $(field Maintainer)"
[ "$(field Section)" = text ] || fail "Section: $(field Section)"
[ -z "$(field Depends)" ] || fail "Depends: $(field Depends)"
contents_are "$deb" usr/bin/kamiori usr/share/man/man1/kamiori.1.gz usr/share/lintian/overrides/kamiori \
  usr/share/doc/kamiori/{README.md,changelog.gz,copyright}

root=$scratch/root
dpkg-deb -x "$deb" "$root"
kamiori=$root/usr/bin/kamiori
[ -x "$kamiori" ] || fail "no usr/bin/kamiori"
# No Depends holds only while the program needs no shared library.
readelf -d "$kamiori" | grep -q 'no dynamic section' || fail "kamiori is linked dynamically"
[ "$("$kamiori" --version)" = "kamiori $version" ] || fail "--version: $("$kamiori" --version)"

# The first 。 is hung on the second line, beyond the width of 10.
printf '明日も晴れるでしょう。今日は良い天気です。\n' | "$kamiori" -w 10 >"$scratch/got"
printf '明日も晴れ\nるでしょう。\n今日は良い\n天気です。\n' >"$scratch/want"
cmp "$scratch/got" "$scratch/want" || fail "kamiori -w 10 gave: $(cat "$scratch/got")"

page=$root/usr/share/man/man1/kamiori.1.gz
[ -f "$page" ] || fail "no usr/share/man/man1/kamiori.1.gz"
gzip -t "$page" || fail "kamiori.1.gz is no gzip file"
# As man shows it, in a plain and a UTF-8 locale; and through groff itself,
# which also warns of what man's terminal devices pass over (unknown fonts).
for locale in C C.UTF-8; do
  LC_ALL=$locale MANWIDTH=80 man --warnings=w -l "$page" >"$scratch/page.txt" 2>"$scratch/warnings" ||
    fail "man -l failed ($locale): $(cat "$scratch/warnings")"
  [ ! -s "$scratch/warnings" ] || fail "man -l warns ($locale): $(cat "$scratch/warnings")"
done
zcat "$page" | groff -ww -z -man 2>"$scratch/warnings" || fail "groff failed: $(cat "$scratch/warnings")"
[ ! -s "$scratch/warnings" ] || fail "groff warns: $(cat "$scratch/warnings")"
grep -q '^NAME' "$scratch/page.txt" || fail "the manual page has no NAME section"
grep -q "Kamiori $version" "$scratch/page.txt" || fail "the manual page lacks the version $version"

doc=$root/usr/share/doc/kamiori
cmp "$doc/README.md" "$(dirname "$0")/../../README.md" || fail "usr/share/doc/kamiori/README.md"
[ -s "$doc/copyright" ] || fail "no usr/share/doc/kamiori/copyright"
# The project's own licence, and those of CLI11, the Unicode data and the
# phrase model.
"$(dirname "$0")/check_copyright.py" "$doc/copyright" "$(dirname "$0")/../.." \
  Expat BSD-3-Clause Unicode-DFS-2016 Apache-2.0 || fail "usr/share/doc/kamiori/copyright"
changes=$(zcat "$doc/changelog.gz") || fail "no usr/share/doc/kamiori/changelog.gz"
[[ $changes == "kamiori ($version) "* ]] || fail "the changelog does not begin with $version: ${changes%%$'\n'*}"

lintian_clean "$deb"
echo "ok: $(basename "$deb")"
