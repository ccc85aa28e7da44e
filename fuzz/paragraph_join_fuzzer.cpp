// Paragraphs joined on UTF-8, code page 932 and UTF-16LE bytes: fed in
// pieces of any sizes, the join gives the whole text's result, holds no
// more than its bound between pieces, and keeps every character but
// spaces, line breaks and quote marks, in order.
//
// Input: a byte of choices (the measure, raw bytes or a text from the
// alphabet), a byte that seeds the pieces' sizes, then the text.
#include <cstdlib>
#include <string>

#include "kamiori/byte_reshaper.h"
#include "kamiori/paragraph_join.h"
#include "fuzz_input.h"
#include "tests/common/paragraph_text.h"

namespace {

using kamiori::ByteEncoding;

// What the rules tell apart: quote marks, spaces, line breaks, list
// markers and their parts, U+3000, narrow and wide characters.
std::u16string TextFromAlphabet(kamiori::fuzz::FuzzInput& input) {
  static const char16_t* const kAlphabet[] = {
      u"\n", u"\r\n", u"\n", u"\r", u" ", u" ", u" ", u">", u"> ", u"＞", u"a", u"b", u"1", u".", u")", u"(",
      u"-", u"*", u"+", u"・", u"･", u"※", u"①", u"⑳", u"あ", u"漢", u"\u3000", u"（", u"１", u"）", u"、",
      u"．", u"ｶ", u"§", u"\U0001F600", u"\U00020BB7", u"é", u"\u3099"};
  std::u16string text;
  while (!input.empty()) text += kAlphabet[input.Byte() % (sizeof kAlphabet / sizeof kAlphabet[0])];
  return text;
}

void Check(ByteEncoding encoding, const std::string& text, const kamiori::Policy& measure, uint8_t seed) {
  const std::string whole = kamiori::JoinParagraphs(encoding, text, measure);
  uint32_t state = seed * 2654435761u + 1;
  const kamiori::test::JoinedInPieces pieces =
      kamiori::test::JoinInPieces(encoding, text, measure, [&](size_t) {
        state = state * 1103515245u + 12345u;
        const uint32_t r = state >> 16;
        return static_cast<size_t>(r % 4 == 0 ? r % 700 : r % 9) + 1;
      });
  if (pieces.heldTooMuch || pieces.bytes != whole) std::abort();
  using kamiori::test::CharactersOf;
  using kamiori::test::KeptCharacters;
  if (KeptCharacters(CharactersOf(encoding, whole)) != KeptCharacters(CharactersOf(encoding, text))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kamiori::fuzz::FuzzInput input(data, size);
  const uint8_t choice = input.Byte();
  const uint8_t seed = input.Byte();
  kamiori::Policy measure;
  measure.measure = choice % 3 == 0 ? kamiori::Measure::kCp932 : choice % 3 == 1 ? kamiori::Measure::kUtf8
                                                                                  : kamiori::Measure::kColumns;
  if (choice & 4) {
    // Raw bytes, as far as each encoding's check finds them valid.
    const std::string bytes = input.Bytes();
    for (ByteEncoding encoding : kamiori::kByteEncodings) {
      const kamiori::TextCheck check =
          kamiori::CheckText(encoding, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), true);
      Check(encoding, bytes.substr(0, check.valid), measure, seed);
    }
    return 0;
  }
  const std::u16string units = TextFromAlphabet(input);
  for (ByteEncoding encoding : kamiori::kByteEncodings) {
    std::string text;
    if (kamiori::test::EncodeText(encoding, units, text)) Check(encoding, text, measure, seed);
  }
  return 0;
}
