// Planned lines over the forms of bytes, apart from engine/stream/byte_reshaper.cpp
// where the window's rules are made.
#include "engine/forms/cp932_text.h"
#include "engine/rules/run_planned.h"
#include "engine/forms/utf16le_text.h"
#include "engine/forms/utf8_text.h"

namespace kamiori {

template Reshaper::Progress Reshaper::RunPlanned(Utf8Text&, const uint8_t*, size_t, bool, uint8_t*, size_t, size_t);
template Reshaper::Progress Reshaper::RunPlanned(Cp932Text&, const uint8_t*, size_t, bool, uint8_t*, size_t, size_t);
template Reshaper::Progress Reshaper::RunPlanned(Utf16leText&, const uint8_t*, size_t, bool, uint8_t*, size_t,
                                                 size_t);

}  // namespace kamiori
