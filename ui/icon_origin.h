// Where a minimized window draws its icon: centred in the client area,
// rounding as (extent - icon + 1) / 2 with division toward zero, so a box
// smaller than the icon gives a negative origin rounded toward zero.
#pragma once

constexpr int IconOrigin(int clientExtent, int iconExtent) {
  return (clientExtent - iconExtent + 1) / 2;
}
