// libkamiori's calls against the engine's own, in one process, side by side:
//   api_bench speed    kamiori_rebreak on 50 MB against CheckText and
//                      ByteReshaper::Run over the same bytes, on one thread,
//                      for each encoding and a few options; pairs alternate
//                      and the median of the ratios is printed
//   api_bench memory   1 GB through kamiori_stream_write in 64 KiB pieces,
//                      and the process's peak resident memory
#include <kamiori/kamiori.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/japanese_text.h"
#include "kamiori/byte_reshaper.h"
#include "paragraph_text.h"

namespace {

using Clock = std::chrono::steady_clock;
using kamiori::ByteEncoding;
using kamiori::ByteReshaper;

// One row of the speed table. `options` and `policy` must describe the same choices, or the
// printed ratio would compare two different jobs; width, encoding and lf are set apart from it, in
// Speed.
struct Setting {
  const char* name;
  std::vector<std::pair<const char*, const char*>> options;  // the library's names
  kamiori::Policy policy;                                     // the same, for the engine
};

std::vector<Setting> Settings() {
  kamiori::Policy fit = kamiori::kFilePolicy;
  fit.fit = true;
  kamiori::Policy jis = kamiori::kFilePolicy;
  jis.kinsoku = kamiori::Kinsoku::kJis;
  jis.words = true;
  kamiori::Policy columns = kamiori::kFilePolicy;
  columns.measure = kamiori::Measure::kColumns;
  return {{"default", {}, kamiori::kFilePolicy},
          {"--fit", {{"fit", "1"}}, fit},
          {"--kinsoku jis --words", {{"kinsoku", "jis"}, {"words", "1"}}, jis},
          {"--measure columns", {{"measure", "columns"}}, columns}};
}

// The benchmark text of about `bytes` bytes in an encoding, padded for Run.
std::string Text(ByteEncoding encoding, size_t bytes) {
  // Whole encoded copies are joined until the size is reached, so no character is cut at the end
  // and the text may overrun `bytes` by up to one copy. Callers take the length from the result,
  // not from what they asked for.
  const std::u16string units = kamiori::bench::JapaneseText(1 << 20);
  std::string one;
  if (!kamiori::test::EncodeText(encoding, units, one)) std::abort();
  std::string text;
  while (text.size() < bytes) text += one;
  return text;
}

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The engine's own call: the whole text checked, then re-broken into a
// fresh buffer as large as the result may be, on this thread.
double Engine(ByteEncoding encoding, const kamiori::Policy& policy, const std::string& padded, size_t n) {
  // The check and the output buffer's allocation fall inside the timed span, because the library
  // call it is compared with also hands back a buffer of its own.
  const Clock::time_point start = Clock::now();
  const auto* in = reinterpret_cast<const uint8_t*>(padded.data());
  const kamiori::TextCheck check = kamiori::CheckText(encoding, in, n, true);
  if (check.problem) std::abort();
  const size_t room = ByteReshaper::MaxOutputBytes(n);
  auto* out = static_cast<uint8_t*>(std::malloc(room));
  ByteReshaper reshaper(encoding, 50, false, policy);
  size_t consumed = 0, written = 0;
  while (consumed < n) {
    // Each call gets the rest of the text, so `last` is true even when a call stops early and
    // another follows. The output goes on where the previous call ended.
    const ByteReshaper::Progress p = reshaper.Run(in + consumed, n - consumed, true, out + written, room - written);
    consumed += p.consumed;
    written += p.written;
    // A call that consumes nothing would be repeated with the same arguments for ever, so it ends
    // the loop.
    if (p.consumed == 0) break;
  }
  // The clock is read before the buffer is freed, here and in Library, so neither side pays for
  // its release.
  const double seconds = Seconds(start);
  if (written == 0) std::abort();
  std::free(out);
  return seconds;
}

// Times one library call over the same n bytes that Engine gets; the padding after them is not
// passed as text. The result belongs to the caller and goes back through kamiori_free.
double Library(const kamiori_options* options, const std::string& padded, size_t n) {
  const Clock::time_point start = Clock::now();
  char* out = nullptr;
  size_t len = 0;
  kamiori_error err;
  if (kamiori_rebreak(options, padded.data(), n, &out, &len, &err) != 0) {
    std::fprintf(stderr, "%s\n", err.message);
    std::abort();
  }
  const double seconds = Seconds(start);
  kamiori_free(out);
  return seconds;
}

int Speed() {
  constexpr size_t kBytes = size_t{50} << 20;
  constexpr int kPairs = 7;
  std::printf("kamiori_rebreak / the engine's own call, 50 MB, width 50, one thread (median of %d pairs)\n",
              kPairs);
  for (const auto& [encoding, encodingName] :
       {std::pair{ByteEncoding::kUtf8, "utf-8"}, std::pair{ByteEncoding::kCp932, "cp932"}}) {
    std::string padded = Text(encoding, kBytes);
    // The length is taken before the padding is added: n counts text only, while Run may read the
    // kPadding bytes beyond it.
    const size_t n = padded.size();
    padded.resize(n + ByteReshaper::kPadding);
    for (const Setting& setting : Settings()) {
      kamiori_options* options = kamiori_options_new();
      kamiori_options_set(options, "width", "50", nullptr);
      kamiori_options_set(options, "encoding", encodingName, nullptr);
      kamiori_options_set(options, "lf", "1", nullptr);
      for (const auto& [name, value] : setting.options) kamiori_options_set(options, name, value, nullptr);
      std::vector<double> ratios;
      double engine = 1e9, library = 1e9;
      for (int i = 0; i < kPairs; ++i) {
        // The two sides run back to back, so a slow spell of the machine tends to hit both and
        // largely cancels in their ratio.
        const double e = Engine(encoding, setting.policy, padded, n);
        const double l = Library(options, padded, n);
        ratios.push_back(l / e);
        // The fastest times are kept separately and may come from different pairs, so the two
        // printed speeds need not divide to the printed median.
        engine = std::min(engine, e);
        library = std::min(library, l);
      }
      std::sort(ratios.begin(), ratios.end());
      // With 7 sorted ratios, index 7 / 2 = 3 has three on either side, so an odd kPairs gives a
      // true median. A ratio of 1.050 means the library took 5% longer. Speeds are in decimal
      // megabytes: 52,428,800 bytes in 0.1 s print as 524 MB/s.
      std::printf("  %-6s %-24s %.3f   (fastest: engine %.0f MB/s, library %.0f MB/s)\n", encodingName, setting.name,
                  ratios[kPairs / 2], n / engine / 1e6, n / library / 1e6);
      kamiori_options_free(options);
    }
  }
  return 0;
}

// Adds the length to the counter behind ctx, which must be an unsigned long long, and drops the
// bytes, so the output takes no memory that would show in the peak.
int Discard(void* ctx, const char*, size_t len) {
  *static_cast<unsigned long long*>(ctx) += len;
  return 0;
}

int Memory() {
  const std::string text = Text(ByteEncoding::kUtf8, size_t{1} << 20);
  constexpr size_t kPiece = size_t{64} << 10;
  constexpr unsigned long long kTotal = 1ULL << 30;
  kamiori_error err;
  kamiori_stream* stream = kamiori_stream_new(nullptr, &err);
  unsigned long long in = 0, out = 0;
  const Clock::time_point start = Clock::now();
  while (in < kTotal) {
    // The same short text is fed again and again, so the input does not grow with the total.
    // Pieces are cut by size alone and a character may straddle two writes; the last piece of a
    // pass may be shorter than 64 KiB.
    for (size_t at = 0; at < text.size() && in < kTotal; at += kPiece) {
      const size_t n = std::min(kPiece, text.size() - at);
      if (kamiori_stream_write(stream, text.data() + at, n, Discard, &out, &err) != 0) std::abort();
      in += n;
    }
  }
  if (kamiori_stream_finish(stream, Discard, &out, &err) != 0) std::abort();
  kamiori_stream_free(stream);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // The peak is a high-water mark, so freeing the stream first does not lower it. Linux gives
  // ru_maxrss in KiB, hence the division by 1024 for MiB.
  std::printf("%.2f GB in 64 KiB pieces -> %.2f GB in %.2f s; peak resident memory %.1f MiB\n", in / 1e9, out / 1e9,
              Seconds(start), usage.ru_maxrss / 1024.0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "speed") return Speed();
  if (mode == "memory") return Memory();
  std::fprintf(stderr, "usage: api_bench speed|memory\n");
  return 2;
}
