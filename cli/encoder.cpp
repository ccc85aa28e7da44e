#include "cli/encoder.h"

#include <cstdio>
#include <string>

#include "engine/cp932.h"

namespace kamiori::cli {
namespace {

std::string DescribeUnencodable(unsigned long long line, char32_t character) {
  char text[160];
  std::snprintf(text, sizeof text,
                "line %llu of the result: U+%04X has no exact code page 932 form (--best-fit allows Windows' "
                "substitutes)",
                line, static_cast<unsigned>(character));
  return text;
}

bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The CP932 form of every unit, with kExactForm when it decodes back to the
// unit.
constexpr uint32_t kExactForm = 0x10000;

const uint32_t* Cp932Forms() {
  static const std::vector<uint32_t> forms = [] {
    std::vector<uint32_t> table(0x10000);
    for (uint32_t u = 0; u <= 0xFFFF; ++u) {
      const char16_t unit = static_cast<char16_t>(u);
      table[u] = cp932::Encode(unit) | (cp932::IsExact(unit) ? kExactForm : 0);
    }
    return table;
  }();
  return forms.data();
}

// Bytes per unit at most: three for UTF-8 (a pair makes four of two units).
constexpr size_t kMaxBytesPerUnit = 3;

}  // namespace

UnencodableError::UnencodableError(unsigned long long lineNumber, char32_t c)
    : std::runtime_error(DescribeUnencodable(lineNumber, c)), line(lineNumber), character(c) {}

Encoder::Encoder(Encoding encoding, bool bestFit, ByteSink& sink)
    : encoding_(encoding), bestFit_(bestFit), sink_(sink) {}

void Encoder::Put(const char16_t* units, size_t n) {
  if (n == 0) return;
  if (encoding_ == Encoding::kUtf16le || encoding_ == Encoding::kRaw) {
    bytes_.resize(2 * n);
    for (size_t k = 0; k < n; ++k) {
      bytes_[2 * k] = static_cast<uint8_t>(units[k]);
      bytes_[2 * k + 1] = static_cast<uint8_t>(units[k] >> 8);
    }
    sink_.Write(bytes_.data(), bytes_.size());
    return;
  }
  bytes_.resize(kMaxBytesPerUnit * (n + 1));
  const size_t written = encoding_ == Encoding::kUtf8 ? EncodeUtf8(units, n, bytes_.data())
                                                      : EncodeCp932(units, n, bytes_.data());
  sink_.Write(bytes_.data(), written);
}

void Encoder::Finish() {
  if (!heldHigh_) return;
  const char16_t high = heldHigh_;
  heldHigh_ = 0;
  if (encoding_ == Encoding::kCp932 && !bestFit_) Fail(high);
  // Only a text that ends inside a surrogate pair leaves one held; it is
  // written as the unit alone.
  bytes_.resize(kMaxBytesPerUnit);
  const size_t written = encoding_ == Encoding::kUtf8 ? EncodeUtf8(&high, 1, bytes_.data())
                                                      : EncodeCp932(&high, 1, bytes_.data());
  sink_.Write(bytes_.data(), written);
}

size_t Encoder::EncodeUtf8(const char16_t* units, size_t n, uint8_t* out) {
  uint8_t* o = out;
  size_t k = 0;
  if (heldHigh_) {
    if (IsLow(units[0])) {
      const char32_t cp = 0x10000 + ((heldHigh_ - 0xD800) << 10) + (units[0] - 0xDC00);
      *o++ = static_cast<uint8_t>(0xF0 | cp >> 18);
      *o++ = static_cast<uint8_t>(0x80 | (cp >> 12 & 0x3F));
      *o++ = static_cast<uint8_t>(0x80 | (cp >> 6 & 0x3F));
      *o++ = static_cast<uint8_t>(0x80 | (cp & 0x3F));
      k = 1;
    } else {
      // A surrogate alone is written as its own three bytes.
      *o++ = static_cast<uint8_t>(0xE0 | heldHigh_ >> 12);
      *o++ = static_cast<uint8_t>(0x80 | (heldHigh_ >> 6 & 0x3F));
      *o++ = static_cast<uint8_t>(0x80 | (heldHigh_ & 0x3F));
    }
    heldHigh_ = 0;
  }
  for (; k < n; ++k) {
    const char16_t u = units[k];
    if (u < 0x80) {
      *o++ = static_cast<uint8_t>(u);
    } else if (u < 0x800) {
      *o++ = static_cast<uint8_t>(0xC0 | u >> 6);
      *o++ = static_cast<uint8_t>(0x80 | (u & 0x3F));
    } else if (IsHigh(u) && (k + 1 == n || IsLow(units[k + 1]))) {
      if (k + 1 == n) {
        heldHigh_ = u;
        break;
      }
      const char32_t cp = 0x10000 + ((u - 0xD800) << 10) + (units[k + 1] - 0xDC00);
      *o++ = static_cast<uint8_t>(0xF0 | cp >> 18);
      *o++ = static_cast<uint8_t>(0x80 | (cp >> 12 & 0x3F));
      *o++ = static_cast<uint8_t>(0x80 | (cp >> 6 & 0x3F));
      *o++ = static_cast<uint8_t>(0x80 | (cp & 0x3F));
      ++k;
    } else {
      *o++ = static_cast<uint8_t>(0xE0 | u >> 12);
      *o++ = static_cast<uint8_t>(0x80 | (u >> 6 & 0x3F));
      *o++ = static_cast<uint8_t>(0x80 | (u & 0x3F));
    }
  }
  return static_cast<size_t>(o - out);
}

size_t Encoder::EncodeCp932(const char16_t* units, size_t n, uint8_t* out) {
  const uint32_t* const forms = Cp932Forms();
  uint8_t* o = out;
  size_t k = 0;
  if (heldHigh_) {
    // A character beyond the Basic Multilingual Plane: no form of its own.
    const char16_t high = heldHigh_;
    heldHigh_ = 0;
    if (!bestFit_) Fail(IsLow(units[0]) ? 0x10000 + ((high - 0xD800) << 10) + (units[0] - 0xDC00) : high);
    *o++ = static_cast<uint8_t>(cp932::Encode(high));
  }
  for (; k < n; ++k) {
    const char16_t u = units[k];
    if (u == u'\n') ++line_;
    const uint32_t form = forms[u];
    if (!bestFit_ && !(form & kExactForm)) {
      if (IsHigh(u) && k + 1 == n) {
        heldHigh_ = u;  // the error names the whole character
        break;
      }
      Fail(IsHigh(u) && IsLow(units[k + 1]) ? 0x10000 + ((u - 0xD800) << 10) + (units[k + 1] - 0xDC00) : u);
    }
    if ((form & 0xFFFF) > 0xFF) *o++ = static_cast<uint8_t>(form >> 8);
    *o++ = static_cast<uint8_t>(form);
  }
  return static_cast<size_t>(o - out);
}

void Encoder::Fail(char32_t character) { throw UnencodableError(line_, character); }

}  // namespace kamiori::cli
