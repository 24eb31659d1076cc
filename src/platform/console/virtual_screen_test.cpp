/*
 * Tests VirtualScreen's cell grid, cursor and window bounds, teletype writes and dirty marks.
 * FillRows gives every row its own letter and then clears the dirty marks, so a scroll shows up as
 * letters that moved and only the test's own writes count as dirty. The wrap tests depend on
 * PutChar leaving a pending wrap in column 80, which CarriageReturn and MoveCursor cancel.
 */
#include "platform/console/virtual_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/dirty_cells.h"

namespace tovrak::platform {
namespace {

// Each row filled with its own letter ('A' for row 1 ...), then no dirty marks.
void FillRows(VirtualScreen& screen) {
  // Row 1 gets 'A' and row 25 gets 'Y', so a row's letter minus 'A' plus one gives its original
  // row number.
  for (int row = 1; row <= VirtualScreen::kRows; ++row) {
    for (int col = 1; col <= VirtualScreen::kCols; ++col) {
      screen.Set(row, col, Cell{static_cast<uint8_t>('A' + row - 1), 0x07});
    }
  }
  // Without this, every cell would start dirty and no test could see which cells a later call
  // marked.
  screen.ClearDirty();
}

// Column 1 is enough, since FillRows writes one letter across the whole row.
char RowLetter(const VirtualScreen& screen, int row) { return static_cast<char>(screen.At(row, 1).ch); }

TEST(VirtualScreenTest, CellsAreOneBasedAndOutsideIsIgnored) {
  VirtualScreen screen;
  screen.Set(1, 1, Cell{'a', 0x1E});
  screen.Set(25, 80, Cell{'z', 0x4F});
  EXPECT_EQ(screen.At(1, 1), (Cell{'a', 0x1E}));
  EXPECT_EQ(screen.At(25, 80), (Cell{'z', 0x4F}));
  EXPECT_TRUE(screen.Dirty(1, 1));
  EXPECT_FALSE(screen.Dirty(1, 2));

  // Outside: not written, read as blank, never dirty.
  screen.ClearDirty();
  // Each position fails OnScreen. Without that check {1, 81} would reach Index 80, which is cell
  // (2, 1).
  const int outside[][2] = {{0, 1}, {26, 1}, {1, 0}, {1, 81}, {-5, -5}, {100000, 3}};
  for (const auto& pos : outside) {
    screen.Set(pos[0], pos[1], Cell{'#', 0x4F});
    EXPECT_EQ(screen.At(pos[0], pos[1]), Cell{}) << pos[0] << "," << pos[1];
    EXPECT_FALSE(screen.Dirty(pos[0], pos[1]));
  }
  // AnyDirty scans the whole screen, so it would catch a write that landed on some other in-range
  // cell.
  EXPECT_FALSE(testing::AnyDirty(screen));
}

TEST(VirtualScreenTest, CursorAndWindowStayOnScreen) {
  VirtualScreen screen;
  // MoveCursor clamps rows to 1..rows_ and columns to 1..kCols.
  screen.MoveCursor(0, 0);
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorCol(), 1);
  screen.MoveCursor(99, 99);
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(screen.CursorCol(), 80);

