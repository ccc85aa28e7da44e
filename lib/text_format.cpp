#include "lib/text_format.h"

#include <algorithm>

#include "lib/blocks.h"

namespace kamiori {
namespace {

// Whether the first line break of a text in `encoding` is a CR LF; false
// when the bytes hold none. Only whole units are searched: in UTF-16LE the
// search reads the second byte of every 0A it finds.
bool FirstBreakIsCrLf(ByteEncoding encoding, const uint8_t* bytes, size_t n) {
  const size_t unit = LineFeedBytes(encoding);
  const size_t whole = n - n % unit;
  const size_t lf = FindLineFeed(encoding, bytes, 0, whole);
  if (lf == whole || lf < unit) return false;
  // A CR before it: 0D, or in UTF-16LE the unit 0D 00.
  return bytes[lf - unit] == '\r' && (unit == 1 || bytes[lf - 1] == 0);
}

}  // namespace

TextFormat ReadTextFormat(const Options& options, const uint8_t* bytes, size_t n, std::string& problem) {
  if (options.encoding == Encoding::kRaw) return {Encoding::kRaw, 0, false};

  const std::optional<Encoding> marked = EncodingOfByteOrderMark(bytes, n);
  const Encoding encoding = options.encoding.value_or(marked.value_or(Encoding::kUtf8));
  if (marked && *marked != encoding) {
    problem = std::string(EncodingName(*marked)) + " byte order mark, but --encoding is " + EncodingName(encoding);
  }
  const size_t markBytes = marked ? ByteOrderMark(*marked).size() : 0;

  bool crlf = options.lineEnds == LineEnds::kCrLf;
  if (options.lineEnds == LineEnds::kAsInput) {
    // Raw units returned above: the encoding is one of the text's bytes.
    crlf = FirstBreakIsCrLf(*BytesOf(encoding), bytes + markBytes, n - markBytes);
  }
  return {encoding, markBytes, crlf};
}

bool SaysTextFormat(const Options& options, const uint8_t* bytes, size_t n, size_t& searched) {
  if (n >= kBlockBytes || options.encoding == Encoding::kRaw) return true;
  // A byte order mark is at most three bytes long.
  constexpr size_t kMarkBytes = 3;
  if (n < kMarkBytes) return false;
  if (options.lineEnds != LineEnds::kAsInput) return true;
  const std::optional<Encoding> marked = EncodingOfByteOrderMark(bytes, n);
  const ByteEncoding encoding = *BytesOf(options.encoding.value_or(marked.value_or(Encoding::kUtf8)));
  const size_t markBytes = marked ? ByteOrderMark(*marked).size() : 0;
  const size_t unit = LineFeedBytes(encoding);
  const size_t whole = n - (n - markBytes) % unit;
  // From the last whole unit searched: a line feed in UTF-16LE is one.
  const size_t from = searched > markBytes ? searched - (searched - markBytes) % unit : markBytes;
  if (FindLineFeed(encoding, bytes, std::min(from, whole), whole) < whole) return true;
  searched = whole;
  return false;
}

}  // namespace kamiori
