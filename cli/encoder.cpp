#include "cli/encoder.h"

#include <cstdio>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/encoding/utf.h"
#include "kamiori/cp932.h"

namespace kamiori::cli {
namespace {

// Bytes that one unit can take (three for UTF-8; a pair makes four of two).
constexpr size_t kMaxBytesPerUnit = 3;
// Room kept beyond that, so that a few units may always be written.
constexpr size_t kSlack = 16;

std::string DescribeUnencodable(unsigned long long line, char32_t character) {
  char text[160];
  std::snprintf(text, sizeof text,
                "line %llu of the result: U+%04X has no exact code page 932 form (--best-fit allows "
                "Windows' substitutes)",
                line, static_cast<unsigned>(character));
  return text;
}

// One unit that is no surrogate as UTF-8, without branches: three bytes are
// written and as many as its form has count. A speed trick of the encoder's
// alone, so it stays here; utf.h writes each form byte by byte.
inline uint8_t* PutUtf8(uint32_t u, uint8_t* o) {
  const uint32_t two = (0xC0 | u >> 6) | (0x80 | (u & 0x3F)) << 8;
  const uint32_t three = (0xE0 | u >> 12) | (0x80 | (u >> 6 & 0x3F)) << 8 | (0x80 | (u & 0x3F)) << 16;
  const uint32_t word = u < 0x80 ? u : u < 0x800 ? two : three;
  o[0] = static_cast<uint8_t>(word);
  o[1] = static_cast<uint8_t>(word >> 8);
  o[2] = static_cast<uint8_t>(word >> 16);
  return o + 1 + (u >= 0x80) + (u >= 0x800);
}

// An entry of cp932::FormTable: one byte, or lead and trail byte.
inline uint8_t* PutCp932(uint32_t form, uint8_t* o) {
  const bool pair = (form & 0xFFFF) > 0xFF;
  o[0] = static_cast<uint8_t>(pair ? form >> 8 : form);
  o[1] = static_cast<uint8_t>(form);
  return o + 1 + pair;
}

inline uint8_t* PutUtf16(uint32_t u, uint8_t* o) {
  o[0] = static_cast<uint8_t>(u);
  o[1] = static_cast<uint8_t>(u >> 8);
  return o + 2;
}

// Eight units at a time, the two commonest shapes of Japanese text: eight
// three-byte characters (no surrogates), or eight ASCII units without a CR.
// Gives the index of the first unit it leaves to the unit-by-unit loop.
size_t EncodeBulkUtf8(const char16_t* units, size_t k, size_t n, uint8_t*& out) {
#if defined(__SSE2__)
  uint8_t* o = out;
  const __m128i top = _mm_set1_epi16(static_cast<short>(0xF800));
  const __m128i surrogate = _mm_set1_epi16(static_cast<short>(0xD800));
  const __m128i ascii = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i cr = _mm_set1_epi16(u'\r');
  const __m128i zero = _mm_setzero_si128();
  while (n - k >= 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + k));
    const __m128i high = _mm_and_si128(v, top);
    if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(high, zero), _mm_cmpeq_epi16(high, surrogate))) == 0) {
      for (int j = 0; j < 8; ++j) o = utf::PutUtf8Three(units[k + j], o);
      k += 8;
      continue;
    }
    const __m128i notAscii = _mm_cmpeq_epi16(_mm_and_si128(v, ascii), zero);
    if (_mm_movemask_epi8(notAscii) != 0xFFFF || _mm_movemask_epi8(_mm_cmpeq_epi16(v, cr)) != 0) break;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_packus_epi16(v, v));
    o += 8;
    k += 8;
  }
  out = o;
#else
  (void)units, (void)n, (void)out;
#endif
  return k;
}

}  // namespace

UnencodableError::UnencodableError(const std::string& inputName, unsigned long long lineNumber, char32_t c)
    : Failure(InputFailure(inputName, DescribeUnencodable(lineNumber, c))), line(lineNumber), character(c) {}

Encoder::Encoder(const EncoderOptions& options, ByteSink& sink)
    : options_(options), text_(options.encoding != Encoding::kRaw), sink_(sink) {
  if (options_.encoding == Encoding::kCp932) cp932Forms_ = cp932::FormTable();
}

void Encoder::Put(const char16_t* units, size_t n) {
  size_t k = 0;
  while (k < n) {
    Room(kMaxBytesPerUnit * (n - k) + kSlack);
    k = EncodeRun(units, k, n);
    if (k < n) k = EncodeSpecial(units, k, n);
  }
  Flush();
}

void Encoder::Finish() {
  if (heldHigh_) {
    const char16_t high = heldHigh_;
    heldHigh_ = 0;
    PutUnit(high);
  }
  if (heldCr_) {
    heldCr_ = false;
    PutUnit(u'\r');
  }
  Flush();
}

