#include "cli/decoder.h"

#include <cstring>

#include "engine/cp932.h"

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

// Lengths of the UTF-8 forms that the fast loop takes, by first byte: 0 for
// those it leaves to the careful one (CR, LF, four-byte forms, bytes that
// cannot begin a form).
struct Utf8Lengths {
  uint8_t of[256];
  constexpr Utf8Lengths() : of() {
    for (int b = 0; b < 0x80; ++b) of[b] = 1;
    of[u'\r'] = of[u'\n'] = 0;
    for (int b = 0xC2; b < 0xE0; ++b) of[b] = 2;
    for (int b = 0xE0; b < 0xF0; ++b) of[b] = 3;
  }
};
constexpr Utf8Lengths kUtf8Lengths;

class Utf8Decoder final : public Decoder {
 public:
  // Decodes well-formed one- to three-byte forms other than CR and LF
  // without a branch on the form, which mixed Japanese and Latin text
  // would mispredict; stops at anything else.
  static size_t DecodeRun(const uint8_t* in, size_t i, size_t n, TextUnits& units) {
    char16_t* o = units.o;
    const char16_t* const start = o;
    while (n - i >= 3) {
      const uint32_t b0 = in[i], b1 = in[i + 1], b2 = in[i + 2];
      const uint32_t length = kUtf8Lengths.of[b0];
      const uint32_t two = (b0 & 0x1F) << 6 | (b1 & 0x3F);
      const uint32_t three = (b0 & 0x0F) << 12 | (b1 & 0x3F) << 6 | (b2 & 0x3F);
      const uint32_t cp = length == 3 ? three : length == 2 ? two : b0;
      const bool ok = (length != 0) & ((length < 2) | ((b1 & 0xC0) == 0x80)) &
                      ((length < 3) | (((b2 & 0xC0) == 0x80) & (cp >= 0x800) & ((cp & 0xF800) != 0xD800)));
      if (!ok) break;
      *o++ = static_cast<char16_t>(cp);
      i += length;
    }
    if (o != start) {
      units.o = o;
      units.afterCr = false;
    }
    return i;
  }

  DecodeResult Decode(const uint8_t* in, size_t n, bool last, char16_t* out) override {
    TextUnits units{out, afterCr_};
    size_t i = 0;
    const auto written = [&] { return static_cast<size_t>(units.o - out); };
    while (i < n) {
      i = DecodeRun(in, i, n, units);
      if (i == n) break;
      const uint8_t b = in[i];
      if (b < 0x80) {
        units.Put(b);
        ++i;
        continue;
      }
      size_t length;
      uint32_t min;
      if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        min = 0x800;
      } else if (b >= 0xC0 && b <= 0xDF) {
        length = 2;
        min = 0x80;
      } else if (b >= 0xF0 && b <= 0xF7) {
        length = 4;
        min = 0x10000;
      } else {
        afterCr_ = units.afterCr;
        return Invalid(i, written(), i,
                       b < 0xC0 ? "UTF-8 continuation byte without a lead byte" : "byte that UTF-8 never uses");
      }
      const size_t available = n - i < length ? n - i : length;
      for (size_t k = 1; k < available; ++k) {
        if ((in[i + k] & 0xC0) != 0x80) {
          afterCr_ = units.afterCr;
          return Invalid(i, written(), i, "UTF-8 sequence cut short");
        }
      }
      if (available < length) {
        afterCr_ = units.afterCr;
        if (last) return Invalid(i, written(), i, "UTF-8 sequence cut short by the end of the input");
        return Done(i, written());
      }
      uint32_t cp = b & (0x7F >> length);
      for (size_t k = 1; k < length; ++k) cp = cp << 6 | (in[i + k] & 0x3F);
      const char* problem = nullptr;
      if (cp < min) problem = "overlong UTF-8 form";
      else if (cp >= 0xD800 && cp <= 0xDFFF) problem = "surrogate encoded in UTF-8";
      else if (cp > 0x10FFFF) problem = "UTF-8 form beyond U+10FFFF";
      if (problem) {
        afterCr_ = units.afterCr;
        return Invalid(i, written(), i, problem);
      }
      if (cp < 0x10000) {
        units.PutWide(static_cast<char16_t>(cp));
      } else {
        units.PutWide(static_cast<char16_t>(0xD7C0 + (cp >> 10)));
        units.PutWide(static_cast<char16_t>(0xDC00 | (cp & 0x3FF)));
      }
      i += length;
    }
    afterCr_ = units.afterCr;
    return Done(i, written());
  }

 private:
  bool afterCr_ = false;
};

class Cp932Decoder final : public Decoder {
 public:
  DecodeResult Decode(const uint8_t* in, size_t n, bool last, char16_t* out) override {
    TextUnits units{out, afterCr_};
    size_t i = 0;
    const auto written = [&] { return static_cast<size_t>(units.o - out); };
    while (i < n) {
      const uint8_t b = in[i];
      if (b < 0x80) {
        units.Put(b);
        ++i;
        continue;
      }
      if (!cp932::IsLeadByte(b)) {
        const int32_t unit = cp932::DecodeSingle(b);
        if (unit < 0) {
          afterCr_ = units.afterCr;
          return Invalid(i, written(), i, "byte that code page 932 does not define");
        }
        units.PutWide(static_cast<char16_t>(unit));
        ++i;
        continue;
      }
      if (i + 1 == n) {
        afterCr_ = units.afterCr;
        if (last) return Invalid(i, written(), i, "CP932 lead byte cut short by the end of the input");
        return Done(i, written());
      }
      const int32_t unit = cp932::DecodeDouble(b, in[i + 1]);
      if (unit < 0) {
        afterCr_ = units.afterCr;
        return Invalid(i, written(), i, "CP932 lead byte without a valid trail byte");
      }
      units.PutWide(static_cast<char16_t>(unit));
      i += 2;
    }
    afterCr_ = units.afterCr;
    return Done(i, written());
  }

 private:
  bool afterCr_ = false;
};

class Utf16Decoder final : public Decoder {
 public:
  DecodeResult Decode(const uint8_t* in, size_t n, bool last, char16_t* out) override {
    TextUnits units{out, afterCr_};
    size_t i = 0;
    const auto written = [&] { return static_cast<size_t>(units.o - out); };
    const auto unitAt = [in](size_t at) { return static_cast<char16_t>(in[at] | in[at + 1] << 8); };
    while (n - i >= 2) {
      const char16_t unit = unitAt(i);
      if (unit < 0xD800 || unit > 0xDFFF) {
        units.Put(unit);
        i += 2;
        continue;
      }
      if (unit >= 0xDC00) {
        afterCr_ = units.afterCr;
        return Invalid(i, written(), i, "UTF-16 low surrogate without a high one");
      }
      if (n - i < 4) {
        if (!last) break;
        afterCr_ = units.afterCr;
        return Invalid(i, written(), i, "UTF-16 high surrogate cut short by the end of the input");
      }
      const char16_t low = unitAt(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) {
        afterCr_ = units.afterCr;
        return Invalid(i, written(), i, "UTF-16 high surrogate without a low one");
      }
      units.PutWide(unit);
      units.PutWide(low);
      i += 4;
    }
    afterCr_ = units.afterCr;
    if (last && n - i == 1) return Invalid(i, written(), i, "odd number of bytes in UTF-16 input");
    return Done(i, written());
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
