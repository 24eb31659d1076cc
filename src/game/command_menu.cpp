#include "game/command_menu.h"

#include <array>
#include <string>
#include <string_view>

#include "screen/display_text.h"
#include "game/bases.h"
#include "game/bunt.h"

namespace tovrak {

namespace {
constexpr int kFirstRow = 15;

constexpr std::array<std::string_view, 8> kMenuLines = {
    "[   ] Roll Dice", "[   ] Toggle COLOR",   "[   ] Bunt(Sacrifice)", "[   ] Steal Base",
    "[   ] Quit Game", "[   ] Refresh Screen", "[   ] Instructions",    "[   ] High Scores",
};

bool MessageCenterOn(const Game& game) { return game.options.messageCenter; }

void ShowKey(Game& game, const std::string& key, int row) {
  DisplayText(game.door.out, key, {.fg = 14, .row = row, .col = 57});
}
}  // namespace

void ShowCommandMenu(Game& game) {
  int row = kFirstRow;
  for (std::string_view line : kMenuLines) {
    DisplayText(game.door.out, std::string(line), {.fg = 13, .row = row++, .col = 55});
  }
  if (!MessageCenterOn(game)) return;
  const char* line = game.waitingCount != 0 ? "[   ] Message(s) Waiting" : "[   ] Message Center";
  DisplayText(game.door.out, line, {.fg = 13, .row = 23, .col = 55});
}

void ShowCommandKeys(Game& game) {
  const GameState& s = game.state;
  DisplayText(game.door.out, "C/R", {.fg = 9, .blink = true, .row = 15, .col = 56});
  ShowKey(game, "*", 16);
  if (BuntAllowed(s)) ShowKey(game, "+", 17);
  ShowKey(game, AnyRunner(s) ? "-" : " ", 18);
  ShowKey(game, "/", 19);
  ShowKey(game, "#", 20);
  ShowKey(game, "\\", 21);
  ShowKey(game, ".", 22);
  if (!MessageCenterOn(game)) return;
  if (game.waitingCount != 0) {
    DisplayText(game.door.out, "%{M{", {.fg = 14, .row = 23, .col = 57, .colourCodes = true});
  } else {
    ShowKey(game, "M", 23);
  }
}

void ClearCommandKeys(Game& game) {
  for (int row = kFirstRow; row <= 23; ++row) DisplayText(game.door.out, "   ", {.fg = 7, .row = row, .col = 56});
}

}  // namespace tovrak
