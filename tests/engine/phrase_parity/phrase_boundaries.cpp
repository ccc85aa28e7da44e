// Prints, for each line of the files named, the code point indices before
// which the engine puts a phrase boundary: phrase_boundaries FILE...
// The same output as budoux_boundaries.js, the package's side.
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "engine/unicode/phrase_breaks.h"
#include "utf.h"

int main(int argc, char** argv) {
  for (int f = 1; f < argc; ++f) {
    std::ifstream in(argv[f], std::ios::binary);
    if (!in) {
      std::cerr << "phrase_boundaries: cannot read " << argv[f] << "\n";
      return 1;
    }
    for (std::string line; std::getline(in, line);) {
      const std::u32string text = ToUtf32(line);
      const std::unique_ptr<bool[]> breakBefore(new bool[text.size()]);
      kamiori::FindPhraseBreaks(text.data(), text.size(), breakBefore.get());
      const char* separator = "";
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (breakBefore[i]) {
          std::cout << separator << i;
          separator = " ";
        }
      }
      std::cout << "\n";
    }
  }
  return 0;
}
