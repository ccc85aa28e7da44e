// Reshaper::RunPlanned: the one loop of engine/rules/line_rules.h with lines
// planned whole (engine/rules/planned_breaks.h). Include it only where a form's
// planned lines are instantiated: engine/rules/planned_byte_forms.cpp for the forms of
// bytes, engine/rules/reshaper.cpp for the engine's units.
#pragma once

#include <type_traits>

#include "engine/rules/line_rules.h"
#include "engine/rules/planned_breaks.h"
#include "kamiori/reshaper.h"

namespace kamiori {

template <typename Text>
Reshaper::Progress Reshaper::RunPlanned(Text& text, const typename Text::In* in, size_t n, bool last,
                                        typename Text::Out* out, size_t room, size_t until) {
  PlannedBreaks<Text> breaks(text, *this);
  if (policy_.dropsEmptyLastLine) return RunLines<true>(text, breaks, in, n, last, out, room, until);
  return RunLines<false>(text, breaks, in, n, last, out, room, until);
}

}  // namespace kamiori
