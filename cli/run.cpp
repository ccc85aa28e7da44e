#include "cli/run.h"

#include <memory>
#include <string>

#include "cli/encoder.h"
#include "cli/input.h"
#include "cli/input_error.h"
#include "cli/message.h"
#include "cli/output.h"
#include "cli/rebreaker.h"
#include "cli/text_format.h"

namespace kamiori::cli {
namespace {

// The whole way of the text: read a block, check or decode it, re-break it,
// encode it and write it, until the input ends. The start of the input says
// how it is encoded and how its lines end.
void Pipe(const Options& options) {
  Input input(options.input, MaxCarry(options.width));
  Input::Block block = input.First();
  const TextFormat format = ReadTextFormat(options, block.bytes, block.n, input.Name());

  Output output(options.output);
  output.Write(block.bytes, format.markBytes);  // the byte order mark stays first
  block.bytes += format.markBytes;
  block.n -= format.markBytes;
  block.offset += format.markBytes;

  const std::unique_ptr<Rebreaker> rebreaker = MakeRebreaker(options, format, output);
  try {
    for (;;) {
      const Rebreaker::Progress done = rebreaker->Take(block.bytes, block.n, block.last, [&] {
        if (!block.last) input.ReadAhead();
      });
      if (done.problem) throw InputError(input.Name(), block.offset + done.consumed, done.problem);
      if (block.last) break;
      block = input.Next(block, block.n - done.consumed);
    }
  } catch (const UnencodableError& e) {
    throw InputError(input.Name(), e.what());
  }
  input.Close();
  output.Commit();
}

}  // namespace

int Run(const Options& options) {
  try {
    Pipe(options);
  } catch (const std::exception& e) {
    PrintText(stderr, std::string("kamiori: ") + e.what() + "\n");
    return kExitBadInput;
  }
  return kExitOk;
}

}  // namespace kamiori::cli
