# Wine for Kamiori: source this file (bash). It picks the Windows build that
# this machine can run, points WINEPREFIX at a prefix of the project's own
# under the build folder, and defines kamiori_wine_prefix, which creates the
# prefix quietly on first use.
#
#   KAMIORI_BUILD_DIR  build folder (default: <repo>/build)
#   KAMIORI_ARCH       x86_64 asks for the 64-bit build and wine64 even where
#                      the 32-bit build could run
# Sets: KAMIORI_WINE (loader), KAMIORI_WINESERVER, KAMIORI_ARCH (i686 or
# x86_64), KAMIORI_WINDOWS_BUILD (its build folder), KAMIORI_EXE, WINEPREFIX,
# WINEDEBUG, WINEDLLOVERRIDES.

kamiori_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
: "${KAMIORI_BUILD_DIR:=$kamiori_root/build}"

# The shipped program is the 32-bit build; where the kernel cannot run 32-bit
# code, 32-bit Wine cannot start and the 64-bit build of the same sources runs.
if [ "${KAMIORI_ARCH:-}" != x86_64 ] && "$kamiori_root/tools/can-run-i386.sh" && [ -x /usr/lib/wine/wine ]; then
  KAMIORI_ARCH=i686
  KAMIORI_WINE=/usr/lib/wine/wine
else
  KAMIORI_ARCH=x86_64
  KAMIORI_WINE=/usr/lib/wine/wine64
fi
KAMIORI_WINESERVER=/usr/lib/wine/wineserver
KAMIORI_WINDOWS_BUILD=${KAMIORI_WINDOWS_BUILD:-$KAMIORI_BUILD_DIR/windows-$KAMIORI_ARCH}
KAMIORI_EXE=$KAMIORI_WINDOWS_BUILD/Kamiori.exe
export KAMIORI_ARCH KAMIORI_WINE KAMIORI_WINESERVER KAMIORI_WINDOWS_BUILD KAMIORI_EXE
export WINEPREFIX=$KAMIORI_BUILD_DIR/wineprefix-$KAMIORI_ARCH  # never the user's own
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko install prompts

# Creates the prefix once (wineboot, Japanese font substitutes, Wine drawing
# the window frames itself), then leaves it alone. Safe to call from parallel
# callers: the first one builds, the others wait on the lock.
kamiori_wine_prefix() {
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    [ -f "$WINEPREFIX/.kamiori-ready" ] && exit 0
    rm -rf "$WINEPREFIX"
    "$KAMIORI_WINE" wineboot -i >/dev/null 2>&1 </dev/null
    local reg='HKCU\Software\Wine'
    "$KAMIORI_WINE" reg add "$reg\\Fonts\\Replacements" /v "MS UI Gothic" /d IPAPGothic /f >/dev/null 2>&1
    "$KAMIORI_WINE" reg add "$reg\\Fonts\\Replacements" /v "ＭＳ ゴシック" /d IPAGothic /f >/dev/null 2>&1
    # Wine here does not find the Marlett font of fonts-wine in its data
    # folder; without it the caption buttons show letters instead of glyphs.
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    "$KAMIORI_WINESERVER" -w
    touch "$WINEPREFIX/.kamiori-ready"
  ) 9>"$WINEPREFIX.lock"
}
