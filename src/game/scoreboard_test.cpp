/*
 * Draws each scoreboard cell on the test screen of a GameTest fixture and reads back the
 * characters and attribute bytes. The tests check columns, right alignment, colours and the
 * one-read echo colour.
 */
#include "game/scoreboard.h"

#include "testing/game_fixture.h"
#include "game/game_screen.h"

namespace tovrak {
namespace {

class ScoreboardTest : public testing::GameTest {};

// The current inning's mark stands out; every other mark is the frame line.
TEST_F(ScoreboardTest, InningMarks) {
  // Innings 0 and 10 have no mark of their own, so all nine marks show the frame line.
  for (int inning : {0, 1, 5, 9, 10}) {
    s.inning = inning;
    DrawInningMarks(t.session().out, s);
    for (int i = 1; i <= 9; ++i) {
      const int col = 11 + 4 * (i - 1);
      const bool current = i == inning;
      EXPECT_EQ(t.screen().At(1, col).ch, current ? 245 : 205) << inning << " " << i;
      // 0x70 is colour 0 on background 7 and 0x1F is colour 15 on background 1: the attribute's
      // high nibble is the background.
      EXPECT_EQ(t.ScreenAttr(1, col), current ? 0x70 : 0x1F) << inning << " " << i;
    }
  }
}

TEST_F(ScoreboardTest, InningCellsAndComputerCells) {
  // Filling the whole span with '7' shows that only the two columns of each cell are blanked, and
  // the gaps between cells are kept.
  for (int col = 10; col <= 43; ++col) t.screen().Set(2, col, {'7', 0x0E});
  ClearInningCells(t.session().out, 2);
  EXPECT_EQ(t.ScreenText(2, 10, 43), "  77  77  77  77  77  77  77  77  ");

  MarkSysopNa(t.session().out);
  EXPECT_EQ(t.ScreenText(2, 52, 53), "na");
  EXPECT_EQ(t.ScreenText(2, 57, 58), "na");
  EXPECT_EQ(t.ScreenAttr(2, 57), 0x0E);

  s.inning = 3;
  s.inningCol[3] = InningColumn(3);
  s.sysopLine[3] = 4;
  s.sysopRuns = 12;
  ShowSysopInning(t.session().out, s);
  EXPECT_EQ(t.ScreenText(2, 18, 19), " 4");
  // 12 in a field three wide starting at column 46 is padded to " 12".
  EXPECT_EQ(t.ScreenText(2, 46, 48), " 12");
}

// The caller's cells: the current inning only while one is played; the totals
// of both sides end in column 48.
TEST_F(ScoreboardTest, CallerCells) {
  s.inning = 0;
  s.userRuns = 7;
  // Inning 0 writes no inning cell, so the mark survives.
  Mark(4, 10);
  ShowUserRuns(game);
  EXPECT_TRUE(Marked(4, 10));
  EXPECT_EQ(t.ScreenText(4, 46, 49), "  7 ");
  // 13 is kUserFg, so the next read echoes in the caller's colour.
  EXPECT_EQ(game.echoColour, 13);

  s.inning = 9;
  s.inningRuns = 0;
  s.userRuns = 11;
  ShowUserRuns(game);
  EXPECT_EQ(t.ScreenText(4, 42, 43), " 0");
  EXPECT_EQ(t.ScreenText(4, 47, 48), "11");
  // 0x0D is colour 13 on the default background 0.
  EXPECT_EQ(t.ScreenAttr(4, 42), 0x0D);

  s.sysopRuns = 123;
  ShowSysopInning(t.session().out, s);
  EXPECT_EQ(t.ScreenText(2, 46, 48), "123");

  s.userHits = 3;
  s.outs = 2;
  ShowHits(t.session().out, s);
  ShowOuts(t.session().out, s);
  EXPECT_EQ(t.ScreenText(4, 52, 53), " 3");
  EXPECT_EQ(t.ScreenText(4, 58, 58), "2");
}

// Each base shows a blinking mark on grey: a face when occupied, else a blank.
TEST_F(ScoreboardTest, Runners) {
  struct Case {
    bool first, second, third;
  };
  for (const Case& c : {Case{true, false, true}, Case{false, true, false}, Case{false, false, false}, Case{true, true, true}}) {
    s.onFirst = c.first;
    s.onSecond = c.second;
    s.onThird = c.third;
    DrawRunners(t.session().out, s);
    EXPECT_EQ(t.screen().At(15, 23).ch, c.first != 0 ? 2 : ' ');
    EXPECT_EQ(t.screen().At(8, 14).ch, c.second != 0 ? 2 : ' ');
    EXPECT_EQ(t.screen().At(15, 5).ch, c.third != 0 ? 2 : ' ');
    // 0xFC = 0x80 for blink + 0x70 for background 7 + 0x0C for foreground 12.
    for (auto [row, col] : {std::pair{15, 23}, {8, 14}, {15, 5}}) EXPECT_EQ(t.ScreenAttr(row, col), 0xFC);
  }
}

// The title panel: game number, minutes, and the won/lost tally.
TEST_F(ScoreboardTest, TitlePanelValues) {
  player.currentTodayGames = 3;
  ShowGameNo(t.session().out, game.player);
  EXPECT_EQ(t.ScreenText(8, 61, 62), " 3");
  ShowMinutesLeft(t.session().out, 45);
  EXPECT_EQ(t.ScreenText(8, 73, 74), "45");
  ShowMinutesLeft(t.session().out, 120);
  // A three-digit value starts one column earlier and still ends in column 74.
  EXPECT_EQ(t.ScreenText(8, 72, 74), "120");

  struct Case {
    int won, lost;
    std::string pct;
    std::string shown;  // columns 64 to 80
  };
  // A pct of "0.000" shows as ".000", while "1.000" shows in full; the tally ends in column 80.
  const Case cases[] = {
      {0, 4, "0.000", "  0      4   .000"},
      {5, 0, "1.000", "  5      0  1.000"},
      {12, 13, " .480", " 12     13   .480"},
  };
  for (const Case& c : cases) {
    player.currentWon = c.won;
    player.currentLost = c.lost;
    player.currentPct = c.pct;
    ShowWonLost(t.session().out, game.player);
    EXPECT_EQ(t.ScreenText(11, 64, 80), c.shown) << c.pct;
  }
}

}  // namespace
}  // namespace tovrak
