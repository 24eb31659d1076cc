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

void ShowKey(Output& out, const std::string& key, int row) { DisplayText(out, key, {.fg = 14, .row = row, .col = 57}); }
}  // namespace

MessageItem MessageItemOf(bool messageCenter, int waitingCount) {
  if (!messageCenter) return MessageItem::kNone;
  return waitingCount != 0 ? MessageItem::kWaiting : MessageItem::kCenter;
}

void ShowCommandMenu(Output& out, MessageItem item) {
  int row = kFirstRow;
  for (std::string_view line : kMenuLines) {
    DisplayText(out, std::string(line), {.fg = 13, .row = row++, .col = 55});
  }
  if (item == MessageItem::kNone) return;
  const char* line = item == MessageItem::kWaiting ? "[   ] Message(s) Waiting" : "[   ] Message Center";
  DisplayText(out, line, {.fg = 13, .row = 23, .col = 55});
}

void ShowCommandKeys(Output& out, const GameState& s, MessageItem item) {
  DisplayText(out, "C/R", {.fg = 9, .blink = true, .row = 15, .col = 56});
  ShowKey(out, "*", 16);
  if (BuntAllowed(s)) ShowKey(out, "+", 17);
  ShowKey(out, AnyRunner(s) ? "-" : " ", 18);
  ShowKey(out, "/", 19);
  ShowKey(out, "#", 20);
  ShowKey(out, "\\", 21);
  ShowKey(out, ".", 22);
  if (item == MessageItem::kNone) return;
  if (item == MessageItem::kWaiting) {
    DisplayText(out, "%{M{", {.fg = 14, .row = 23, .col = 57, .colourCodes = true});
  } else {
    ShowKey(out, "M", 23);
  }
}

void ClearCommandKeys(Output& out) {
  for (int row = kFirstRow; row <= 23; ++row) DisplayText(out, "   ", {.fg = 7, .row = row, .col = 56});
}

}  // namespace tovrak
