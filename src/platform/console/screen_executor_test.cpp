/*
 * Drives the ScreenExecutor through an AnsiParser, so each byte string reaches the VirtualScreen
 * as parsed control functions and printed characters. Each test then checks cells, attribute and
 * cursor on the screen. Most tests are tables run in a loop, and each loop first sets up the state
 * its case depends on, since the fixture's screen, executor and parser live on from one case to
 * the next.
 */
#include "platform/console/screen_executor.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "testing/dirty_cells.h"

namespace tovrak::platform {
namespace {

class ScreenExecutorTest : public ::testing::Test {
 protected:
  void Feed(const std::string& bytes) { parser_.Feed(bytes); }

  // Every cell 'x' in attribute 0x07, nothing dirty.
  void FillScreen() {
    for (int row = 1; row <= VirtualScreen::kRows; ++row) {
      for (int col = 1; col <= VirtualScreen::kCols; ++col) screen_.Set(row, col, Cell{'x', 0x07});
    }
    screen_.ClearDirty();
  }

  std::string RowText(int row, int from = 1, int to = VirtualScreen::kCols) const {
    std::string text;
    for (int col = from; col <= to; ++col) text += static_cast<char>(screen_.At(row, col).ch);
    return text;
  }

  void ExpectCursor(int row, int col, const std::string& context) const {
    EXPECT_EQ(screen_.CursorRow(), row) << context;
    EXPECT_EQ(screen_.CursorCol(), col) << context;
  }

