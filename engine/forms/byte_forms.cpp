/*
 * Sends the bytes to the Check of the form that WithByteForm picks.
 */
#include "engine/forms/byte_forms.h"

namespace kamiori {

TextCheck CheckText(ByteEncoding encoding, const uint8_t* in, size_t n, bool last) {
  return WithByteForm(encoding, false, [&](const auto& form) { return form.Check(in, n, last); });
}

}  // namespace kamiori
