/*
 * Draws the game's command menu from the kCommandMenu table and maps keys to commands. Each
 * entry's screen row is its position in the table counted from row 15. ShowCommandMenu draws the
 * labels and ShowCommandKeys draws the keys separately. CommandOf accepts a key only under the
 * same KeyGiven condition that decides whether the key is shown, so a hidden key never yields a
 * command.
 */
#include "game/command_menu.h"

#include <string>

#include "screen/display_text.h"
#include "game/bases.h"
#include "game/bunt.h"

namespace tovrak {

namespace {
constexpr int kFirstRow = 15;

// Pointer difference from the array's start. The line must be an element of kCommandMenu itself,
// not a copy, or the row comes out wrong.
int RowOf(const CommandRow& line) { return kFirstRow + static_cast<int>(&line - kCommandMenu.data()); }

bool KeyGiven(const CommandRow& line, const GameState& s, MessageItem item) {
  switch (line.when) {
    case KeyShown::kAlways: return true;
    case KeyShown::kBuntAllowed: return BuntAllowed(s);
    case KeyShown::kRunnerOn: return AnyRunner(s);
    case KeyShown::kMessageCenter: return item != MessageItem::kNone;
  }
  // Reached only for a KeyShown value the switch does not list.
  return false;
}

void ShowKey(Output& out, std::string_view key, int row) {
  DisplayText(out, std::string(key), {.fg = 14, .row = row, .col = 57});
}

// ENTER's key blinks in blue across the brackets; waiting messages make the
// message center's key blink.
void ShowLineKey(Output& out, const CommandRow& line, MessageItem item) {
  const int row = RowOf(line);
  if (line.key.empty()) {
    DisplayText(out, std::string(line.shown), {.fg = 9, .blink = true, .row = row, .col = 56});
  } else if (line.when == KeyShown::kMessageCenter && item == MessageItem::kWaiting) {
    // Drawn with colourCodes set, so the "%{" and "{" markers are read as codes, not drawn as
    // characters.
    DisplayText(out, "%{" + std::string(line.shown) + "{", {.fg = 14, .row = row, .col = 57, .colourCodes = true});
  } else {
    ShowKey(out, line.shown, row);
  }
}
}  // namespace

MessageItem MessageItemOf(bool messageCenter, int waitingCount) {
  if (!messageCenter) return MessageItem::kNone;
  return waitingCount != 0 ? MessageItem::kWaiting : MessageItem::kCenter;
}

void ShowCommandMenu(Output& out, MessageItem item) {
  for (const CommandRow& line : kCommandMenu) {
    // Without a message center its line is skipped entirely, and its row gets no label.
    if (line.when == KeyShown::kMessageCenter && item == MessageItem::kNone) continue;
    const bool waiting = line.when == KeyShown::kMessageCenter && item == MessageItem::kWaiting;
    const std::string label = waiting ? "Message(s) Waiting" : std::string(line.label);
    DisplayText(out, "[   ] " + label, {.fg = 13, .row = RowOf(line), .col = 55});
  }
}

void ShowCommandKeys(Output& out, const GameState& s, MessageItem item) {
  for (const CommandRow& line : kCommandMenu) {
    if (KeyGiven(line, s, item)) {
      ShowLineKey(out, line, item);
    } else if (line.when == KeyShown::kRunnerOn) {
      // A runner key with no runner on base is blanked, so a key left from an earlier state does
      // not linger. Other hidden keys are not overwritten.
      ShowKey(out, " ", RowOf(line));
    }
  }
}

void ClearCommandKeys(Output& out) {
  // Rows 15 to 23 at columns 56 to 58: the key cells inside each "[   ]" drawn from column 55.
  for (int row = kFirstRow; row <= 23; ++row) DisplayText(out, "   ", {.fg = 7, .row = row, .col = 56});
}

std::optional<GameCommand> CommandOf(std::string_view key, const GameState& s, MessageItem item) {
  for (const CommandRow& line : kCommandMenu) {
    // The first line whose key matches and is currently given wins.
    if (line.key == key && KeyGiven(line, s, item)) return line.command;
  }
  return std::nullopt;
}

}  // namespace tovrak
