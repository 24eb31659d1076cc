#include "game/game_screen.h"

#include <regex>

#include "testing/cp437_runs.h"
#include "testing/game_fixture.h"

namespace tovrak {
namespace {

using testing::Chars;

class GameScreenTest : public testing::GameTest {
 protected:
  // A game in its 5th inning; innings after it hold values that must not show.
  void PlayedToTheFifth() {
    const int sysop[10] = {0, 1, 0, 3, 2, 4, 1, 1, 1, 1};
    const int user[10] = {0, 0, 2, 0, 1, 0, 0, 0, 0, 0};
    for (int i = 1; i <= 9; ++i) {
      s.sysopLine[i] = sysop[i];
      s.userLine[i] = user[i];
      s.inningCol[i] = 10 + 4 * (i - 1);
    }
    s.inning = 5;
    s.sysopRuns = 99;
    s.userRuns = 3;
    s.userHits = 4;
    s.outs = 1;
    SetBases(s, kFirst);
    player = {.currentTodayGames = 2, .currentWon = 0, .currentLost = 1, .currentPct = "0.000"};
  }
};

// The fixed parts of the screen, spot by spot.
TEST_F(GameScreenTest, DrawGameScreenLayout) {
  options.maxGamesText = "3";
  t.screen().Set(14, 40, {'X', 0x07});
  DrawGameScreen(game);
  struct Spot {
    int row, col;
    std::string text;
    int attr;
  };
  const Spot spots[] = {
      // Scoreboard frame, its middle line and the inning columns joining it.
      {1, 1, Chars({{201, 1}}), 0x1F},
      {5, 60, Chars({{188, 1}}), 0x1F},
      {3, 1, Chars({{204, 1}, {205, 7}, {216, 1}}), 0x1F},
      {3, 60, Chars({{185, 1}}), 0x1F},
      {1, 9, Chars({{209, 1}}), 0x1F},
      {5, 55, Chars({{207, 1}}), 0x1F},
      {2, 2, " Sysop ", 0x0C},
      {4, 2, "  YOU ", 0x0C},
      {1, 46, "Runs", 0x0C},
      {1, 51, "Hits", 0x0C},
      {1, 56, "Outs", 0x0C},
      {1, 11, Chars({{205, 1}}), 0x1F},
      // The field.
      {6, 1, Chars({{176, 27}}), 0x0A},
      {7, 12, "     ", 0x66},
      {8, 13, Chars({{176, 3}}), 0x77},
      {9, 17, Chars({{176, 2}}), 0x06},
      {17, 12, Chars({{176, 1}}), 0x7F},
      {16, 14, Chars({{1, 1}}), 0x70},
      {17, 13, Chars({{169, 1}, {179, 1}, {170, 1}}), 0x70},
      {7, 24, Chars({{1, 1}}), 0x70},
      {8, 17, "2nd", 0x0E},
      {22, 17, "Home", 0x0E},
      // Legend and title panel.
      {7, 29, Chars({{218, 1}}), 0x02},
      {8, 31, "Single", 0x0B},
      {11, 44, "Home Run", 0x0B},
      {2, 64, " Zorvik Slambo ", 0x4E},
      {4, 64, "v 3.1  09/14/99", 0x0B},
      {7, 63, "Game     Time Left", 0x0C},
      {8, 63, " of 3         Mins", 0x0C},
      {8, 67, "3", 0x0F},
      {10, 64, "Won   Lost   Pct.", 0x0C},
      // Banner area and command menu.
      {16, 29, Chars({{176, 11}}), 0x07},
      {20, 42, Chars({{176, 11}}), 0x07},
      {15, 55, "[   ] Roll Dice", 0x0D},
      {14, 40, " ", 0x0F},
  };
  for (const Spot& spot : spots) {
    const int last = spot.col + static_cast<int>(spot.text.size()) - 1;
    EXPECT_EQ(t.ScreenText(spot.row, spot.col, last), spot.text) << spot.row << "," << spot.col;
    EXPECT_EQ(t.ScreenAttr(spot.row, spot.col), spot.attr) << spot.row << "," << spot.col;
  }
  EXPECT_NE(t.ScreenText(7, 29, 56).find("Die Values"), std::string::npos);
}

// A refresh in the 5th inning shows innings 1 to 5 of both sides (a scoreless
// one as 0) and nothing after; the computer's total is summed afresh.
TEST_F(GameScreenTest, RedrawInTheFifth) {
  PlayedToTheFifth();
  RedrawGame(game);
  std::string sysopCells;
  for (int i = 1; i <= 9; ++i) sysopCells += t.ScreenText(2, 10 + 4 * (i - 1), 11 + 4 * (i - 1)) + "|";
  EXPECT_EQ(sysopCells, " 1| 0| 3| 2| 4|  |  |  |  |");
  std::string userCells;
  for (int i = 1; i <= 9; ++i) userCells += t.ScreenText(4, 10 + 4 * (i - 1), 11 + 4 * (i - 1)) + "|";
  EXPECT_EQ(userCells, " 0| 2| 0| 1| 0|  |  |  |  |");
  EXPECT_EQ(s.sysopRuns, 10);
  EXPECT_EQ(t.ScreenText(2, 46, 49), " 10 ");
  EXPECT_EQ(t.ScreenText(4, 46, 49), "  3 ");
  EXPECT_EQ(t.ScreenText(2, 52, 53), "na");
  EXPECT_EQ(t.ScreenText(4, 52, 53), " 4");
  EXPECT_EQ(t.ScreenText(4, 58, 58), "1");
  EXPECT_EQ(t.screen().At(1, 27).ch, 245);
  EXPECT_EQ(t.ScreenAttr(1, 27), 0x70);
  EXPECT_EQ(t.screen().At(1, 31).ch, 205);
  EXPECT_EQ(t.screen().At(15, 23).ch, 2);
  EXPECT_EQ(t.screen().At(8, 14).ch, ' ');
  EXPECT_EQ(t.ScreenText(8, 61, 62), " 2");
  EXPECT_EQ(t.ScreenText(11, 64, 80), "  0      1   .000");
  EXPECT_TRUE(s.sameBatter);
}

// A game already over (inning 10) redraws its nine innings.
TEST_F(GameScreenTest, RedrawAfterTheNinth) {
  PlayedToTheFifth();
  s.inning = 10;
  RedrawGame(game);
  EXPECT_EQ(s.sysopRuns, 14);
  EXPECT_EQ(t.ScreenText(2, 42, 43), " 1");
  EXPECT_EQ(t.ScreenText(4, 42, 43), " 0");
}

// Without colour the screen is the same text, sent without colour sequences.
TEST_F(GameScreenTest, RedrawWithoutColour) {
  PlayedToTheFifth();
  t.session().run.info.colourOn = false;
  t.TakeCallerBytes();
  RedrawGame(game);
  const std::string all = t.TakeCallerBytes();
  const std::string sent = all.substr(all.find("\x1b[2J"));  // the clear itself sets white on black
  EXPECT_FALSE(std::regex_search(sent, std::regex("\x1b\\[[0-9];3[0-7];4[0-7]m")));
  EXPECT_NE(sent.find(" Zorvik Slambo "), std::string::npos);
  EXPECT_EQ(t.ScreenText(2, 46, 48), " 10");
}

}  // namespace
}  // namespace tovrak