  // Bad windows are refused and the old one stays.
  const int bad[][2] = {{0, 23}, {1, 26}, {10, 9}, {-1, -1}};
  // The cases are a top of 0, a bottom past rows_, a top below the bottom, and negative values.
  for (const auto& window : bad) {
    screen.SetWindow(window[0], window[1]);
    EXPECT_EQ(screen.WindowTop(), 1);
    EXPECT_EQ(screen.WindowBottom(), 23);
  }
  // A bottom equal to rows_ (25) is accepted.
  screen.SetWindow(1, 25);
  EXPECT_EQ(screen.WindowBottom(), 25);
}

TEST(VirtualScreenTest, PutCharWritesWithAttributeAndAdvances) {
  VirtualScreen screen;
  screen.MoveCursor(4, 10);
  screen.SetAttr(0x1E);
  screen.PutChar('H');
  screen.PutChar(0xC9);
  EXPECT_EQ(screen.At(4, 10), (Cell{'H', 0x1E}));
  EXPECT_EQ(screen.At(4, 11), (Cell{0xC9, 0x1E}));
  EXPECT_EQ(screen.CursorCol(), 12);
  EXPECT_TRUE(screen.Dirty(4, 11));
}

TEST(VirtualScreenTest, ColumnEightyLeavesAWrapPending) {
  VirtualScreen screen;
  // The character in column 80 keeps the cursor there.
  screen.MoveCursor(5, 80);
  screen.PutChar('A');
  EXPECT_EQ(screen.At(5, 80).ch, 'A');
  EXPECT_EQ(screen.CursorRow(), 5);
  EXPECT_EQ(screen.CursorCol(), 80);
  // The next printable wraps first.
  screen.PutChar('B');
  EXPECT_EQ(screen.At(6, 1).ch, 'B');
  EXPECT_EQ(screen.CursorRow(), 6);
  EXPECT_EQ(screen.CursorCol(), 2);

  // A full line followed by CR LF gives no blank line.
  screen.MoveCursor(10, 80);
  screen.PutChar('C');
  screen.CarriageReturn();
  screen.LineFeed();
  screen.PutChar('D');
  EXPECT_EQ(screen.At(11, 1).ch, 'D');

  // A cursor move cancels the pending wrap.
  screen.MoveCursor(12, 80);
  screen.PutChar('E');
  // MoveCursor drops the pending wrap left by 'E', so 'F' overwrites (12, 80) and row 13 stays
  // blank.
  screen.MoveCursor(12, 80);
  screen.PutChar('F');
  EXPECT_EQ(screen.At(12, 80).ch, 'F');
  EXPECT_EQ(screen.At(13, 1).ch, ' ');
}

TEST(VirtualScreenTest, LineFeedScrollsOnlyTheWindow) {
  VirtualScreen screen;
  FillRows(screen);
  screen.SetAttr(0x17);
  screen.MoveCursor(23, 7);
  // Row 23 is windowBottom_, so ScrollWindowUp copies rows 2..23 up one row and clears row 23 with
  // attribute 0x17. Row 1 now holds 'B', which is 'A' + 1.
  screen.LineFeed();

  EXPECT_EQ(screen.CursorRow(), 23);
  EXPECT_EQ(screen.CursorCol(), 7);
  for (int row = 1; row <= 22; ++row) EXPECT_EQ(RowLetter(screen, row), 'A' + row) << row;
  for (int col = 1; col <= 80; ++col) EXPECT_EQ(screen.At(23, col), (Cell{' ', 0x17})) << col;
  // The status rows are untouched and not redrawn.
  EXPECT_EQ(RowLetter(screen, 24), 'X');
  EXPECT_EQ(RowLetter(screen, 25), 'Y');
  // The copy marks the window's rows dirty and the clear marks row 23. Rows 24 and 25 lie outside
  // both.
  EXPECT_TRUE(screen.Dirty(1, 1));
  EXPECT_TRUE(screen.Dirty(23, 80));
  EXPECT_FALSE(screen.Dirty(24, 1));
  EXPECT_FALSE(screen.Dirty(25, 80));
}

TEST(VirtualScreenTest, LineFeedBelowTheWindowMovesWithoutScrolling) {
  VirtualScreen screen;
  FillRows(screen);
  screen.MoveCursor(24, 1);
  // Row 24 lies below the window, so the cursor steps to 25 and then stops at rows_ without any
  // scroll.
  screen.LineFeed();
  EXPECT_EQ(screen.CursorRow(), 25);
  screen.LineFeed();
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(RowLetter(screen, 1), 'A');
  EXPECT_FALSE(testing::AnyDirty(screen));
}

TEST(VirtualScreenTest, FullScreenWindowScrollsAllRows) {
  VirtualScreen screen;
  FillRows(screen);
  screen.SetWindow(1, 25);
  screen.MoveCursor(25, 80);
  screen.PutChar('!');
  // After '!' the wrap is pending, so '?' first does CR and LF. LF is at windowBottom_ 25, so all
  // 25 rows scroll and '!' moves to (24, 80).
  screen.PutChar('?');  // wraps from the last cell: the whole screen scrolls
  EXPECT_EQ(RowLetter(screen, 1), 'B');
  EXPECT_EQ(RowLetter(screen, 23), 'X');
  EXPECT_EQ(RowLetter(screen, 24), 'Y');
  EXPECT_EQ(screen.At(24, 80).ch, '!');
  EXPECT_EQ(screen.At(25, 1).ch, '?');
  EXPECT_EQ(screen.At(25, 2).ch, ' ');
}

TEST(VirtualScreenTest, ClearsUseTheCurrentAttributeAndClip) {
  VirtualScreen screen;
  FillRows(screen);
  screen.SetAttr(0x40);
  // Column 200 clips to 80, row 99 is refused, and ClearRows' bottom of 40 clips to 25.
  screen.ClearColumns(3, 78, 200);
  screen.ClearColumns(99, 1, 80);
  screen.ClearRows(24, 40);
  EXPECT_EQ(screen.At(3, 77).ch, 'C');
  EXPECT_EQ(screen.At(3, 78), (Cell{' ', 0x40}));
  EXPECT_EQ(screen.At(3, 80), (Cell{' ', 0x40}));
  EXPECT_EQ(RowLetter(screen, 23), 'W');
  EXPECT_EQ(screen.At(24, 1), (Cell{' ', 0x40}));
  EXPECT_EQ(screen.At(25, 80), (Cell{' ', 0x40}));
  // Exactly the cleared cells are to be redrawn.
  EXPECT_FALSE(screen.Dirty(3, 77));
  EXPECT_TRUE(screen.Dirty(3, 78));
  EXPECT_TRUE(screen.Dirty(3, 80));
  EXPECT_FALSE(screen.Dirty(4, 1));
  EXPECT_FALSE(screen.Dirty(23, 80));
  EXPECT_TRUE(screen.Dirty(24, 1));
}

TEST(VirtualScreenTest, BackspaceStopsAtColumnOneWithoutErasing) {
  VirtualScreen screen;
  screen.PutChar('a');
  // Backspace only moves the cursor and stops at column 1.
  screen.Backspace();
  EXPECT_EQ(screen.CursorCol(), 1);
  screen.Backspace();
  EXPECT_EQ(screen.CursorCol(), 1);
  EXPECT_EQ(screen.At(1, 1).ch, 'a');
}

}  // namespace
}  // namespace tovrak::platform
