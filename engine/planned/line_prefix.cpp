#include "engine/planned/line_prefix.h"

#include "engine/measure/measure_widths.h"

namespace kamiori {

int32_t ListMarkerWidth(const LinePrefix& prefix, const Policy& policy) {
  if (prefix.marker == ListMarkerKind::kNone) return 0;
  // Every marker character is of the Basic Multilingual Plane; a space is
  // one wide in every measure.
  const uint8_t* widths = PlaneZeroWidths(policy);
  int32_t width = static_cast<int32_t>(prefix.markerSpaces) +
                  static_cast<int32_t>(prefix.markerIdeographicSpaces) * widths[0x3000];
  for (uint32_t k = 0; k < prefix.markerGlyphCount; ++k) width += widths[prefix.markerGlyphs[k]];
  return width;
}

}  // namespace kamiori
