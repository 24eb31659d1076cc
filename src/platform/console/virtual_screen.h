// The local text screen: 80 x 25 cells of a CP437 character and a PC
// attribute byte, a cursor, and a text window that scrolls. It follows every
// byte the door writes locally, whether or not the sysop's display is on, so
// that reading the screen back (shadows, line crossings, saved screens) always
// sees what the caller sees.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tovrak::platform {

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

class VirtualScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  // The console's screen has kRows rows; a taller canvas (a bulletin drawn
  // whole) has as many as it is given, at least one.
  explicit VirtualScreen(int rows = kRows);
  int Rows() const { return rows_; }

  // Cells, 1-based. Positions outside the screen read as a blank and are not written.
  Cell At(int row, int col) const;
  void Set(int row, int col, Cell cell);

  // Cursor, 1-based, kept inside the screen.
  int CursorRow() const { return cursorRow_; }
  int CursorCol() const { return cursorCol_; }
  void MoveCursor(int row, int col);
  bool CursorVisible() const { return cursorVisible_; }
  void SetCursorVisible(bool visible) { cursorVisible_ = visible; }

  // Attribute used by the teletype writes below.
  uint8_t Attr() const { return attr_; }
  void SetAttr(uint8_t attr) { attr_ = attr; }

  // The scrolling text window: rows 1 to 23 normally, 1 to 25 while the status
  // rows are drawn.
  void SetWindow(int top, int bottom);
  int WindowTop() const { return windowTop_; }
  int WindowBottom() const { return windowBottom_; }

  // Teletype writes, as a console driver does them. A character written in
  // column 80 leaves the cursor there; the next printable character wraps first.
  void PutChar(uint8_t ch);
  void CarriageReturn();
  void LineFeed();  // down one row; scrolls the window at its bottom row
  void Backspace();
  void ScrollWindowUp();
  // Blanks rows top..bottom (columns 1..80) with the current attribute.
  void ClearRows(int top, int bottom);
  // Blanks columns from..to of `row` with the current attribute.
  void ClearColumns(int row, int from, int to);

  // Change tracking for the renderer: cells written since the last Take.
  bool Dirty(int row, int col) const;
  void ClearDirty() { std::fill(dirty_.begin(), dirty_.end(), false); }

 private:
  static int Index(int row, int col) { return (row - 1) * kCols + (col - 1); }
  bool OnScreen(int row, int col) const { return row >= 1 && row <= rows_ && col >= 1 && col <= kCols; }
  void Wrap();
  void MarkDirty(int from, int to);  // cell indexes [from, to)

  int rows_;
  std::vector<Cell> cells_;
  std::vector<bool> dirty_;
  int cursorRow_ = 1;
  int cursorCol_ = 1;
  bool cursorVisible_ = true;
  bool wrapPending_ = false;
  uint8_t attr_ = 0x07;
  int windowTop_ = 1;
  int windowBottom_ = 23;
};

}  // namespace tovrak::platform
