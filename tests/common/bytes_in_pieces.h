// UTF-8, code page 932 or UTF-16LE re-broken straight on the bytes as the
// command-line tool does it: each block (or each half of a split block)
// checked once, then re-broken, the bytes left unconsumed carried into the
// next block; and the same text the long way round, through the decoder, the
// engine and the encoder. Shared by the tests and the fuzzers that hold the
// two to each other.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "lib/byte_sink.h"
#include "cli/encoder.h"
#include "lib/parallel_halves.h"
#include "decode_in_pieces.h"
#include "kamiori/reshaper.h"
#include "kamiori/byte_reshaper.h"
#include "kamiori/cp932.h"
#include "utf.h"

namespace kamiori::test {

struct Utf8Result {
  std::string bytes;  // the result; partial when not ok
  bool ok = true;
  unsigned long long errorAt = 0;  // byte offset of the first invalid byte
  // A call wrote beyond MaxOutputBytes, consumed more than it was given, or
  // left more than LookAhead bytes unconsumed.
  bool contractBroken = false;
};

struct ByteString : kamiori::ByteSink {
  std::string bytes;
  void Write(const uint8_t* p, size_t n) override { bytes.append(reinterpret_cast<const char*>(p), n); }
};

// What differs between a result and the one expected, or "" when nothing
// does: a call's broken contract, validity, the bytes (where the first
// differs) or the offset of the first invalid byte.
inline std::string Difference(const Utf8Result& got, const Utf8Result& expected) {
  if (got.contractBroken) return "a call broke its contract";
  if (got.ok != expected.ok) return got.ok ? "valid, but invalid expected" : "invalid, but valid expected";
  if (!expected.ok) {
    if (got.errorAt == expected.errorAt) return "";
    return "invalid at byte " + std::to_string(got.errorAt) + ", expected " + std::to_string(expected.errorAt);
  }
  if (got.bytes == expected.bytes) return "";
  const auto at = std::mismatch(got.bytes.begin(), got.bytes.end(), expected.bytes.begin(), expected.bytes.end());
  return "bytes of " + std::to_string(got.bytes.size()) + " and " + std::to_string(expected.bytes.size()) +
         " expected differ from byte " + std::to_string(at.first - got.bytes.begin());
}

// What one call made of a block: the bytes consumed, with the result
// already written to the sink; where the block is invalid, if it is; and
// whether the call kept its contract.
struct BlockDone {
  size_t consumed;
  const char* problem;  // not null: the input is invalid at the consumed byte
  bool contractKept;
};

// Feeds the text in blocks of up to `piece` new bytes, each with the bytes
// the previous call left unconsumed before it and padding after it, to
// run(bytes, n, last, sink), which checks and re-breaks them.
template <typename RunBlock>
Utf8Result FeedUtf8(const std::string& text, size_t piece, size_t lookAhead, RunBlock run) {
  ByteString sink;
  Utf8Result result;
  std::vector<uint8_t> block;
  unsigned long long offset = 0;
  size_t at = 0;
  for (;;) {
    const size_t k = std::min(piece, text.size() - at);
    block.insert(block.end(), text.begin() + at, text.begin() + at + k);
    at += k;
    const bool last = at == text.size();
    const size_t n = block.size();
    block.resize(n + ByteReshaper::kPadding, 0x5A);
    const BlockDone done = run(block.data(), n, last, sink);
    block.resize(n);
    if (!done.contractKept || done.consumed > n ||
        (!last && !done.problem && n - done.consumed > lookAhead + 3)) {
      result.contractBroken = true;
      return result;
    }
    if (done.problem) {
      result.bytes = sink.bytes;
      result.ok = false;
      result.errorAt = offset + done.consumed;
      return result;
    }
    if (last) {
      result.bytes = sink.bytes;
      return result;
    }
    block.erase(block.begin(), block.begin() + static_cast<ptrdiff_t>(done.consumed));
    offset += done.consumed;
  }
}

// Each block checked, then its valid bytes re-broken, as the tool does with
// a block that it does not split.
inline Utf8Result BytesInPieces(ByteEncoding encoding, const std::string& text, int32_t width, bool crlf,
                                size_t piece, Policy policy = kFilePolicy) {
  ByteReshaper reshaper(encoding, width, crlf, policy);
  return FeedUtf8(text, piece, reshaper.LookAhead(),
                  [&](const uint8_t* bytes, size_t n, bool last, kamiori::ByteSink& sink) {
                    const TextCheck check = CheckText(encoding, bytes, n, last);
                    // One byte more than the room given, to see that it stays untouched.
                    const size_t room = std::max(ByteReshaper::MaxOutputBytes(check.valid), 2 * reshaper.LineRoom());
                    std::vector<uint8_t> out(room + 1, 0xA5);
                    // Planned lines stop when the room runs short; padding has no bound.
                    size_t consumed = 0;
                    for (;;) {
                      const ByteReshaper::Progress p = reshaper.Run(bytes + consumed, check.valid - consumed,
                                                                    last && !check.problem, out.data(), room);
                      if (p.written > room || out.back() != 0xA5 || p.consumed > check.valid - consumed) {
                        return BlockDone{0, nullptr, false};
                      }
                      sink.Write(out.data(), p.written);
                      consumed += p.consumed;
                      const bool stoppedForRoom = room - p.written < reshaper.LineRoom();
                      if (!stoppedForRoom || (p.consumed == 0 && p.written == 0)) break;
                    }
                    return BlockDone{check.problem ? check.valid : consumed, check.problem, true};
                  });
}

inline Utf8Result Utf8InPieces(const std::string& text, int32_t width, bool crlf, size_t piece,
                               Policy policy = kFilePolicy) {
  return BytesInPieces(ByteEncoding::kUtf8, text, width, crlf, piece, policy);
}

// The same with the blocks split in two halves worked on at once, as the
// tool does with large blocks; blocks of `splitBytes` and more are split.
// With `meanwhile` each call is given work to do meanwhile, as the tool
// reads its next block, which must be done exactly once.
inline Utf8Result BytesInHalves(ByteEncoding encoding, const std::string& text, int32_t width, bool crlf,
                                size_t block, size_t splitBytes, bool meanwhile = false,
                                Policy policy = kFilePolicy) {
  const size_t carry = ByteReshaper(encoding, width, crlf, policy).LookAhead() + 3;
  kamiori::ParallelHalves halves(encoding, width, crlf, policy, carry + block, splitBytes);
  return FeedUtf8(text, block, halves.LookAhead(),
                  [&](const uint8_t* bytes, size_t n, bool last, kamiori::ByteSink& sink) {
                    int calls = 0;
                    const kamiori::ParallelHalves::Progress p =
                        meanwhile ? halves.Run(bytes, n, last, sink, [&calls] { ++calls; })
                                  : halves.Run(bytes, n, last, sink);
                    return BlockDone{p.consumed, p.problem, calls == (meanwhile ? 1 : 0)};
                  });
}

inline Utf8Result Utf8InHalves(const std::string& text, int32_t width, bool crlf, size_t block,
                               size_t splitBytes, bool meanwhile = false) {
  return BytesInHalves(ByteEncoding::kUtf8, text, width, crlf, block, splitBytes, meanwhile);
}

// The same text the long way round; the result only when the text is valid.
inline Utf8Result ThroughUnits(kamiori::Encoding encoding, const std::string& text, int32_t width, bool crlf,
                               Policy policy = kFilePolicy) {
  const Decoded decoded = DecodeInPieces(encoding, text, text.size() + 1);
  Utf8Result result;
  result.ok = decoded.ok;
  result.errorAt = decoded.errorAt;
  if (!decoded.ok) return result;
  const std::u16string units = Reshape(decoded.units, width, policy);
  ByteString sink;
  cli::Encoder encoder({encoding, crlf, false}, sink);
  encoder.Put(units.data(), units.size());
  encoder.Finish();
  result.bytes = sink.bytes;
  return result;
}

inline Utf8Result Utf8ThroughUnits(const std::string& text, int32_t width, bool crlf,
                                   Policy policy = kFilePolicy) {
  return ThroughUnits(kamiori::Encoding::kUtf8, text, width, crlf, policy);
}

// Valid code page 932 bytes written as UTF-8, character by character, with
// CR and LF as they stand: the result of re-breaking them straight on the
// bytes, written so, is the UTF-8 result of the same text.
inline std::string Cp932AsUtf8(const std::string& bytes) {
  std::u16string units;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(bytes[i]);
    if (b < 0x80) {
      units += static_cast<char16_t>(b);
    } else if (!cp932::IsLeadByte(b)) {
      units += static_cast<char16_t>(cp932::DecodeSingle(b));
    } else {
      units += static_cast<char16_t>(cp932::DecodeDouble(b, static_cast<uint8_t>(bytes[++i])));
    }
  }
  return ToUtf8(units);
}

