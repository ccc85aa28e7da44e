#!/usr/bin/env bash
# Checks what libkamiori.so.1 shows to the programs that load it: its SONAME
# libkamiori.so.1, and as defined dynamic symbols the calls the header
# declares, every one of them and nothing else (no C++ names, nothing of the
# runtimes), each in the version node KAMIORI_1, with the node itself.
#   lib_symbols_test.sh LIBRARY HEADER
set -euo pipefail
library=$1 header=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

soname=$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]$/\1/p')
[ "$soname" = libkamiori.so.1 ] || fail "$library has the SONAME '$soname'"

# The header's calls: the names that follow KAMIORI_API and a return type.
declared=$(tr '\n' ' ' <"$header" | grep -o 'KAMIORI_API [^(;]*(' | grep -o 'kamiori_[a-z_0-9]*($' |
  tr -d '(' | sort)
[ -n "$declared" ] || fail "no KAMIORI_API calls found in $header"

# "ADDRESS TYPE NAME@@VERSION"; the version node is the one absolute symbol.
symbols=$(nm -D --defined-only "$library")
node=$(awk '$2 == "A" { print $3 }' <<<"$symbols")
[ "$node" = KAMIORI_1 ] || fail "version node(s): '$node'"
stray=$(awk '$2 != "A" && !($2 == "T" && $3 ~ /^kamiori_[a-z_0-9]+@@KAMIORI_1$/)' <<<"$symbols")
[ -z "$stray" ] || fail "exported beyond the kamiori_* calls of KAMIORI_1:"$'\n'"$stray"
exported=$(awk '$2 == "T" { sub(/@@.*/, "", $3); print $3 }' <<<"$symbols" | sort)
[ "$exported" = "$declared" ] ||
  fail "exported and declared calls differ (< exported, > declared):"$'\n'"$(diff <(echo "$exported") <(echo "$declared") || true)"
echo "ok: $(basename "$library"): $(wc -l <<<"$exported") calls in KAMIORI_1"
