// Input that a streaming call leaves unconsumed, carried into the next one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace kamiori {

// consume(in, n, last) takes what it can of in[0, n) and gives how much.
template <typename Consume, typename T>
concept ConsumesInput = std::is_invocable_r_v<size_t, Consume&, const T*, size_t, bool>;

// Feeds in[0, n) to `consume` after the elements `carried` holds from the
// last call, and leaves in `carried` what it does not consume. The carried
// elements go on with at most `step` new ones at a time, enough for
// `consume` to get past them; from there the new elements are consumed
// where they stand, and only what is left of them is copied.
template <typename T, ConsumesInput<T> Consume>
void ConsumeCarried(std::vector<T>& carried, const T* in, size_t n, bool last, size_t step, Consume&& consume) {
  while (!carried.empty()) {
    const size_t held = carried.size();
    const size_t take = std::min(n, step);
    carried.insert(carried.end(), in, in + take);
    in += take;
    n -= take;
    const size_t used = consume(carried.data(), carried.size(), last && n == 0);
    if (used >= held) {
      // What is left lies among the new elements: go on from there.
      const size_t rest = carried.size() - used;
      in -= rest;
      n += rest;
      carried.clear();
      break;
    }
    carried.erase(carried.begin(), carried.begin() + static_cast<std::ptrdiff_t>(used));
    if (n == 0) return;
  }
  const size_t used = consume(in, n, last);
  carried.assign(in + used, in + n);
}

}  // namespace kamiori
