/*
 * Draws the bunt and steal menus from their tables and maps a key read at either menu back to a
 * line's choice. A line that is not on offer keeps its label but loses its key. The key lookups
 * ignore whether a line was offered.
 */
#include "game/play_menus.h"

#include <string>

#include "game/steal.h"
#include "screen/display_text.h"

namespace tovrak {

void ShowBuntMenu(Output& out, const GameState& s) {
  int row = 17;
  for (const BuntMenuLine& line : kBuntMenu) {
    // A line not on offer gets two spaces in place of the key and dash, so every label still
    // starts at column 44.
    const std::string key = line.offered(s) ? std::string(line.key) + "-" : "  ";
    DisplayText(out, key + std::string(line.label), {.fg = 14, .row = row++, .col = 42});
  }
  DisplayText(out, "Choice: ", {.fg = 15, .row = 20, .col = 43});
}

void ShowStealMenu(Output& out, const GameState& s) {
  const int offered = OfferedSteals(s);
  for (const StealMenuLine& line : kStealMenu) {
    // OfferedSteals returns a mask with one bit per choice, so choice 2 is on offer when bit 2
    // (value 4) is set.
    const bool on = (offered & (1 << line.choice)) != 0;
    const std::string key = on ? std::string(line.key) + ") " : "   ";
    DisplayText(out, key + std::string(line.label), {.fg = 14, .row = 16 + line.choice, .col = 42});
  }
  DisplayText(out, "Choice: ", {.fg = 12, .row = 20, .col = 43});
}

std::optional<BuntChoice> BuntChoiceOf(std::string_view key) {
  // ENTER (an empty key) yields kNone, which is a real choice, whereas an unknown key yields
  // std::nullopt.
  if (key.empty()) return BuntChoice::kNone;
  for (const BuntMenuLine& line : kBuntMenu) {
    if (line.key == key) return line.choice;
  }
  return std::nullopt;
}

int StealChoiceOf(std::string_view key) {
  for (const StealMenuLine& line : kStealMenu) {
    if (line.key == key) return line.choice;
  }
  return 0;
}

}  // namespace tovrak
