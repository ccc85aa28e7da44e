// The C API of kamiori/kamiori.h over the library's C++ classes. Nothing
// thrown crosses it: every fault becomes an error code and a message.
#include "kamiori/kamiori.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>

#include "kamiori/byte_encoding.h"
#include "kamiori/text_width.h"
#include "lib/encoding.h"
#include "lib/given_options.h"
#include "lib/piece_rebreaker.h"
#include "lib/rebreaker.h"
#include "lib/result_buffer.h"
#include "lib/text_format.h"

struct kamiori_options {
  // Holds each option as the caller gave it; resolved and fault are derived from it in
  // kamiori_options_set.
  kamiori::GivenOptions given;
  // What they make, or why they cannot be used together: made anew at
  // every change, so that a call that uses them only reads them.
  kamiori::Options resolved;
  // Empty while resolved may be used; otherwise Usable refuses the call with this text.
  std::optional<std::string> fault;
};

namespace {

using kamiori::InputFault;

// A sink that asked to stop.
struct SinkStopped {};

// Does nothing for a null err, so callers may pass on whatever pointer they were given.
void Fill(kamiori_error* err, int code, long long offset, const std::string& message) {
  if (!err) return;
  err->code = code;
  // -1 stands for a fault that has no place in the input.
  err->offset = offset;
  // Cut at a character's start, so that the message stays UTF-8.
  size_t n = std::min(message.size(), sizeof err->message - 1);
  // message[n] is the first byte left out. If it is a continuation byte, the cut is inside a
  // character: at the third byte of a three-byte one, n steps back twice to the lead byte, and the
  // whole character is dropped.
  if (n < message.size()) {
    while (n > 0 && (static_cast<unsigned char>(message[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(err->message, message.data(), n);
  err->message[n] = '\0';
}

int Ok(kamiori_error* err) {
  Fill(err, KAMIORI_OK, -1, "");
  return KAMIORI_OK;
}

int Usage(kamiori_error* err, const std::string& message) {
  Fill(err, KAMIORI_EUSAGE, -1, message);
  return KAMIORI_EUSAGE;
}

int BadInput(kamiori_error* err, const InputFault& fault) {
  Fill(err, KAMIORI_EINPUT, static_cast<long long>(fault.offset),
       "byte " + std::to_string(fault.offset) + ": " + fault.reason);
  return KAMIORI_EINPUT;
}

// Runs `work`, which gives an error code, turning what it throws into one.
template <typename Work>
int Guarded(kamiori_error* err, Work&& work) {
  // The order of the handlers matters: bad_alloc is itself a std::exception, so it must be caught
  // before the general handler. SinkStopped derives from nothing and needs a handler of its own.
  try {
    return work();
  } catch (const SinkStopped&) {
    Fill(err, KAMIORI_ESTOPPED, -1, "the sink stopped the stream");
    return KAMIORI_ESTOPPED;
  } catch (const std::bad_alloc&) {
    Fill(err, KAMIORI_ENOMEM, -1, "out of memory");
    return KAMIORI_ENOMEM;
  } catch (const std::exception& e) {  // a container's length limit
    Fill(err, KAMIORI_ENOMEM, -1, e.what());
    return KAMIORI_ENOMEM;
  }
}

// The defaults, for a NULL options pointer.
const kamiori_options& Defaults() {
  static const kamiori_options defaults;
  return defaults;
}

// The options that a call uses, or why it cannot.
const kamiori::Options* Usable(const kamiori_options* options, kamiori_error* err) {
  // The pointer returned reaches into the caller's object or the static defaults, so it holds only
  // until those options are changed or freed. On null, err is already filled in.
  const kamiori_options& o = options ? *options : Defaults();
  if (o.fault) {
    Usage(err, *o.fault);
    return nullptr;
  }
  return &o.resolved;
}

const uint8_t* Bytes(const char* p) { return reinterpret_cast<const uint8_t*>(p); }

// The result of a call's sink, handed on.
class CallbackSink final : public kamiori::ByteSink {
 public:
  // Set apart from construction because each call on a stream brings its own sink and context;
  // must come before the first Write.
  void Use(kamiori_sink sink, void* ctx) {
    sink_ = sink;
    ctx_ = ctx;
  }
  void Write(const uint8_t* bytes, size_t n) override {
    // Empty writes never reach the callback. A nonzero answer unwinds the work in progress up to
    // Guarded, which turns it into KAMIORI_ESTOPPED.
    if (n > 0 && sink_(ctx_, reinterpret_cast<const char*>(bytes), n) != 0) throw SinkStopped();
  }

 private:
  kamiori_sink sink_ = nullptr;
  void* ctx_ = nullptr;
};

}  // namespace

struct kamiori_stream {
  explicit kamiori_stream(const kamiori::Options& options) : rebreaker(options, sink) {}

  // Declared before rebreaker, which is constructed with it: members are built in this order and
  // destroyed in reverse, so the sink outlives its user.
  CallbackSink sink;
  kamiori::PieceRebreaker rebreaker;
  bool finished = false;
  // Set once the stream has failed: every later call gives it again.
  std::optional<kamiori_error> failure;
};

extern "C" {

const char* kamiori_version(void) { return KAMIORI_VERSION; }

kamiori_options* kamiori_options_new(void) { return new (std::nothrow) kamiori_options(); }

kamiori_options* kamiori_options_copy(const kamiori_options* options) {
  if (!options) return nullptr;
  try {
    return new kamiori_options(*options);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void kamiori_options_free(kamiori_options* options) { delete options; }

// Sets one option, or unsets it when value is null. A bad name or value is refused and leaves the
// options as they were. Options that merely conflict with each other are accepted here: the
// conflict is kept in fault, and a later change can clear it.
int kamiori_options_set(kamiori_options* options, const char* name, const char* value, kamiori_error* err) {
  if (!options || !name) return Usage(err, "no options or no name");
  return Guarded(err, [&] {
    std::string flagName = "--";
    flagName.append(name);
    kamiori::GivenOption* const given = options->given.Find(flagName);
    // Help and version are known to the table but refused like unknown names.
    if (!given || given->definition->kind == kamiori::OptionKind::kHelp ||
        given->definition->kind == kamiori::OptionKind::kVersion) {
      std::string message = "'";
      message.append(name).append("' is not an option");
      return Usage(err, message);
    }
    const kamiori::OptionDefinition& definition = *given->definition;
    if (!definition.commandLineOnly.empty()) {
      return Usage(err, flagName + " is the command line's alone: " + definition.commandLineOnly);
    }
    kamiori::GivenOption changed = *given;
    changed.given = value != nullptr;
    changed.value = value ? value : "";
    // A flag takes only "1" or "0"; "0" makes it not given, as a null value does.
    if (value && definition.kind == kamiori::OptionKind::kFlag) {
      if (changed.value != "1" && changed.value != "0") {
        return Usage(err, flagName + ": '" + changed.value + "' is neither 1 nor 0");
      }
      changed.given = changed.value == "1";
    } else if (value) {
      if (auto fault = kamiori::CheckValue(definition, changed.value)) return Usage(err, *fault);
    }
    // All the work is done on a copy, moved into place at the end, so an exception midway leaves
    // the caller's options whole. The name is looked up again because `given` points into the
    // original, not the copy.
    kamiori_options updated = *options;
    *updated.given.Find(flagName) = changed;
    kamiori::Options resolved;
    updated.fault = updated.given.Apply(resolved);
    updated.resolved = resolved;
    *options = std::move(updated);
    return Ok(err);
  });
}

int kamiori_options_check(const kamiori_options* options, kamiori_error* err) {
  // On failure Usable has already written the message, so only the code is left to return.
  return Usable(options, err) ? Ok(err) : KAMIORI_EUSAGE;
}

// The outputs are cleared before the other checks, so a failed call leaves NULL and 0 there. On
// success the caller owns the result and gives it back through kamiori_free.
int kamiori_rebreak(const kamiori_options* options, const char* in, size_t in_len, char** out, size_t* out_len,
                    kamiori_error* err) {
  if (!out || !out_len) return Usage(err, "no place for the result");
  *out = nullptr;
  *out_len = 0;
  // A null input with length 0 is accepted as an empty text.
  if (!in && in_len > 0) return Usage(err, "no input");
  const kamiori::Options* const usable = Usable(options, err);
  if (!usable) return KAMIORI_EUSAGE;
  return Guarded(err, [&] {
    kamiori::ResultBuffer result(in_len, usable->width);
    kamiori::PieceRebreaker rebreaker(*usable, result);
    if (const auto fault = rebreaker.Whole(Bytes(in), in_len)) return BadInput(err, *fault);
    *out_len = result.Size();
    *out = result.Release();
    return Ok(err);
  });
}

int kamiori_rebreak_to(const kamiori_options* options, const char* in, size_t in_len, kamiori_sink sink, void* ctx,
                       kamiori_error* err) {
  if (!sink) return Usage(err, "no sink");
  if (!in && in_len > 0) return Usage(err, "no input");
  const kamiori::Options* const usable = Usable(options, err);
  if (!usable) return KAMIORI_EUSAGE;
  return Guarded(err, [&] {
    CallbackSink result;
    result.Use(sink, ctx);
    kamiori::PieceRebreaker rebreaker(*usable, result);
    if (const auto fault = rebreaker.Whole(Bytes(in), in_len)) return BadInput(err, *fault);
    return Ok(err);
  });
}

void kamiori_free(void* p) { std::free(p); }

}  // extern "C"

extern "C" kamiori_stream* kamiori_stream_new(const kamiori_options* options, kamiori_error* err) {
  const kamiori::Options* const usable = Usable(options, err);
  if (!usable) return nullptr;
  kamiori_stream* stream = nullptr;
  // The code is dropped because the null pointer already tells of failure: if construction throws,
  // stream is never assigned, and err says why.
  Guarded(err, [&] {
    stream = new kamiori_stream(*usable);
    return Ok(err);
  });
  return stream;
}

namespace {

// A call on a stream: refused once it has failed or finished; a fault it
// meets fails the stream.
template <typename Work>
int OnStream(kamiori_stream* stream, kamiori_sink sink, void* ctx, kamiori_error* err, Work&& work) {
  if (!stream || !sink) return Usage(err, "no stream or no sink");
  // Checked before finished, so that after a failed finish the caller gets the real fault again,
  // not "the stream has finished".
  if (stream->failure) {
    if (err) *err = *stream->failure;
    return stream->failure->code;
  }
  if (stream->finished) return Usage(err, "the stream has finished");
  stream->sink.Use(sink, ctx);
  // The error is gathered here even when err is null, since a failure must be kept for later
  // calls.
  kamiori_error own;
  const int code = Guarded(&own, [&] {
    if (const auto fault = work()) return BadInput(&own, *fault);
    return Ok(&own);
  });
  if (code != KAMIORI_OK) stream->failure = own;
  if (err) *err = own;
  return code;
}

}  // namespace

extern "C" {

int kamiori_stream_write(kamiori_stream* stream, const char* in, size_t len, kamiori_sink sink, void* ctx,
                         kamiori_error* err) {
  // Refused before OnStream, so this mistake does not fail the stream; it can still be written to.
  if (!in && len > 0) return Usage(err, "no input");
  return OnStream(stream, sink, ctx, err, [&] { return stream->rebreaker.Write(Bytes(in), len); });
}

int kamiori_stream_finish(kamiori_stream* stream, kamiori_sink sink, void* ctx, kamiori_error* err) {
  return OnStream(stream, sink, ctx, err, [&] {
    // Set before the work, so the stream counts as finished however Finish ends.
    stream->finished = true;
    return stream->rebreaker.Finish();
  });
}

void kamiori_stream_free(kamiori_stream* stream) { delete stream; }

// Gives the width of the widest line, or -1 with err filled in. The text passes the same option
// check as for re-breaking, then its format is read and its bytes are checked before they are
// measured.
long long kamiori_width(const kamiori_options* options, const char* text, size_t len, kamiori_error* err) {
  if (!text && len > 0) {
    Usage(err, "no text");
    return -1;
  }
  const kamiori::Options* const usable = Usable(options, err);
  if (!usable) return -1;
  const uint8_t* bytes = Bytes(text);
  std::string problem;
  const kamiori::TextFormat format = kamiori::ReadTextFormat(*usable, bytes, len, problem);
  if (!problem.empty()) {
    BadInput(err, {0, problem});
    return -1;
  }
  // BytesOf has no value for kRaw, so this needs a format with one of the other encodings.
  const kamiori::ByteEncoding encoding = *kamiori::BytesOf(format.encoding);
  // The byte order mark is skipped, so it is neither checked nor measured as text.
  bytes += format.markBytes;
  len -= format.markBytes;
  const kamiori::TextCheck check = kamiori::CheckText(encoding, bytes, len, true);
  if (check.problem) {
    // check.valid counts from after the mark, while the caller counts from the start: with a
    // 3-byte mark and 10 valid bytes, the fault is at byte 13.
    BadInput(err, {format.markBytes + check.valid, check.problem});
    return -1;
  }
  Ok(err);
  return kamiori::WidestLine(encoding, kamiori::RulesFor(*usable, format.encoding), bytes, len);
}

}  // extern "C"
