#include "cli/decoder.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Sixteen bytes at a time, the shapes of Japanese UTF-8 text: four
// three-byte forms in a row, sixteen ASCII bytes, or a mix of ASCII and
// three-byte forms; no line break among them. Gives the index of the first
// byte it leaves to the careful loop.
size_t DecodeBulkUtf8(const uint8_t* in, size_t i, size_t n, char16_t*& out) {
#if defined(__SSE2__)
  char16_t* o = out;
  const __m128i mask = _mm_setr_epi8(-0x10, -0x40, -0x40, -0x10, -0x40, -0x40, -0x10, -0x40, -0x40, -0x10,
                                     -0x40, -0x40, 0, 0, 0, 0);
  const __m128i shape = _mm_setr_epi8(-0x20, -0x80, -0x80, -0x20, -0x80, -0x80, -0x20, -0x80, -0x80, -0x20,
                                      -0x80, -0x80, 0, 0, 0, 0);
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i leadBits = _mm_set1_epi8(-0x10);
  const __m128i lead = _mm_set1_epi8(-0x20);
  const __m128i contBits = _mm_set1_epi8(-0x40);
  const __m128i cont = _mm_set1_epi8(-0x80);
  // Two bytes beyond the block may be read for a form that begins at its end.
  while (n - i >= 18) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, mask), shape)) == 0xFFFF) {
      uint32_t bad = 0;
      for (int j = 0; j < 4; ++j) {
        const uint8_t* p = in + i + 3 * j;
        const uint32_t cp = (p[0] & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
        bad |= (cp < 0x800) | ((cp & 0xF800) == 0xD800);  // overlong, surrogate
        o[j] = static_cast<char16_t>(cp);
      }
      if (bad) break;
      o += 4;
      i += 12;
      continue;
    }
    if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))) != 0) break;
    const uint32_t high = static_cast<uint32_t>(_mm_movemask_epi8(v));
    if (high == 0) {
      const __m128i zero = _mm_setzero_si128();
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_unpacklo_epi8(v, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 8), _mm_unpackhi_epi8(v, zero));
      o += 16;
      i += 16;
      continue;
    }
    // A mix: every byte above 0x7F is a lead of a three-byte form or one of
    // its two continuation bytes. A form that begins at byte 14 or 15 is
    // left for the next block.
    const uint32_t leads = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, leadBits), lead)));
    const uint32_t conts = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, contBits), cont)));
    const uint32_t lateLeads = leads & 0xC000;
    const uint32_t use = lateLeads ? static_cast<uint32_t>(__builtin_ctz(lateLeads)) : 16;
    const uint32_t inUse = (1u << use) - 1;
    const uint32_t usedLeads = leads & inUse;
    const uint32_t expectedConts = usedLeads << 1 | usedLeads << 2;
    if (((leads | conts) & inUse) != (high & inUse) || (conts & inUse) != expectedConts) break;
    uint32_t starts = (~high | usedLeads) & inUse;
    uint32_t bad = 0;
    char16_t* q = o;
    while (starts) {
      const uint8_t* p = in + i + __builtin_ctz(starts);
      starts &= starts - 1;
      const uint32_t b0 = p[0];
      const uint32_t three = (b0 & 0x0F) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
      const bool isLead = b0 >= 0x80;
      bad |= isLead & ((three < 0x800) | ((three & 0xF800) == 0xD800));
      *q++ = static_cast<char16_t>(isLead ? three : b0);
    }
    if (bad) break;
    o = q;
    i += use;
  }
  out = o;
#else
  (void)in, (void)n, (void)out;
#endif
  return i;
}

class Utf8Decoder final : public Decoder {
 public:
  DecodeResult Decode(const uint8_t* in, size_t n, bool last, char16_t* out) override {
    TextUnits units{out, afterCr_};
    size_t i = 0;
    const auto written = [&] { return static_cast<size_t>(units.o - out); };
    const auto invalid = [&](const char* problem) {
      afterCr_ = units.afterCr;
      return Invalid(i, written(), i, problem);
    };
    while (i < n) {
      const size_t bulk = DecodeBulkUtf8(in, i, n, units.o);
      if (bulk != i) {
        units.afterCr = false;  // the bulk loop takes no CR
        i = bulk;
      }
      // A few characters the careful way, then the bulk loop again.
      for (int budget = 8; budget > 0 && i < n; --budget) {
        const uint8_t b = in[i];
        if (b < 0x80) {
          units.Put(b);
          ++i;
          continue;
        }
        if ((b & 0xF0) == 0xE0 && n - i >= 3) {  // the common three-byte form
          const uint32_t b1 = in[i + 1], b2 = in[i + 2];
          const uint32_t cp = (b & 0x0Fu) << 12 | (b1 & 0x3F) << 6 | (b2 & 0x3F);
          if ((b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80 && cp >= 0x800 && (cp & 0xF800) != 0xD800) {
            units.PutWide(static_cast<char16_t>(cp));
            i += 3;
            continue;
          }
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
          return invalid(b < 0xC0 ? "UTF-8 continuation byte without a lead byte" : "byte that UTF-8 never uses");
        }
        const size_t available = n - i < length ? n - i : length;
        for (size_t k = 1; k < available; ++k) {
          if ((in[i + k] & 0xC0) != 0x80) return invalid("UTF-8 sequence cut short");
        }
        if (available < length) {
          if (last) return invalid("UTF-8 sequence cut short by the end of the input");
          afterCr_ = units.afterCr;
          return Done(i, written());
        }
        uint32_t cp = b & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) cp = cp << 6 | (in[i + k] & 0x3F);
        if (cp < min) return invalid("overlong UTF-8 form");
        if (cp >= 0xD800 && cp <= 0xDFFF) return invalid("surrogate encoded in UTF-8");
        if (cp > 0x10FFFF) return invalid("UTF-8 form beyond U+10FFFF");
        if (cp < 0x10000) {
          units.PutWide(static_cast<char16_t>(cp));
        } else {
          units.PutWide(static_cast<char16_t>(0xD7C0 + (cp >> 10)));
          units.PutWide(static_cast<char16_t>(0xDC00 | (cp & 0x3FF)));
        }
        i += length;
      }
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