// UTF-16LE bytes written as UTF-8, unit by unit (a surrogate pair as its
// four-byte form), with CR and LF as they stand: the result of re-breaking
// them straight on the bytes, written so, is the UTF-8 result of the same
// text. An odd last byte is left out.
inline std::string Utf16leAsUtf8(const std::string& bytes) {
  std::u16string units;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
  }
  return ToUtf8(units);
}

// A text's bytes with its line breaks (LF, CR LF) taken out; or, with
// `written`, a result's bytes with the line breaks that the tool writes (all
// LF, or all CR LF) and the padding `pad` taken out, so that a CR alone stays
// in both. A String of UTF-16 units serves UTF-16LE.
template <typename String>
String WithoutLineBreaks(const String& text, bool written = false, bool crlf = false, char16_t pad = 0) {
  String out;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool pair = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
    if (written ? (crlf ? pair : text[i] == '\n') : (pair || text[i] == '\n')) {
      i += pair;
      continue;
    }
    if (written && pad != 0 && text[i] == static_cast<typename String::value_type>(pad)) continue;
    out += text[i];
  }
  return out;
}

// The elements of a text in an encoding that line breaks and padding are
// made of: its bytes, or in UTF-16LE its units.
inline std::u16string ElementsOf(ByteEncoding encoding, const std::string& bytes) {
  std::u16string elements;
  if (encoding != ByteEncoding::kUtf16le) {
    for (const char byte : bytes) elements += static_cast<char16_t>(static_cast<uint8_t>(byte));
    return elements;
  }
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    elements += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
  }
  return elements;
}

}  // namespace kamiori::test
