// The engine's phrase boundaries against the budoux package's own parser in
// node, on the same text (the phrase corpus, line by line, many times over),
// each timed inside its own process; and the grapheme cluster breaker on the
// same text. One run: `phrase_bench [ROUNDS] [REPEATS]`.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/unicode/grapheme_breaks.h"
#include "engine/unicode/phrase_breaks.h"
#include "utf.h"

namespace {

// The literals join with the corpus directory at compile time. The same paths are passed to node,
// so both sides read the same files.
const char* const kCorpus[] = {KAMIORI_PHRASE_CORPUS "/rashomon.txt",
                               KAMIORI_PHRASE_CORPUS "/chuumon_no_ooi_ryouriten.txt"};

std::vector<std::u32string> Lines() {
  std::vector<std::u32string> lines;
  for (const char* file : kCorpus) {
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(ToUtf32(line));
  }
  return lines;
}

// The best of `rounds` rounds of `work`, after one to warm up, in ns.
template <typename Work>
double BestNanoseconds(int rounds, Work work) {
  double best = 1e300;
  // Round 0 is the untimed warm-up, so the loop runs rounds + 1 times: 5 rounds mean 6 runs of
  // `work`, and the shortest of the last 5 counts.
  for (int round = 0; round <= rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    if (round > 0) best = std::min(best, took.count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
  const int repeats = argc > 2 ? std::atoi(argv[2]) : 40;
  const std::vector<std::u32string> lines = Lines();
  std::size_t codePoints = 0;
  std::size_t longest = 0;
  for (const std::u32string& line : lines) {
    codePoints += line.size();
    longest = std::max(longest, line.size());
  }
  codePoints *= repeats;
  // Files that cannot be opened give no lines and end up here, as does a REPEATS of 0; going on
  // would leave nothing to measure.
  if (codePoints == 0) {
    std::fprintf(stderr, "phrase_bench: no text in %s\n", KAMIORI_PHRASE_CORPUS);
    return 1;
  }

  // One buffer, sized by the longest line, serves all lines, so allocation stays out of the
  // timing.
  const std::unique_ptr<bool[]> breaks(new bool[longest + 1]);
  std::size_t sink = 0;
  const double engine = BestNanoseconds(rounds, [&] {
    for (int r = 0; r < repeats; ++r) {
      for (const std::u32string& line : lines) {
        kamiori::FindPhraseBreaks(line.data(), line.size(), breaks.get());
        // Reading one result per line keeps the work from being optimised away. The middle index
        // stays inside the buffer, even for an empty line, where it is 0.
        sink += breaks[line.size() / 2];
      }
    }
  });
  const double grapheme = BestNanoseconds(rounds, [&] {
    for (int r = 0; r < repeats; ++r) {
      for (const std::u32string& line : lines) {
        // A new breaker for each line keeps the state of one line from reaching the next.
        kamiori::GraphemeBreaker breaker;
        for (char32_t c : line) sink += breaker.Push(c);
      }
    }
  });

  // The single quotes keep paths with spaces whole in the shell. The script gets the npm prefix,
  // rounds, repeats and then the corpus files, in that order.
  std::string command = std::string("'") + KAMIORI_NODE + "' '" + KAMIORI_BENCH_DIR + "/phrase_bench.js' '" +
                        KAMIORI_NPM_PREFIX + "' " + std::to_string(rounds) + " " + std::to_string(repeats);
  for (const char* file : kCorpus) command += std::string(" '") + file + "'";
  double node[2] = {0, 0};
  std::FILE* pipe = popen(command.c_str(), "r");
  // popen can succeed although the shell fails to start node, so only two numbers read from the
  // pipe count as a run. They are nanoseconds: parseBoundaries first, then parse.
  const bool nodeRan = pipe && std::fscanf(pipe, "%lf %lf", &node[0], &node[1]) == 2;
  if (pipe) pclose(pipe);

  // Code points per nanosecond times 1000 are millions per second: 2,000,000 in 10,000,000 ns is
  // 0.2 per ns, or 200 M/s.
  const auto perSecond = [&](double ns) { return codePoints / ns * 1e3; };  // M code points/s
  std::printf("text: %zu lines of the phrase corpus, %d times over: %zu code points; best of %d rounds\n",
              lines.size(), repeats, codePoints, rounds);
  std::printf("engine FindPhraseBreaks       %8.1f M code points/s\n", perSecond(engine));
  if (nodeRan) {
    // The ratio divides times, node's by the engine's, so above 1 the engine is the faster.
    std::printf("budoux parseBoundaries (node) %8.1f M code points/s   engine / budoux: %.1f\n",
                perSecond(node[0]), node[0] / engine);
    std::printf("budoux parse (node)           %8.1f M code points/s   engine / budoux: %.1f\n",
                perSecond(node[1]), node[1] / engine);
  } else {
    std::printf("budoux in node: did not run (%s; tools/setup.sh installs budoux into build/npm)\n",
                command.c_str());
  }
  std::printf("engine GraphemeBreaker        %8.1f M code points/s\n", perSecond(grapheme));
  // Using sink in the exit code makes the timed results count as needed.
  return sink == 0 ? 1 : 0;
}
