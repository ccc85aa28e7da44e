// Compares the conversion with glibc iconv's WINDOWS-31J, a second,
// independent table of the same code page. They agree on every exact form
// except the units listed here; the lists are exactly the differences found,
// so a change on either side fails the test.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kamiori/cp932.h"
#include "forms.h"

namespace kamiori::cp932 {
namespace {

constexpr int32_t kNone = -1;

struct EncodeDifference {
  char16_t unit;
  int32_t exactForm;  // ours, kNone when the unit has no exact form
  int32_t iconvForm;  // kNone when iconv refuses the unit
};

bool operator==(const EncodeDifference& a, const EncodeDifference& b) {
  return a.unit == b.unit && a.exactForm == b.exactForm && a.iconvForm == b.iconvForm;
}

void PrintTo(const EncodeDifference& d, std::ostream* os) {
  char text[48];
  std::snprintf(text, sizeof text, "{U+%04X, %X, %X}", static_cast<unsigned>(d.unit),
                static_cast<unsigned>(d.exactForm), static_cast<unsigned>(d.iconvForm));
  *os << text;
}

const std::vector<EncodeDifference> kEncodeDifferences = {
    // Windows passes the C1 control 80 through; glibc has no byte 80.
    {u'\u0080', 0x80, kNone},
    // glibc encodes the Latin-1 signs one way to the forms of ￠ ￡ ＼ ￢;
    // Windows gives the same bytes as best-fit forms (not exact).
    {u'\u00A2', kNone, 0x8191},
    {u'\u00A3', kNone, 0x8192},
    {u'\u00A5', kNone, 0x5C},
    {u'\u00AC', kNone, 0x81CA},
    // glibc also maps the JIS X 0208 readings of these forms (— ‖ ‾ − 〜);
    // Windows maps those forms to ― ∥ ~ － ～ only and gives these units the
    // default character.
    {u'\u2014', kNone, 0x815C},
    {u'\u2016', kNone, 0x8161},
    {u'\u203E', kNone, 0x7E},
    {u'\u2212', kNone, 0x817C},
    {u'\u301C', kNone, 0x8160},
};

struct DecodeDifference {
  uint16_t form;
  int32_t unit;       // ours, kNone when Windows refuses the form
  int32_t iconvUnit;  // kNone when iconv refuses the form
};

bool operator==(const DecodeDifference& a, const DecodeDifference& b) {
  return a.form == b.form && a.unit == b.unit && a.iconvUnit == b.iconvUnit;
}

void PrintTo(const DecodeDifference& d, std::ostream* os) {
  char text[48];
  std::snprintf(text, sizeof text, "{%X, U+%04X, U+%04X}", static_cast<unsigned>(d.form),
                static_cast<unsigned>(d.unit), static_cast<unsigned>(d.iconvUnit));
  *os << text;
}

const std::vector<DecodeDifference> kDecodeDifferences = {
    {0x80, 0x0080, kNone},  // as above
};

// One iconv conversion of a short byte string; kNone when refused.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // The converted bytes, or an empty string when iconv refuses the input.
  std::string Convert(const std::string& input) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string in = input;
    char out[16];
    char* inPtr = in.data();
    char* outPtr = out;
    size_t inLeft = in.size();
    size_t outLeft = sizeof out;
    if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft) {
      return {};
    }
    return std::string(out, outPtr);
  }

 private:
  iconv_t cd_;
};

int32_t IconvEncode(Converter& toCp932, char16_t unit) {
  const std::string bytes = toCp932.Convert(
      std::string{static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)});
  if (bytes.size() == 1) return static_cast<uint8_t>(bytes[0]);
  if (bytes.size() == 2) return static_cast<uint8_t>(bytes[0]) << 8 | static_cast<uint8_t>(bytes[1]);
  return kNone;
}

int32_t IconvDecode(Converter& fromCp932, uint16_t form) {
  std::string bytes;
  if (form > 0xFF) bytes += static_cast<char>(form >> 8);
  bytes += static_cast<char>(form & 0xFF);
  const std::string units = fromCp932.Convert(bytes);
  if (units.size() != 2) return kNone;
  return static_cast<uint8_t>(units[0]) | static_cast<uint8_t>(units[1]) << 8;
}

TEST(Cp932AgainstIconv, ExactFormsAgreeExceptListedUnits) {
  Converter toCp932("WINDOWS-31J", "UTF-16LE");
  ASSERT_TRUE(toCp932.ok()) << "glibc iconv lacks WINDOWS-31J";
  std::vector<EncodeDifference> found;
  for (uint32_t u = 0; u <= 0xFFFF; ++u) {
    if (u >= 0xD800 && u <= 0xDFFF) continue;  // not text on iconv's side
    const char16_t unit = static_cast<char16_t>(u);
    const int32_t exactForm = IsExact(unit) ? Encode(unit) : kNone;
    const int32_t iconvForm = IconvEncode(toCp932, unit);
    if (exactForm != iconvForm) found.push_back({unit, exactForm, iconvForm});
  }
  EXPECT_EQ(found, kEncodeDifferences);
}

TEST(Cp932AgainstIconv, DecodingAgreesExceptListedForms) {
  Converter fromCp932("UTF-16LE", "WINDOWS-31J");
  ASSERT_TRUE(fromCp932.ok()) << "glibc iconv lacks WINDOWS-31J";
  std::vector<DecodeDifference> found;
  for (uint32_t f = 0; f <= 0xFFFF; ++f) {
    const uint16_t form = static_cast<uint16_t>(f);
    const bool wellFormed = form > 0xFF ? IsLeadByte(static_cast<uint8_t>(form >> 8))
                                        : !IsLeadByte(static_cast<uint8_t>(form));
    if (!wellFormed) continue;
    const int32_t ours = Decode(form);
    const int32_t theirs = IconvDecode(fromCp932, form);
    if (ours != theirs) found.push_back({form, ours, theirs});
  }
  EXPECT_EQ(found, kDecodeDifferences);
}

}  // namespace
}  // namespace kamiori::cp932
