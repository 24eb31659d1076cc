#include "platform/console/virtual_screen.h"

#include <algorithm>

namespace tovrak::platform {

VirtualScreen::VirtualScreen(int rows)
    : rows_(std::max(rows, 1)),
      cells_(static_cast<size_t>(rows_) * kCols),
      dirty_(cells_.size()),
      windowBottom_(std::min(rows_, 23)) {}


Cell VirtualScreen::At(int row, int col) const {
  if (!OnScreen(row, col)) return Cell{};
  return cells_[Index(row, col)];
}

void VirtualScreen::Set(int row, int col, Cell cell) {
  if (!OnScreen(row, col)) return;
  cells_[Index(row, col)] = cell;
  dirty_[Index(row, col)] = true;
}

void VirtualScreen::MoveCursor(int row, int col) {
  cursorRow_ = std::clamp(row, 1, rows_);
  cursorCol_ = std::clamp(col, 1, kCols);
  wrapPending_ = false;
}

// A window that does not fit on the screen is refused; the old one stays.
void VirtualScreen::SetWindow(int top, int bottom) {
  if (top < 1 || bottom > rows_ || top > bottom) return;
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
  } else if (cursorRow_ < rows_) {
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
  bottom = std::min(bottom, rows_);
  if (top > bottom) return;
  // The rows are one run of cells: filled and marked at once.
  std::fill(cells_.begin() + Index(top, 1), cells_.begin() + Index(bottom, kCols) + 1, Cell{' ', attr_});
  MarkDirty(Index(top, 1), Index(bottom, kCols) + 1);
}

void VirtualScreen::ClearColumns(int row, int from, int to) {
  from = std::max(from, 1);
  to = std::min(to, kCols);
  if (row < 1 || row > rows_ || from > to) return;
  std::fill(cells_.begin() + Index(row, from), cells_.begin() + Index(row, to) + 1, Cell{' ', attr_});
  MarkDirty(Index(row, from), Index(row, to) + 1);
}

void VirtualScreen::MarkDirty(int from, int to) { std::fill(dirty_.begin() + from, dirty_.begin() + to, true); }

bool VirtualScreen::Dirty(int row, int col) const {
  return OnScreen(row, col) && dirty_[Index(row, col)];
}

void VirtualScreen::Wrap() {
  CarriageReturn();
  LineFeed();
}

}  // namespace tovrak::platform
