// kamiori-manpage-options: prints the OPTIONS section of docs/kamiori.1 from
// the option table. tools/regenerate-manpage.sh puts it into the page.
#include <iostream>

#include "lib/option_table.h"
#include "tools/manpage-options/man_options.h"

int main() {
  std::cout << kamiori::man::OptionsSection(kamiori::OptionGroups());
  return std::cout.good() ? 0 : 1;
}
