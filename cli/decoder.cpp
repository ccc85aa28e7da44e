#include "cli/decoder.h"

#include "kamiori/cp932.h"
#include "engine/encoding/cp932_check.h"
#include "engine/encoding/utf16le_check.h"
#include "engine/encoding/utf8_check.h"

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

// UTF-8 is checked first, by the one check of the tool, and then decoded
// without checking again.
class Utf8Decoder final : public Decoder {
 public:
  DecodeResult Decode(const uint8_t* in, size_t n, bool last, char16_t* out) override {
    const TextCheck check = CheckUtf8(in, n, last);
    TextUnits units{out, afterCr_};
    size_t i = 0;
    while (i < check.valid) {
      const uint32_t b = in[i];
      if (b < 0x80) {
        units.Put(static_cast<char16_t>(b));
        i += 1;
      } else if (b < 0xE0) {
        units.PutWide(static_cast<char16_t>((b & 0x1F) << 6 | (in[i + 1] & 0x3F)));
        i += 2;
      } else if (b < 0xF0) {
        units.PutWide(static_cast<char16_t>((b & 0x0F) << 12 | (in[i + 1] & 0x3F) << 6 | (in[i + 2] & 0x3F)));
        i += 3;
      } else {
        const uint32_t cp = (b & 0x07) << 18 | (in[i + 1] & 0x3Fu) << 12 | (in[i + 2] & 0x3Fu) << 6 |
                            (in[i + 3] & 0x3Fu);
        units.PutWide(static_cast<char16_t>(0xD7C0 + (cp >> 10)));
        units.PutWide(static_cast<char16_t>(0xDC00 | (cp & 0x3FF)));
        i += 4;
      }
    }
    afterCr_ = units.afterCr;
    const size_t written = static_cast<size_t>(units.o - out);
    if (check.problem) return Invalid(i, written, i, check.problem);
    return Done(i, written);
  }

 private:
  bool afterCr_ = false;
};

// Code page 932 is checked first, by the one check of the tool, and then
// decoded without checking again.
class Cp932Decoder final : public Decoder {
 public:
  DecodeResult Decode(const uint8_t* in, size_t n, bool last, char16_t* out) override {
    const TextCheck check = CheckCp932(in, n, last);
    TextUnits units{out, afterCr_};
    size_t i = 0;
    while (i < check.valid) {
      const uint8_t b = in[i];
      if (b < 0x80) {
        units.Put(b);
        i += 1;
      } else if (!cp932::IsLeadByte(b)) {
        units.PutWide(static_cast<char16_t>(cp932::DecodeSingle(b)));
        i += 1;
      } else {
        units.PutWide(static_cast<char16_t>(cp932::DecodeDouble(b, in[i + 1])));
        i += 2;
      }
    }
    afterCr_ = units.afterCr;
    const size_t written = static_cast<size_t>(units.o - out);
    if (check.problem) return Invalid(i, written, i, check.problem);
    return Done(i, written);
  }

 private:
  bool afterCr_ = false;
};

// UTF-16LE is checked first, by the one check of the tool, and then decoded
// without checking again.
class Utf16Decoder final : public Decoder {
 public:
  DecodeResult Decode(const uint8_t* in, size_t n, bool last, char16_t* out) override {
    const TextCheck check = CheckUtf16le(in, n, last);
    TextUnits units{out, afterCr_};
    for (size_t i = 0; i < check.valid; i += 2) units.Put(static_cast<char16_t>(in[i] | in[i + 1] << 8));
    afterCr_ = units.afterCr;
    const size_t written = static_cast<size_t>(units.o - out);
    if (check.problem) return Invalid(check.valid, written, check.valid, check.problem);
    return Done(check.valid, written);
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
    case Encoding::kUtf8: return std::make_unique<Utf8Decoder>();
    case Encoding::kCp932: return std::make_unique<Cp932Decoder>();
    case Encoding::kUtf16le: return std::make_unique<Utf16Decoder>();
    case Encoding::kRaw: return std::make_unique<RawDecoder>();
  }
  return nullptr;
}

}  // namespace kamiori::cli
