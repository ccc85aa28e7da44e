#!/usr/bin/env bash
# Sets everything up, builds, and opens Kamiori under Wine: on $DISPLAY when
# there is one; otherwise on a private Xvfb display, where it saves a
# screenshot of the window, says where, and ends the program again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
export KAMIORI_BUILD_DIR=${KAMIORI_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$KAMIORI_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
source "$root/tools/wine-env.sh"
# Only the Windows build that this machine runs; the tests build the rest.
cmake --build "$KAMIORI_BUILD_DIR" -j "$(nproc)" --target "windows-$KAMIORI_ARCH"
kamiori_wine_prefix
echo "run-kamiori: $KAMIORI_ARCH build, $KAMIORI_EXE, under $KAMIORI_WINE" >&2

desktop=(explorer "/desktop=Kamiori,1024x768")
if [ -n "${DISPLAY:-}" ]; then
  exec "$KAMIORI_WINE" "${desktop[@]}" "$KAMIORI_EXE" >/dev/null 2>&1
fi

# No display: a private one, a screenshot once the window stands, then done.
xvfb_pipe=$(mktemp -u)
mkfifo "$xvfb_pipe"
Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp 4>"$xvfb_pipe" >/dev/null 2>&1 &
xvfb=$!
read -r number <"$xvfb_pipe"
rm -f "$xvfb_pipe"
export DISPLAY=":$number"
cleanup() {
  "$KAMIORI_WINESERVER" -k 2>/dev/null || true
  "$KAMIORI_WINESERVER" -w 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
"$KAMIORI_WINE" "${desktop[@]}" "$KAMIORI_EXE" >/dev/null 2>&1 &
for _ in $(seq 150); do
  xdotool search --name '^Kamiori$' >/dev/null 2>&1 && break
  sleep 0.2
done
xdotool search --name '^Kamiori$' >/dev/null 2>&1 || { echo "run-kamiori: the window did not appear" >&2; exit 1; }
sleep 1  # let the first paint finish before the picture is taken
shot="$KAMIORI_BUILD_DIR/kamiori-window.png"
import -window root "$shot"
echo "run-kamiori: no display; the window was opened on Xvfb $DISPLAY and its screenshot saved to $shot"
