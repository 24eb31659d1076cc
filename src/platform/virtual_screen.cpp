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

void VirtualScreen::ScrollWindowUp() {
  for (int row = windowTop_; row < windowBottom_; ++row) {
    for (int col = 1; col <= kCols; ++col) Set(row, col, At(row + 1, col));
  }
  ClearRows(windowBottom_, windowBottom_);
}

void VirtualScreen::ClearRows(int top, int bottom) {
  top = std::max(top, 1);
  bottom = std::min(bottom, kRows);
  for (int row = top; row <= bottom; ++row) ClearColumns(row, 1, kCols);
}

void VirtualScreen::ClearColumns(int row, int from, int to) {
  from = std::max(from, 1);
  to = std::min(to, kCols);
  for (int col = from; col <= to; ++col) Set(row, col, Cell{' ', attr_});
}

bool VirtualScreen::Dirty(int row, int col) const {
  return OnScreen(row, col) && dirty_.test(Index(row, col));
}

void VirtualScreen::Wrap() {
  CarriageReturn();
  LineFeed();
}

}  // namespace tovrak::platform