// Encodes from units[k] on, up to the first unit that needs more than its
// own form: a CR in the text encodings, a surrogate in UTF-8, an inexact
// character in CP932. Gives the index of that unit, or n.
size_t Encoder::EncodeRun(const char16_t* units, size_t k, size_t n) {
  if (heldCr_ || heldHigh_) return k;
  uint8_t* o = bytes_.data() + used_;
  switch (options_.encoding) {
    case Encoding::kUtf8:
      for (;;) {
        k = EncodeBulkUtf8(units, k, n, o);
        // A few units one by one, then the bulk loop again.
        const size_t stop = n - k < 8 ? n : k + 8;
        for (; k < stop; ++k) {
          const uint32_t u = units[k];
          if (u == u'\r' || utf::IsSurrogate(u)) break;
          o = PutUtf8(u, o);
        }
        if (k != stop || k == n) break;
      }
      break;
    case Encoding::kCp932: {
      const uint32_t* const forms = cp932Forms_;
      const uint32_t needed = options_.bestFit ? 0 : cp932::kExactForm;
      for (; k < n; ++k) {
        const uint32_t u = units[k];
        const uint32_t form = forms[u];
        if (u == u'\r' || (form & needed) != needed) break;
        o = PutCp932(form, o);
      }
      break;
    }
    case Encoding::kUtf16le:
      for (; k < n; ++k) {
        const uint32_t u = units[k];
        if (u == u'\r') break;
        o = PutUtf16(u, o);
      }
      break;
    case Encoding::kRaw:
      for (; k < n; ++k) o = PutUtf16(units[k], o);
      break;
  }
  used_ = static_cast<size_t>(o - bytes_.data());
  return k;
}

// Handles units[k], where EncodeRun stopped, and gives the index to go on
// from; a unit that only ends a held state is left for EncodeRun.
size_t Encoder::EncodeSpecial(const char16_t* units, size_t k, size_t n) {
  const char16_t u = units[k];
  if (heldHigh_) {
    const char16_t high = heldHigh_;
    heldHigh_ = 0;
    if (!utf::IsLowSurrogate(u)) {
      PutUnit(high);
      return k;
    }
    if (options_.encoding == Encoding::kUtf8) {
      used_ = static_cast<size_t>(utf::PutUtf8Four(utf::CombineSurrogates(high, u), bytes_.data() + used_) -
                                  bytes_.data());
    } else {
      if (!options_.bestFit) Fail(utf::CombineSurrogates(high, u));
      PutUnit(high);
      PutUnit(u);
    }
    return k + 1;
  }
  if (text_) {
    if (heldCr_) {
      heldCr_ = false;
      if (u == u'\n') {
        PutBreak();
        return k + 1;
      }
      PutUnit(u'\r');  // a CR of the text without its LF
      return k;
    }
    if (u == u'\r') {
      heldCr_ = true;
      return k + 1;
    }
  }
  if (utf::IsHighSurrogate(u) && (options_.encoding == Encoding::kUtf8 || options_.encoding == Encoding::kCp932)) {
    if (k + 1 == n) {
      heldHigh_ = u;  // its low surrogate comes with the next units
      return k + 1;
    }
    if (utf::IsLowSurrogate(units[k + 1])) {
      heldHigh_ = u;
      return EncodeSpecial(units, k + 1, n);
    }
  }
  PutUnit(u);
  return k + 1;
}

// One unit alone, by the general rules of its encoding.
void Encoder::PutUnit(char16_t unit) {
  Room(kSlack);
  uint8_t* o = bytes_.data() + used_;
  switch (options_.encoding) {
    case Encoding::kUtf8:
      o = PutUtf8(unit, o);  // a lone surrogate gets its own three bytes
      break;
    case Encoding::kCp932: {
      const uint32_t form = cp932Forms_[unit];
      if (!options_.bestFit && !(form & cp932::kExactForm)) Fail(unit);
      o = PutCp932(form, o);
      break;
    }
    case Encoding::kUtf16le:
    case Encoding::kRaw:
      o = PutUtf16(unit, o);
      break;
  }
  used_ = static_cast<size_t>(o - bytes_.data());
}

void Encoder::PutBreak() {
  if (options_.crlf) PutUnit(u'\r');
  PutUnit(u'\n');
  ++line_;
}

void Encoder::Room(size_t bytes) {
  if (bytes_.size() - used_ >= bytes) return;
  Flush();
  if (bytes_.size() < bytes) bytes_.resize(bytes);
}

void Encoder::Flush() {
  if (used_ == 0) return;
  sink_.Write(bytes_.data(), used_);
  used_ = 0;
}

void Encoder::Fail(char32_t character) const { throw UnencodableError(options_.inputName, line_, character); }

}  // namespace kamiori::cli
