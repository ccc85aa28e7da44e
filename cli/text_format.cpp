#include "cli/text_format.h"

#include <cstring>

#include "cli/report.h"

namespace kamiori::cli {
namespace {

// Whether the first line break of a text in `encoding` is a CR LF; false
// when the bytes hold none.
bool FirstBreakIsCrLf(Encoding encoding, const uint8_t* bytes, size_t n) {
  if (encoding == Encoding::kUtf16le) {
    for (size_t i = 0; i + 1 < n; i += 2) {
      if (bytes[i] == '\n' && bytes[i + 1] == 0) return i >= 2 && bytes[i - 2] == '\r' && bytes[i - 1] == 0;
    }
    return false;
  }
  // In UTF-8 and code page 932 neither byte is ever part of another character.
  const void* lf = std::memchr(bytes, '\n', n);
  if (!lf) return false;
  const uint8_t* at = static_cast<const uint8_t*>(lf);
  return at > bytes && at[-1] == '\r';
}

}  // namespace

TextFormat ReadTextFormat(const Options& options, const uint8_t* bytes, size_t n,
                          const std::string& inputName) {
  if (options.encoding == Encoding::kRaw) return {Encoding::kRaw, 0, false};

  const std::optional<Encoding> marked = EncodingOfByteOrderMark(bytes, n);
  const Encoding encoding = options.encoding.value_or(marked.value_or(Encoding::kUtf8));
  if (marked && *marked != encoding) {
    throw InputFailure(inputName, 0,
                       std::string(EncodingName(*marked)) + " byte order mark, but --encoding is " +
                           EncodingName(encoding));
  }
  const size_t markBytes = marked ? ByteOrderMark(*marked).size() : 0;

  bool crlf = options.lineEnds == LineEnds::kCrLf;
  if (options.lineEnds == LineEnds::kAsInput) {
    crlf = FirstBreakIsCrLf(encoding, bytes + markBytes, n - markBytes);
  }
  return {encoding, markBytes, crlf};
}

}  // namespace kamiori::cli