  // The members are constructed in declaration order: executor_ keeps a reference to screen_, and
  // parser_ feeds executor_. Moving them around would bind a reference to a member not yet
  // constructed.
  VirtualScreen screen_;
  ScreenExecutor executor_{screen_};
  AnsiParser parser_{executor_};
};

struct SgrCase {
  uint8_t before;
  std::string sequence;
  uint8_t after;
};

TEST_F(ScreenExecutorTest, SgrSetsThePcAttribute) {
  // Worked case {0x07, "\x1b[7;31m", 0x40}: code 7 swaps 0x07 to 0x70 and turns reverse on. Code
  // 31 names PC red 4, which reverse stores as the background, giving 0x40. In the same way, 0x1E
  // reversed puts 1 in the foreground and keeps bright, and 6 goes to the background: 0x69.
  const SgrCase cases[] = {
      // Basic:
      {0x4E, "\x1b[1;30;40m", 0x08},
      {0x4E, "\x1b[0;37;40m", 0x07},
      {0x07, "\x1b[1;37;40m", 0x0F},
      {0x07, "\x1b[1;33;44m", 0x1E},
      {0x07, "\x1b[5;36;40m", 0x83},
      {0x9E, "\x1b[0m", 0x07},
      {0x9E, "\x1b[m", 0x07},
      {0x9E, "\x1b[;32m", 0x02},
      // Colours keep bold and blink.
      {0x0F, "\x1b[31m", 0x0C},
      {0x8F, "\x1b[41m", 0xCF},
      {0x1E, "\x1b[39;49m", 0x0F},
      // Undo codes.
      {0x8F, "\x1b[22m", 0x87},
      {0x8F, "\x1b[25m", 0x0F},
      // Reverse swaps the colours; colours chosen while reversed show as asked.
      {0x1E, "\x1b[7m", 0x69},
      {0x1E, "\x1b[7;7m", 0x69},
      {0x1E, "\x1b[7;27m", 0x1E},
      {0x1E, "\x1b[27m", 0x1E},
      {0x07, "\x1b[7;31m", 0x40},
      {0x07, "\x1b[7;31;27m", 0x04},
      // Unknown codes change nothing.
      {0x1E, "\x1b[4;38;100;9999m", 0x1E},
  };
  for (const auto& c : cases) {
    // SetAttr sets only the screen's attribute, while the reverse flag lives in the executor, so a
    // reset is fed first to clear reverse left over from the previous case.
    Feed("\x1b[0m");
    screen_.SetAttr(c.before);
    Feed(c.sequence);
    EXPECT_EQ(screen_.Attr(), c.after) << c.sequence;
  }
}

TEST_F(ScreenExecutorTest, AnsiColoursMapToPcColours) {
  const uint8_t pc[] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int i = 0; i < 8; ++i) {
    // The attribute holds foreground in bits 0 to 2 and background in bits 4 to 6. For example, i
    // = 1 sends 31;46, which gives PC 4 and 3, so 0x34.
    Feed("\x1b[0;3" + std::to_string(i) + ";4" + std::to_string(7 - i) + "m");
    EXPECT_EQ(screen_.Attr(), pc[i] | (pc[7 - i] << 4)) << i;
  }
}

TEST_F(ScreenExecutorTest, PrintedTextUsesTheAttribute) {
  Feed("\x1b[1;33;44mHi\x1b[0m!");
  EXPECT_EQ(screen_.At(1, 1), (Cell{'H', 0x1E}));
  EXPECT_EQ(screen_.At(1, 2), (Cell{'i', 0x1E}));
  EXPECT_EQ(screen_.At(1, 3), (Cell{'!', 0x07}));
}

struct MoveCase {
  int top;
  int bottom;
  std::string sequence;
  int row;
  int col;
};

TEST_F(ScreenExecutorTest, CursorPositionIsKeptInsideTheWindow) {
  const MoveCase cases[] = {
      // Basic:
      {1, 23, "\x1b[H", 1, 1},
      {1, 23, "\x1b[5;10H", 5, 10},
      {1, 23, "\x1b[5;10f", 5, 10},
      {1, 23, "\x1b[;7H", 1, 7},
      {1, 23, "\x1b[8H", 8, 1},
      {1, 23, "\x1b[0;0f", 1, 1},
      // Clamped: rows to the window, columns to 1..80.
      {1, 23, "\x1b[24;1H", 23, 1},
      {1, 23, "\x1b[99;99H", 23, 80},
      {1, 23, "\x1b[99999999;99999999H", 23, 80},
      {1, 25, "\x1b[25;80H", 25, 80},
      // Rows count from the window's top.
      {3, 10, "\x1b[1;1H", 3, 1},
      {3, 10, "\x1b[20;5H", 10, 5},
  };
  for (const auto& c : cases) {
    screen_.SetWindow(c.top, c.bottom);
    // Starting at 12,12 means an absolute move that changed nothing would show up as a failure.
    screen_.MoveCursor(12, 12);
    Feed(c.sequence);
    ExpectCursor(c.row, c.col, c.sequence);
  }
}

TEST_F(ScreenExecutorTest, RelativeMovesAreClamped) {
  const MoveCase cases[] = {
      {1, 23, "\x1b[A", 9, 10},    {1, 23, "\x1b[3B", 13, 10},  {1, 23, "\x1b[5C", 10, 15},
      {1, 23, "\x1b[2D", 10, 8},   {1, 23, "\x1b[0A", 9, 10},   {1, 23, "\x1b[99A", 1, 10},
      {1, 23, "\x1b[99B", 23, 10}, {1, 23, "\x1b[99C", 10, 80}, {1, 23, "\x1b[99D", 10, 1},
      {5, 15, "\x1b[99A", 5, 10},  {5, 15, "\x1b[99B", 15, 10},
  };
  for (const auto& c : cases) {
    screen_.SetWindow(c.top, c.bottom);
    // From 10,10, "\x1b[0A" still moves one row, because a count of 0 means 1.
    screen_.MoveCursor(10, 10);
    Feed(c.sequence);
    ExpectCursor(c.row, c.col, c.sequence);
  }
}

struct EraseCase {
  std::string sequence;
  // The cleared cells run from first to last in reading order.
  int firstRow, firstCol, lastRow, lastCol;
  int cursorRow, cursorCol;
};

TEST_F(ScreenExecutorTest, EraseClearsWithTheCurrentAttribute) {
  const EraseCase cases[] = {
      {"\x1b[K", 10, 40, 10, 80, 10, 40},  {"\x1b[0K", 10, 40, 10, 80, 10, 40},
      {"\x1b[1K", 10, 1, 10, 40, 10, 40},  {"\x1b[2K", 10, 1, 10, 80, 10, 40},
      {"\x1b[J", 10, 40, 23, 80, 10, 40},  {"\x1b[0J", 10, 40, 23, 80, 10, 40},
      {"\x1b[1J", 1, 1, 10, 40, 10, 40},   {"\x1b[2J", 1, 1, 23, 80, 1, 1},
      {"\f", 1, 1, 23, 80, 1, 1},
  };
  for (const auto& c : cases) {
    FillScreen();
    screen_.SetAttr(0x1F);
    screen_.MoveCursor(10, 40);
    Feed(c.sequence);
    for (int row = 1; row <= VirtualScreen::kRows; ++row) {
      for (int col = 1; col <= VirtualScreen::kCols; ++col) {
        // row * 100 + col orders cells in reading order because columns never reach 100. That lets
        // one range test cover erases that span several rows.
        const int at = row * 100 + col;
        const bool cleared = at >= c.firstRow * 100 + c.firstCol && at <= c.lastRow * 100 + c.lastCol;
        const Cell expected = cleared ? Cell{' ', 0x1F} : Cell{'x', 0x07};
        ASSERT_EQ(screen_.At(row, col), expected) << c.sequence << " at " << row << "," << col;
      }
    }
    ExpectCursor(c.cursorRow, c.cursorCol, c.sequence);
  }
}

TEST_F(ScreenExecutorTest, EraseDisplayStaysInsideTheWindow) {
  FillScreen();
  // In the default window 1..23, ED 0 from row 24 clears rows from 25 through 23, which is none,
  // and row 24 itself is skipped. ED 1 clears rows 1..23 only.
  screen_.MoveCursor(24, 5);  // on a status row, outside the window
  Feed("\x1b[0J");
  EXPECT_EQ(RowText(24), std::string(80, 'x'));
  Feed("\x1b[1J");
  EXPECT_EQ(RowText(24), std::string(80, 'x'));
  EXPECT_EQ(RowText(23), std::string(80, ' '));
  EXPECT_EQ(RowText(25), std::string(80, 'x'));
}

TEST_F(ScreenExecutorTest, SaveAndRestoreTheCursor) {
  const std::string cases[] = {
      "\x1b[5;6H\x1b[s\x1b[10;10Habc\x1b[u",
      "\x1b[5;6H\x1b" "7\x1b[20;70H\x1b" "8",
      "\x1b[5;6H\x1b[s\x1b[1;1H\x1b" "8",
  };
  for (const auto& sequence : cases) {
    // The third case saves with CSI s and restores with ESC 8, which passes only because both
    // forms share one saved position.
    Feed(sequence);
    ExpectCursor(5, 6, sequence);
  }
}

TEST_F(ScreenExecutorTest, ControlCharacters) {
  // a and b leave the cursor at column 3, and two BS return it to 1. c overwrites a, three BS stop
  // at column 1, and BEL changes nothing. Column 3 keeps its blank.
  Feed("ab\b\bc\b\b\b\a");
  EXPECT_EQ(RowText(1, 1, 3), "cb ");
  ExpectCursor(1, 1, "BS stops at column 1");
  Feed("\x1b[3;5Hxy\r\nz");
  EXPECT_EQ(screen_.At(4, 1).ch, 'z');
  Feed("\x1b[3;5H\n");
  ExpectCursor(4, 5, "LF keeps the column");
  // PC glyph bytes below 0x20 are printed.
  Feed("\x1b[H\x01\x1a");
  EXPECT_EQ(screen_.At(1, 1).ch, 0x01);
  EXPECT_EQ(screen_.At(1, 2).ch, 0x1A);
}

TEST_F(ScreenExecutorTest, CursorVisibility) {
  Feed("\x1b[?25l");
  EXPECT_FALSE(screen_.CursorVisible());
  // CSI 25h has no '?' marker and so is ignored. "?1h" is private but not 25. Visibility therefore
  // stays off.
  Feed("\x1b[25h\x1b[?1h");
  EXPECT_FALSE(screen_.CursorVisible());
  Feed("\x1b[?25h");
  EXPECT_TRUE(screen_.CursorVisible());
}

TEST_F(ScreenExecutorTest, OtherSequencesAreIgnored) {
  FillScreen();
  screen_.MoveCursor(7, 7);
  // Each of these reaches a branch that does nothing, either an unhandled final byte or a marker
  // other than '?'. No dirty cell proves that nothing was written.
  Feed("\x1b[6n\x1b[2L\x1b[3M\x1b[1;20r\x1b[?7l\x1b[=3h");
  ExpectCursor(7, 7, "ignored sequences");
  EXPECT_FALSE(testing::AnyDirty(screen_));
}

TEST_F(ScreenExecutorTest, ScrollingLeavesTheStatusRowsAlone) {
  const std::string status(80, '=');
  for (int col = 1; col <= 80; ++col) {
    screen_.Set(24, col, Cell{'=', 0x70});
    screen_.Set(25, col, Cell{'-', 0x70});
  }
  for (int line = 1; line <= 30; ++line) Feed("line " + std::to_string(line) + "\r\n");
  EXPECT_EQ(RowText(1, 1, 7), "line 9 ");
  EXPECT_EQ(RowText(22, 1, 7), "line 30");
  EXPECT_EQ(RowText(23), std::string(80, ' '));
  EXPECT_EQ(RowText(24), status);
  EXPECT_EQ(RowText(25), std::string(80, '-'));
  ExpectCursor(23, 1, "after scrolling");
}

TEST_F(ScreenExecutorTest, RandomStreamsKeepTheScreenConsistent) {
  // A fixed seed keeps the stream the same on every run.
  std::mt19937 random(777);
  std::uniform_int_distribution<int> byte(0, 255);
  const std::string alphabet = "\x1b[;?0123456789HfABCDJKmsu78\r\n\b\f";
  for (int i = 0; i < 200000; ++i) {
    // Two draws are made here: the first picks a random byte about a quarter of the time,
    // otherwise a byte from the alphabet of sequence and control characters. Mixing them makes
    // both valid and broken sequences common.
    const int b = byte(random) < 64 ? byte(random) : alphabet[byte(random) % alphabet.size()];
    parser_.Feed(static_cast<uint8_t>(b));
    ASSERT_GE(screen_.CursorRow(), 1);
    ASSERT_LE(screen_.CursorRow(), VirtualScreen::kRows);
    ASSERT_GE(screen_.CursorCol(), 1);
    ASSERT_LE(screen_.CursorCol(), VirtualScreen::kCols);
  }
  // The window stays 1..23 because nothing in the stream sets it.
  EXPECT_EQ(screen_.WindowTop(), 1);
  EXPECT_EQ(screen_.WindowBottom(), 23);
}

}  // namespace
}  // namespace tovrak::platform
