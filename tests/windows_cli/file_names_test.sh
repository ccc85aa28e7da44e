#!/usr/bin/env bash
# The 64-bit console kamiori.exe under wine64, on files whose names lie
# outside code page 932 (and outside the ANSI code page, 1252 under a UTF-8
# locale): it reads one, writes another with -o (through a temporary file
# renamed into place), and names a missing one as it was typed, in UTF-8 to
# a file and through the console's wide output on a terminal.
#   file_names_test.sh BUILD-DIR KAMIORI-EXE
# Exits 77 (skipped) when wine64 is missing.
set -euo pipefail
build=$(realpath "$1") exe=$(realpath "$2")
root=$(cd "$(dirname "$0")/../.." && pwd)
[ -x /usr/lib/wine/wine64 ] || { echo "skipped: wine64 not installed"; exit 77; }
KAMIORI_BUILD_DIR=$build KAMIORI_ARCH=x86_64
# shellcheck source=tools/wine-env.sh
. "$root/tools/wine-env.sh"
kamiori_wine_prefix
# Wine passes the command line and file names through the locale's character
# set; a UTF-8 one holds every name.
export LC_ALL=C.UTF-8

scratch=$(mktemp -d)
cleanup() {
  "$KAMIORI_WINESERVER" -k 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
cd "$scratch"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

text=$'あいうえお、かきくけこ\n'
lines=$'あいう\nえお、\nかきく\nけこ\n'  # at width 6

# Wine's services inherit the first process's output and hold it open: the
# program writes to files, never to a pipe that is waited on.
kamiori() {
  rc=0
  "$KAMIORI_WINE" "$exe" "$@" >out 2>err </dev/null || rc=$?
}

# Reading: a name outside every code page but Unicode (a character beyond
# the BMP, Hangul), and one in code page 932 but not in 1252.
for name in '𠮷野家の한글.txt' '議事録.txt'; do
  printf '%s' "$text" >"$name"
  kamiori -w 6 "$name"
  [ "$rc" = 0 ] && [ "$(cat out)" = "${lines%$'\n'}" ] && [ ! -s err ] ||
    fail "reading $name: exit $rc, out: $(cat out), err: $(cat err)"
done

# Writing beside a new name, and over the input itself; no temporary file
# is left behind.
for target in '出力😀한글.txt' '𠮷野家の한글.txt'; do
  kamiori -w 6 -o "$target" '𠮷野家の한글.txt'
  [ "$rc" = 0 ] && [ ! -s out ] && [ ! -s err ] && [ "$(cat "$target" 2>&1)" = "${lines%$'\n'}" ] ||
    fail "-o $target: exit $rc, err: $(cat err), result: $(cat "$target" 2>&1)"
done
leftovers=$(ls | grep -c kamiori- || true)
[ "$leftovers" = 0 ] || fail "temporary files left: $(ls)"

# Messages name the file as typed: in UTF-8 when standard error is a file
# (a text stream, so the line ends in CR LF).
expect_error() {  # WANTED-MESSAGE ARGS...
  local wanted=$1
  shift
  kamiori "$@"
  [ "$rc" = 1 ] && [ "$(cat err)" = "$wanted"$'\r' ] || fail "kamiori $*: exit $rc, err: $(cat -A err)"
}
expect_error 'kamiori: ない😀한글.txt: cannot open: No such file or directory' 'ない😀한글.txt'
expect_error 'kamiori: 無い𠮷/출력.txt: cannot create a file beside it: No such file or directory' \
  -o '無い𠮷/출력.txt' '議事録.txt'

# On a console (a terminal, under script) through WriteConsoleW; UTF-8 bytes
# written there would show as the console code page's characters. Wine's
# terminal console splits a surrogate pair, so the name stays in the BMP.
# Wine draws the terminal as a screen: a cursor move forward stands for
# spaces, and other control sequences and CRs are dropped before comparing.
script -qec "$(printf '%q ' "$KAMIORI_WINE" "$exe" 'ない한글.txt') </dev/null" /dev/null >tty 2>&1 || true
shown=$(python3 -c '
import re, sys
text = open(sys.argv[1], encoding="utf-8", errors="replace").read()
text = re.sub(r"\x1b\[(\d*)C", lambda m: " " * int(m.group(1) or 1), text)
print(re.sub(r"\x1b\[[0-9;?]*[A-Za-z]|\r", "", text), end="")' tty)
[ "$shown" = 'kamiori: ない한글.txt: cannot open: No such file or directory' ] ||
  fail "on a console: $(printf '%q' "$shown")"

[ "$failures" = 0 ] || exit 1
echo "ok: $(basename "$exe") under $KAMIORI_WINE"
