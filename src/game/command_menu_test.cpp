/*
 * Tests the command menu against the screen it draws: the menu lines, the message-center line for
 * each option and waiting count, the bunt and steal keys for given bases and outs, and whether
 * each key shown matches the command CommandOf returns. Each test sets the fixture's options, game
 * and state, calls the drawing functions on the session's output, and reads back text and
 * attributes at fixed rows and columns. Item() derives the message-center line from the same
 * values the code under test reads.
 */
#include "game/command_menu.h"

#include <map>
#include <optional>
#include <string>

#include "testing/game_fixture.h"

namespace tovrak {
namespace {

class CommandMenuTest : public testing::GameTest {
 protected:
  // Recomputed on each call, so a loop that changes the option or the waiting count between cases
  // gets the matching line.
  MessageItem Item() const { return MessageItemOf(options.messageCenter, game.waitingCount); }
};

TEST_F(CommandMenuTest, MenuLines) {
  ShowCommandMenu(t.session().out, Item());
  // ShowCommandMenu alone leaves the three key cells blank; the keys are written only by
  // ShowCommandKeys.
  EXPECT_EQ(t.ScreenText(15, 55, 69), "[   ] Roll Dice");
  EXPECT_EQ(t.ScreenText(17, 55, 75), "[   ] Bunt(Sacrifice)");
  EXPECT_EQ(t.ScreenText(22, 55, 71), "[   ] High Scores");
  EXPECT_EQ(t.ScreenAttr(22, 55), 0x0D);
}

// Row 23 follows the message-center option and the waiting messages.
TEST_F(CommandMenuTest, MessageCenterLineAndKey) {
  struct Case {
    bool option;
    int waiting;
    std::string line;  // columns 55 to 78
    int keyAttr;
  };
  // With the option off, row 23 stays marked even when messages are waiting. With it on, a waiting
  // count above zero swaps the label and sets the 0x80 bit of the key's attribute.
  const Case cases[] = {
      {false, 3, "XXXXXXXXXXXXXXXXXXXXXXXX", 0x07},
      {true, 0, "[ M ] Message CenterXXXX", 0x0E},
      {true, 2, "[ M ] Message(s) Waiting", 0x8E},
  };
  for (const Case& c : cases) {
    // Row 23 is marked first so that a case that draws nothing leaves the marks, and a shorter
    // label leaves marks after it.
    for (int col = 55; col <= 78; ++col) Mark(23, col);
    options.messageCenter = c.option;
    game.waitingCount = c.waiting;
    ShowCommandMenu(t.session().out, Item());
    ShowCommandKeys(t.session().out, s, Item());
    EXPECT_EQ(t.ScreenText(23, 55, 78), c.line) << c.option << c.waiting;
    EXPECT_EQ(t.ScreenAttr(23, 57), c.keyAttr) << c.option << c.waiting;
  }
}

// Bunt and steal keys only while those plays are allowed.
TEST_F(CommandMenuTest, KeysFollowTheBasesAndOuts) {
  struct Case {
    int bases, outs;
    char bunt, steal;  // X: the cell is left alone
  };
  // In these cases bunt shows only with a runner on and fewer than two outs. With no runner the
  // steal cell is blanked, while the bunt cell is left as marked.
  const Case cases[] = {
      {0, 0, 'X', ' '},
      {kSecond, 2, 'X', '-'},
      {kThird, 1, '+', '-'},
      {kFirst, 0, '+', '-'},
  };
  for (const Case& c : cases) {
    Mark(17, 57);
    Mark(18, 57);
    SetBases(s, c.bases);
    s.outs = c.outs;
    ShowCommandKeys(t.session().out, s, Item());
    EXPECT_EQ(t.screen().At(17, 57).ch, c.bunt) << c.bases << "/" << c.outs;
    EXPECT_EQ(t.screen().At(18, 57).ch, c.steal) << c.bases << "/" << c.outs;
  }
  // The last case allows both bunt and steal, so column 57 of rows 16 to 22 spells every
  // single-character key in table order.
  EXPECT_EQ(t.ScreenText(15, 56, 58), "C/R");
  EXPECT_EQ(t.ScreenAttr(15, 56), 0x89);  // bright blue, blinking
  std::string keys;
  for (int row = 16; row <= 22; ++row) keys += t.ScreenText(row, 57, 57);
  EXPECT_EQ(keys, "*+-/#\\.");
}

// Each key the menu shows gives the command of the line it stands on, and no
// other key gives any: ENTER's key reads "C/R".
TEST_F(CommandMenuTest, KeysShownAreTheKeysGiven) {
  struct Case {
    int bases, outs;
    bool messageCenter;
    int waiting;
  };
  const Case cases[] = {{0, 0, false, 0}, {kFirst, 0, true, 0}, {kSecond, 2, true, 3}, {kThird, 1, false, 0}};
  for (const Case& c : cases) {
    SetBases(s, c.bases);
    s.outs = c.outs;
    options.messageCenter = c.messageCenter;
    game.waitingCount = c.waiting;
    // Blanks the keys of the previous case, so a key hidden in this case can't be read back from
    // the screen.
    ClearCommandKeys(t.session().out);
    ShowCommandMenu(t.session().out, Item());
    ShowCommandKeys(t.session().out, s, Item());
    std::map<std::string, GameCommand> shown;  // key as read -> the command of its line
    for (int row = 15; row <= 23; ++row) {
      std::string key = t.ScreenText(row, 56, 58);
      if (key == "   ") continue;
      // Screen rows map one to one onto kCommandMenu from row 15, so the table's order is the
      // screen's order.
      const CommandRow& line = kCommandMenu[static_cast<size_t>(row - 15)];
      const bool waiting = line.command == GameCommand::kMessageCenter && c.waiting != 0;
      EXPECT_TRUE(t.ScreenText(row, 61, 78).starts_with(waiting ? "Message(s) Waiting" : line.label)) << row;
      // Turns the shown text into the key as read: "C/R" becomes the empty string, and any other
      // key is the middle cell of the three-cell field, e.g. " + " becomes "+".
      shown[key == "C/R" ? "" : key.substr(1, 1)] = line.command;
    }
    const std::string where = std::to_string(c.bases) + "/" + std::to_string(c.outs) + "/" + std::to_string(c.waiting);
    EXPECT_EQ(CommandOf("", s, Item()), GameCommand::kRoll) << where;
    // Each byte from 1 to 255 must give exactly the command of the line that shows it, and nothing
    // if no line shows it.
    for (int code = 1; code < 256; ++code) {
      const std::string key(1, static_cast<char>(code));
      const auto it = shown.find(key);
      const std::optional<GameCommand> expected = it == shown.end() ? std::nullopt : std::optional(it->second);
      EXPECT_EQ(CommandOf(key, s, Item()), expected) << where << " key " << code;
    }
  }
}

TEST_F(CommandMenuTest, ClearCommandKeys) {
  options.messageCenter = true;
  SetBases(s, kFirst);
  ShowCommandMenu(t.session().out, Item());
  ShowCommandKeys(t.session().out, s, Item());
  // The mark above the menu must survive, so ClearCommandKeys touches only rows 15 to 23 and keeps
  // the brackets.
  Mark(14, 57);
  ClearCommandKeys(t.session().out);
  for (int row = 15; row <= 23; ++row) EXPECT_EQ(t.ScreenText(row, 55, 59), "[   ]") << row;
  EXPECT_TRUE(Marked(14, 57));
}

}  // namespace
}  // namespace tovrak
