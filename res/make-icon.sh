#!/usr/bin/env bash
# Writes a 32x32, 16-colour, fully opaque .ico from a picture given as 32
# lines of 32 hexadecimal digits (indices into the standard 16-colour
# palette), top line first. Usage: make-icon.sh PICTURE OUT.ico
set -euo pipefail
picture=$1 out=$2

mapfile -t rows < <(grep -E '^[0-9A-Fa-f]{32}$' "$picture")
[ ${#rows[@]} -eq 32 ] || { echo "$picture: need 32 rows of 32 digits" >&2; exit 1; }

hex() { # little-endian bytes of $1 in $2 bytes, as \x escapes
  local v=$1 n=$2 s=
  for ((i = 0; i < n; i++)); do s+=$(printf '\\x%02x' $(((v >> (8 * i)) & 255))); done
  printf '%s' "$s"
}

# Standard VGA palette, as blue, green, red, reserved.
palette=(000000 800000 008000 808000 000080 800080 008080 c0c0c0
         808080 ff0000 00ff00 ffff00 0000ff ff00ff 00ffff ffffff)
image_size=$((40 + 64 + 32 * 16 + 32 * 4))
{
  # ICONDIR and its one entry: 32x32, 16 colours, 1 plane, 4 bits.
  printf "$(hex 0 2)$(hex 1 2)$(hex 1 2)"
  printf '\x20\x20\x10\x00'"$(hex 1 2)$(hex 4 2)$(hex $image_size 4)$(hex 22 4)"
  # BITMAPINFOHEADER: the height counts the colour and the mask images.
  printf "$(hex 40 4)$(hex 32 4)$(hex 64 4)$(hex 1 2)$(hex 4 2)$(hex 0 4)"
  printf "$(hex $((32 * 16 + 32 * 4)) 4)$(hex 0 4)$(hex 0 4)$(hex 16 4)$(hex 0 4)"
  for rgb in "${palette[@]}"; do printf "\\x${rgb:4:2}\\x${rgb:2:2}\\x${rgb:0:2}\\x00"; done
  # Colour image, bottom row first, two pixels a byte.
  for ((r = 31; r >= 0; r--)); do
    row=${rows[r]} s=
    for ((c = 0; c < 32; c += 2)); do s+="\\x${row:c:2}"; done
    printf "$s"
  done
  # Mask: all zero, every pixel opaque.
  for ((i = 0; i < 32 * 4; i++)); do printf '\x00'; done
} > "$out"
