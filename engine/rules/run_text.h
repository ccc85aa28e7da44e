// Reshaper::RunText: chooses, once a call, how the lines of a form end
// (the window's rules or lines planned whole, engine/rules/run_planned.h) and
// whether an empty last line is dropped, and runs the one loop of
// engine/rules/line_rules.h with them.
// Include it only where a form is instantiated.
#pragma once

#include <type_traits>

#include "engine/rules/line_rules.h"
#include "engine/rules/planned_breaks.h"
#include "kamiori/reshaper.h"
#include "engine/rules/window_breaks.h"

namespace kamiori {

template <typename Text>
Reshaper::Progress Reshaper::RunText(Text& text, const typename Text::In* in, size_t n, bool last,
                                     typename Text::Out* out, size_t room, size_t until) {
  static_assert(TextForm<Text>, "a form of the text: see TextForm");
  if (policy_.PlansLines()) return RunPlanned(text, in, n, last, out, room, until);
  const auto run = [&](auto drops) {
    constexpr bool kDrops = decltype(drops)::value;
    WindowBreaks<Text, kDrops> breaks(text, *this);
    return RunLines<kDrops>(text, breaks, in, n, last, out, room, until);
  };
  if (policy_.dropsEmptyLastLine) return run(std::true_type{});
  return run(std::false_type{});
}

template <typename Text>
size_t Reshaper::LookAheadOf() const {
  return policy_.PlansLines() ? PlannedReachOf<Text>(width_, policy_) : Text::Reach(width_);
}

template <typename Text>
size_t Reshaper::LineRoomOf() const {
  return policy_.PlansLines() ? PlannedLineRoomOf<Text>(width_, policy_) : 0;
}

}  // namespace kamiori
