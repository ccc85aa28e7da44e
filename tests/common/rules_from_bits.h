// Rules beyond the window's drawn from random bits, for the tests and the
// fuzzers that try them all.
#pragma once

#include "kamiori/reshaper.h"

namespace kamiori::test {

// One bit or two for each rule, on top of `edges`; at least one rule.
inline Policy RulesFromBits(unsigned bits, Policy edges) {
  edges.fit = bits & 1;
  edges.kinsoku = bits & 2 ? Kinsoku::kJis : Kinsoku::kWindow;
  edges.words = bits & 4;
  edges.pad = bits & 8 ? u'#' : 0;
  edges.measure = static_cast<Measure>((bits >> 4) % 3);
  edges.ambiguousWide = bits & 0x40;
  edges.phrases = bits & 0x80;
  edges.indent = bits & 0x100;
  if (!edges.PlansLines()) edges.fit = true;
  return edges;
}

}  // namespace kamiori::test
