/*
 * Collects the built-in lines of the option table once, on the first call, in table order, so
 * entry N-1 is line GN.
 */
#include "formats/config/game_options.h"

#include "formats/config/game_option_table.h"

namespace tovrak {

const std::vector<std::string>& DefaultGameLines() {
  static const std::vector<std::string> kLines = [] {
    std::vector<std::string> lines;
    for (const GameOptionRow& row : kGameOptions) lines.emplace_back(row.builtIn);
    return lines;
  }();
  return kLines;
}

}  // namespace tovrak
