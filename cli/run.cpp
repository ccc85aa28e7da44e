#include "cli/run.h"

#include <algorithm>
#include <memory>
#include <string>

#include "cli/decoder.h"
#include "cli/input.h"
#include "cli/output.h"
#include "cli/report.h"
#include "cli/unit_rebreaker.h"
#include "lib/rebreaker.h"
#include "lib/text_format.h"

namespace kamiori::cli {
namespace {

// The whole way of the text: read a block, check or decode it, re-break it,
// encode it and write it, until the input ends. The start of the input says
// how it is encoded and how its lines end.
void Pipe(const Options& options) {
  Input input(options.input, std::max(MaxCarry(options.width), Decoder::kMaxCarry));
  Input::Block block = input.First();
  std::string problem;
  const TextFormat format = ReadTextFormat(options, block.bytes, block.n, problem);
  if (!problem.empty()) throw InputFailure(input.Name(), 0, problem);

  Output output(options.output);
  output.Write(block.bytes, format.markBytes);  // the byte order mark stays first
  block.bytes += format.markBytes;
  block.n -= format.markBytes;
  block.offset += format.markBytes;

  const std::unique_ptr<Rebreaker> rebreaker = NeedsUnits(options, format)
                                                   ? std::make_unique<UnitRebreaker>(options, format, output)
                                                   : MakeByteRebreaker(options, format, output, Threads::kTwo);
  for (;;) {
    const Rebreaker::Progress done = rebreaker->Take(block.bytes, block.n, block.last, [&] {
      if (!block.last) input.ReadAhead();
    });
    if (done.problem) throw InputFailure(input.Name(), block.offset + done.consumed, done.problem);
    if (block.last) break;
    block = input.Next(block, block.n - done.consumed);
  }
  input.Close();
  output.Commit();
}

}  // namespace

int Run(const Options& options) {
  try {
    Pipe(options);
  } catch (const Failure& failure) {
    return Report(failure);
  } catch (const std::exception& e) {  // memory or a thread refused
    return Report(Failure(kExitBadInput, std::string("kamiori: ") + e.what() + "\n"));
  }
  return kExitOk;
}

}  // namespace kamiori::cli
