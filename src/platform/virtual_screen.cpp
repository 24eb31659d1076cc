#include "platform/virtual_screen.h"

#include <algorithm>

namespace tovrak::platform {

namespace {

bool OnScreen(int row, int col) {
  return row >= 1 && row <= VirtualScreen::kRows && col >= 1 && col <= VirtualScreen::kCols;
}

}  // namespace

VirtualScreen::VirtualScreen() { cells_.fill(Cell{}); }

Cell VirtualScreen::At(int row, int col) const {
  if (!OnScreen(row, col)) return Cell{};
  return cells_[Index(row, col)];
}

void VirtualScreen::Set(int row, int col, Cell cell) {
  if (!OnScreen(row, col)) return;
  cells_[Index(row, col)] = cell;
  dirty_.set(Index(row, col));
}

void VirtualScreen::MoveCursor(int row, int col) {
  cursorRow_ = std::clamp(row, 1, kRows);
  cursorCol_ = std::clamp(col, 1, kCols);
  wrapPending_ = false;
}

// A window that does not fit on the screen is refused; the old one stays.
void VirtualScreen::SetWindow(int top, int bottom) {
  if (top < 1 || bottom > kRows || top > bottom) return;
  windowTop_ = top;
  windowBottom_ = bottom;
}

void VirtualScreen::PutChar(uint8_t ch) {
  if (wrapPending_) Wrap();
  Set(cursorRow_, cursorCol_, Cell{ch, attr_});
  if (cursorCol_ < kCols) {
    ++cursorCol_;
  } else {
    wrapPending_ = true;
  }
}

void VirtualScreen::CarriageReturn() {
  cursorCol_ = 1;
  wrapPending_ = false;
}

// At the window's bottom row the window scrolls; elsewhere the cursor moves
// down, and below the window it stops at the screen's last row.
void VirtualScreen::LineFeed() {
  wrapPending_ = false;
  if (cursorRow_ == windowBottom_) {
    ScrollWindowUp();
  } else if (cursorRow_ < kRows) {
    ++cursorRow_;
  }
}

void VirtualScreen::Backspace() {
  if (cursorCol_ > 1) --cursorCol_;
  wrapPending_ = false;
}

// Moves the window's rows up a row as one block: a cell at a time costs too
// much when a long text scrolls at every line.
void VirtualScreen::ScrollWindowUp() {
  const int from = Index(windowTop_, 1);
  const int to = Index(windowBottom_, 1);
  std::copy(cells_.begin() + from + kCols, cells_.begin() + to + kCols, cells_.begin() + from);
  MarkDirty(from, to);
  ClearRows(windowBottom_, windowBottom_);
}

void VirtualScreen::ClearRows(int top, int bottom) {
  top = std::max(top, 1);
  bottom = std::min(bottom, kRows);
  if (top > bottom) return;
  // The rows are one run of cells: filled and marked at once.
  std::fill(cells_.begin() + Index(top, 1), cells_.begin() + Index(bottom, kCols) + 1, Cell{' ', attr_});
  MarkDirty(Index(top, 1), Index(bottom, kCols) + 1);
}

void VirtualScreen::ClearColumns(int row, int from, int to) {
  from = std::max(from, 1);
  to = std::min(to, kCols);
  if (row < 1 || row > kRows || from > to) return;
  std::fill(cells_.begin() + Index(row, from), cells_.begin() + Index(row, to) + 1, Cell{' ', attr_});
  MarkDirty(Index(row, from), Index(row, to) + 1);
}

// Word-wide: whole rows are marked at once when clearing and scrolling.
void VirtualScreen::MarkDirty(int from, int to) {
  constexpr size_t kCells = kRows * kCols;
  std::bitset<kCells> range;
  range.set();
  range >>= kCells - static_cast<size_t>(to - from);
  dirty_ |= range << static_cast<size_t>(from);
}

bool VirtualScreen::Dirty(int row, int col) const {
  return OnScreen(row, col) && dirty_.test(Index(row, col));
}

void VirtualScreen::Wrap() {
  CarriageReturn();
  LineFeed();
}

}  // namespace tovrak::platform
