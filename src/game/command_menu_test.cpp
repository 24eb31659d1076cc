#include "game/command_menu.h"

#include "testing/game_fixture.h"

namespace tovrak {
namespace {

class CommandMenuTest : public testing::GameTest {
 protected:
  MessageItem Item() const { return MessageItemOf(options.messageCenter, game.waitingCount); }
};

TEST_F(CommandMenuTest, MenuLines) {
  ShowCommandMenu(t.door().out, Item());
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
  const Case cases[] = {
      {false, 3, "XXXXXXXXXXXXXXXXXXXXXXXX", 0x07},
      {true, 0, "[ M ] Message CenterXXXX", 0x0E},
      {true, 2, "[ M ] Message(s) Waiting", 0x8E},
  };
  for (const Case& c : cases) {
    for (int col = 55; col <= 78; ++col) Mark(23, col);
    options.messageCenter = c.option;
    game.waitingCount = c.waiting;
    ShowCommandMenu(t.door().out, Item());
    ShowCommandKeys(t.door().out, s, Item());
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
    ShowCommandKeys(t.door().out, s, Item());
    EXPECT_EQ(t.screen().At(17, 57).ch, c.bunt) << c.bases << "/" << c.outs;
    EXPECT_EQ(t.screen().At(18, 57).ch, c.steal) << c.bases << "/" << c.outs;
  }
  EXPECT_EQ(t.ScreenText(15, 56, 58), "C/R");
  EXPECT_EQ(t.ScreenAttr(15, 56), 0x89);  // bright blue, blinking
  std::string keys;
  for (int row = 16; row <= 22; ++row) keys += t.ScreenText(row, 57, 57);
  EXPECT_EQ(keys, "*+-/#\\.");
}

TEST_F(CommandMenuTest, ClearCommandKeys) {
  options.messageCenter = true;
  SetBases(s, kFirst);
  ShowCommandMenu(t.door().out, Item());
  ShowCommandKeys(t.door().out, s, Item());
  Mark(14, 57);
  ClearCommandKeys(t.door().out);
  for (int row = 15; row <= 23; ++row) EXPECT_EQ(t.ScreenText(row, 55, 59), "[   ]") << row;
  EXPECT_TRUE(Marked(14, 57));
}

}  // namespace
}  // namespace tovrak
