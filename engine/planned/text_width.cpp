/*
 * Scans a byte text once and keeps the largest width among its lines. The encoding selects the
 * form that decodes characters; their widths add up until the form reports a line break. In
 * columns, grapheme clusters rather than single code points decide what is added.
 */
#include "kamiori/text_width.h"

#include <algorithm>

#include "engine/forms/byte_forms.h"
#include "engine/measure/measure_widths.h"
#include "engine/unicode/east_asian_width.h"
#include "engine/unicode/grapheme_breaks.h"

namespace kamiori {
namespace {

template <ByteForm Form>
long long Widest(const Form& form, const Policy& policy, const uint8_t* p, const uint8_t* end) {
  const uint8_t* const widths = PlaneZeroWidths(policy);
  const bool columns = policy.measure == Measure::kColumns;
  const int32_t pairWidth = policy.measure == Measure::kUtf8 ? 4 : 2;
  long long widest = 0;
  long long line = 0;
  GraphemeBreaker clusters;
  char32_t cluster[2] = {};  // the first two code points of the cluster
  size_t clusterSize = 0;
  while (p < end) {
    const PlanChar c = form.Scan(p, end);
    p += c.length;
    if (c.lineBreak) {
      widest = std::max(widest, line);
      line = 0;
      // Starting afresh keeps a cluster from spanning the line break.
      clusters = GraphemeBreaker();
      continue;
    }
    int32_t width = c.code < 0x10000 ? widths[c.code]
                    : columns        ? ColumnWidth(c.code, policy.ambiguousWide)
                                     : pairWidth;
    if (columns) {
      if (clusters.Push(c.code)) {
        cluster[0] = c.code;
        clusterSize = 1;
      } else if (++clusterSize == 2) {
        // Only a second code point adds columns: a flag's.
        cluster[1] = c.code;
        // The cluster's first code point is already in the line, so only the difference is added:
        // if the two take 2 columns and the first alone 1, this adds 1.
        width = ClusterColumns(cluster, 2, policy.ambiguousWide) - ClusterColumns(cluster, 1, policy.ambiguousWide);
      } else {
        width = 0;
      }
    }
    line += width;
  }
  // A last line with no break after it was not compared in the loop; empty text gives 0.
  return std::max(widest, line);
}

}  // namespace

long long WidestLine(ByteEncoding encoding, const Policy& policy, const uint8_t* bytes, size_t n) {
  return WithByteForm(encoding, false,
                      [&](const auto& form) { return Widest(form, policy, bytes, bytes + n); });
}

}  // namespace kamiori
