// Reshaper::RunPlanned: the one loop of engine/line_rules.h with lines
// planned whole (engine/planned_lines.h). Include it only where a form's
// planned lines are instantiated: engine/planned_bytes.cpp for the forms of
// bytes, engine/reshaper.cpp for the engine's units.
#pragma once

#include <type_traits>

#include "engine/line_rules.h"
#include "engine/planned_lines.h"
#include "engine/reshaper.h"

namespace kamiori {

template <typename Text>
Reshaper::Progress Reshaper::RunPlanned(Text& text, const typename Text::In* in, size_t n, bool last,
                                        typename Text::Out* out, size_t room, size_t until) {
  PlannedBreaks<Text> breaks(text, *this);
  if (policy_.dropsEmptyLastLine) return RunLines<true>(text, breaks, in, n, last, out, room, until);
  return RunLines<false>(text, breaks, in, n, last, out, room, until);
}

}  // namespace kamiori
