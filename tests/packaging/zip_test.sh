#!/usr/bin/env bash
# Packs the Windows zip from a built 32-bit Windows tree and checks it as a
# Windows user gets it: exactly Kamiori.exe, cli/kamiori.exe, README.txt and
# the licence texts, both programs 32-bit x86 needing no DLL beyond Windows'
# own, and texts that Notepad shows as they are (UTF-8 with a BOM, CR LF):
# the README, and LICENSE and the copyright file as the sources hold them.
#   zip_test.sh WINDOWS-I686-BUILD-DIR VERSION
set -euo pipefail
build=$1 version=$2
# shellcheck source=tests/packaging/pack.sh
. "$(dirname "$0")/pack.sh"

pack "$build" "Kamiori-$version-win32.zip"
zip=$package

files=$(unzip -Z1 "$zip" | grep -v '/$' | sort | tr '\n' ' ')
[ "$files" = "COPYRIGHT.txt Kamiori.exe LICENSE.txt README.txt cli/kamiori.exe " ] || fail "the zip holds: $files"
unzip -q "$zip" -d "$scratch/x"

# Windows' own DLLs; a mingw runtime DLL (libstdc++, libgcc, winpthread)
# would be missing on the user's machine.
windows_dlls=" kernel32.dll user32.dll gdi32.dll comctl32.dll msvcrt.dll "
check_exe() {  # PATH SUBSYSTEM
  local what
  what=$(file -b "$scratch/x/$1")
  [[ $what == "PE32 executable ($2) Intel 80386"* ]] || fail "$1 is: $what"
  for dll in $(i686-w64-mingw32-objdump -p "$scratch/x/$1" | awk '/DLL Name:/ { print tolower($3) }'); do
    [[ $windows_dlls == *" $dll "* ]] || fail "$1 needs $dll"
  done
}
check_exe Kamiori.exe GUI
check_exe cli/kamiori.exe console

notepad_text() {  # NAME: UTF-8 with a BOM and CR LF line ends
  local text=$scratch/x/$1 lines crlf
  [ "$(head -c 3 "$text" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "$1 has no UTF-8 BOM"
  iconv -f UTF-8 -t UTF-8 "$text" >/dev/null || fail "$1 is not UTF-8"
  lines=$(tr -cd '\n' <"$text" | wc -c)
  crlf=$(grep -c $'\r$' "$text" || true)
  [ "$lines" -gt 0 ] && [ "$lines" -eq "$crlf" ] || fail "$1: $crlf of $lines lines end in CR LF"
}
as_in_source() {  # NAME SOURCE: the source's text behind the BOM and CR LF
  notepad_text "$1"
  tail -c +4 "$scratch/x/$1" | tr -d '\r' | cmp -s - "$2" || fail "$1 is not $2"
}
source_dir=$(dirname "$0")/../..
as_in_source LICENSE.txt "$source_dir/LICENSE"
as_in_source COPYRIGHT.txt "$source_dir/docs/copyright"

readme=$scratch/x/README.txt
notepad_text README.txt
grep -q "Kamiori $version" "$readme" || fail "README.txt lacks the version $version"
grep -q '選択範囲のみ整形する' "$readme" || fail "README.txt lacks its Japanese text"
echo "ok: $(basename "$zip")"
