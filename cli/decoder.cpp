#include "cli/decoder.h"

#include <concepts>

#include "engine/encoding/utf.h"
#include "kamiori/byte_encoding.h"
#include "kamiori/cp932.h"

namespace kamiori::cli {
namespace {

constexpr DecodeResult Done(size_t consumed, size_t written) {
  return {consumed, written, true, 0, nullptr};
}
constexpr DecodeResult Invalid(size_t consumed, size_t written, size_t at, const char* problem) {
  return {consumed, written, false, at, problem};
}

// Appends one unit of a text encoding, turning a lone LF into CR LF.
struct TextUnits {
  char16_t* o;
  bool afterCr;

  void Put(char16_t unit) {
    if (unit == u'\n' && !afterCr) *o++ = u'\r';
    *o++ = unit;
    afterCr = unit == u'\r';
  }
  void PutWide(char16_t unit) {  // any unit that is neither CR nor LF
    *o++ = unit;
    afterCr = false;
  }
};

// How a text encoding's checked bytes become units, a character at a time:
// Put writes the units of the character at p and gives its bytes.
template <typename Chars>
concept CharacterStep = requires(const uint8_t* p, TextUnits& units) {
  { Chars::kEncoding } -> std::convertible_to<ByteEncoding>;
  { Chars::Put(p, units) } -> std::same_as<size_t>;
};

// UTF-8 and code page 932: an ASCII byte is its own character, which may
// be CR or LF; `Others` puts any other character.
template <typename Others>
struct AsciiAndOthers {
  static constexpr ByteEncoding kEncoding = Others::kEncoding;
  static size_t Put(const uint8_t* p, TextUnits& units) {
    if (p[0] < 0x80) {
      units.Put(p[0]);
      return 1;
    }
    return Others::PutOther(p, units);
  }
};

struct Utf8Others {
  static constexpr ByteEncoding kEncoding = ByteEncoding::kUtf8;
  static size_t PutOther(const uint8_t* p, TextUnits& units) {
    if (p[0] < 0xE0) {
      units.PutWide(static_cast<char16_t>(utf::Utf8Two(p)));
      return 2;
    }
    if (p[0] < 0xF0) {
      units.PutWide(static_cast<char16_t>(utf::Utf8Three(p)));
      return 3;
    }
    const char32_t code = utf::Utf8Four(p);
    units.PutWide(utf::HighSurrogateOf(code));
    units.PutWide(utf::LowSurrogateOf(code));
    return 4;
  }
};

struct Cp932Others {
  static constexpr ByteEncoding kEncoding = ByteEncoding::kCp932;
  static size_t PutOther(const uint8_t* p, TextUnits& units) {
    if (!cp932::IsLeadByte(p[0])) {
      units.PutWide(static_cast<char16_t>(cp932::DecodeSingle(p[0])));
      return 1;
    }
    units.PutWide(static_cast<char16_t>(cp932::DecodeDouble(p[0], p[1])));
    return 2;
  }
};

struct Utf16leChars {
  static constexpr ByteEncoding kEncoding = ByteEncoding::kUtf16le;
  static size_t Put(const uint8_t* p, TextUnits& units) {
    units.Put(static_cast<char16_t>(p[0] | p[1] << 8));
    return 2;
  }
};

// A text encoding is checked first, by the one check of the tool, and then
// decoded without checking again.
template <CharacterStep Chars>
class TextDecoder final : public Decoder {
 public:
  DecodeResult Decode(const uint8_t* in, size_t n, bool last, char16_t* out) override {
    const TextCheck check = CheckText(Chars::kEncoding, in, n, last);
    TextUnits units{out, afterCr_};
    size_t i = 0;
    while (i < check.valid) i += Chars::Put(in + i, units);
    afterCr_ = units.afterCr;
    const size_t written = static_cast<size_t>(units.o - out);
    if (check.problem) return Invalid(i, written, i, check.problem);
    return Done(i, written);
  }

 private:
  bool afterCr_ = false;
};

class RawDecoder final : public Decoder {
 public:
  DecodeResult Decode(const uint8_t* in, size_t n, bool last, char16_t* out) override {
    const size_t units = n / 2;
    for (size_t k = 0; k < units; ++k) {
      out[k] = static_cast<char16_t>(in[2 * k] | in[2 * k + 1] << 8);
    }
    if (last && n % 2 != 0) {
      return Invalid(2 * units, units, 2 * units, "odd number of bytes in UTF-16 input");
    }
    return Done(2 * units, units);
  }
};

}  // namespace

std::unique_ptr<Decoder> MakeDecoder(Encoding encoding) {
  switch (encoding) {
    case Encoding::kUtf8: return std::make_unique<TextDecoder<AsciiAndOthers<Utf8Others>>>();
    case Encoding::kCp932: return std::make_unique<TextDecoder<AsciiAndOthers<Cp932Others>>>();
    case Encoding::kUtf16le: return std::make_unique<TextDecoder<Utf16leChars>>();
    case Encoding::kRaw: return std::make_unique<RawDecoder>();
  }
  return nullptr;
}

}  // namespace kamiori::cli
