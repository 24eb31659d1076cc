#include "game/play_menus.h"

#include "game/bunt.h"
#include "game/steal.h"
#include "screen/display_text.h"

namespace tovrak {

void ShowBuntMenu(Output& out, const GameState& s) {
  DisplayText(out, SacrificeOffered(s) ? "1-Sacrifice" : "  Sacrifice", {.fg = 14, .row = 17, .col = 42});
  DisplayText(out, s.onThird ? "2-Squeeze" : "  Squeeze", {.fg = 14, .row = 18, .col = 42});
  DisplayText(out, "Choice: ", {.fg = 15, .row = 20, .col = 43});
}

void ShowStealMenu(Output& out, const GameState& s) {
  const int offered = OfferedSteals(s);
  const auto line = [&](int c, const char* offeredText, const char* plainText) {
    DisplayText(out, (offered & (1 << c)) != 0 ? offeredText : plainText, {.fg = 14, .row = 16 + c, .col = 42});
  };
  line(1, "1) 2nd Base", "   2nd Base");
  line(2, "2) 3rd Base", "   3rd Base");
  line(3, "3) Home    ", "   Home    ");
  DisplayText(out, "Choice: ", {.fg = 12, .row = 20, .col = 43});
}

}  // namespace tovrak
