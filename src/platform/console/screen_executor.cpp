#include "platform/console/screen_executor.h"

#include <algorithm>
#include <array>

namespace tovrak::platform {

namespace {

constexpr uint8_t kDefaultAttr = 0x07;
constexpr uint8_t kBright = 0x08;
constexpr uint8_t kBlink = 0x80;
constexpr uint8_t kFgColour = 0x07;
constexpr uint8_t kBgColour = 0x70;

// ANSI colour order (black red green yellow blue magenta cyan white) as PC
// colour numbers; the table is its own inverse.
constexpr std::array<uint8_t, 8> kAnsiToPc = {0, 4, 2, 6, 1, 5, 3, 7};

// Parameter i, or -1 when it is missing.
int Arg(const int* params, int count, int i) { return i < count ? params[i] : -1; }
// A count or position parameter: missing or 0 means 1.
int AtLeastOne(int value) { return value < 1 ? 1 : value; }

uint8_t WithFg(uint8_t attr, int colour) {
  return static_cast<uint8_t>((attr & ~kFgColour) | colour);
}
uint8_t WithBg(uint8_t attr, int colour) {
  return static_cast<uint8_t>((attr & ~kBgColour) | (colour << 4));
}
uint8_t SwapColours(uint8_t attr) {
  const int fg = attr & kFgColour;
  const int bg = (attr & kBgColour) >> 4;
  return WithBg(WithFg(attr, bg), fg);
}

// One SGR code applied to a PC attribute. While reversed, the colours the
// codes name are stored swapped, so that they show as asked.
uint8_t ApplySgr(uint8_t attr, int code, bool& reverse) {
  if (code == 0) {
    reverse = false;
    return kDefaultAttr;
  }
  if (code == 1) return attr | kBright;
  if (code == 22) return attr & ~kBright;
  if (code == 5) return attr | kBlink;
  if (code == 25) return attr & ~kBlink;
  if ((code == 7 && !reverse) || (code == 27 && reverse)) {
    reverse = !reverse;
    return SwapColours(attr);
  }
  int fg = -1;
  int bg = -1;
  if (code >= 30 && code <= 37) fg = kAnsiToPc[code - 30];
  if (code == 39) fg = 7;
  if (code >= 40 && code <= 47) bg = kAnsiToPc[code - 40];
  if (code == 49) bg = 0;
  if (reverse) std::swap(fg, bg);
  if (fg >= 0) attr = WithFg(attr, fg);
  if (bg >= 0) attr = WithBg(attr, bg);
  return attr;
}

bool InWindow(const VirtualScreen& screen, int row) {
  return row >= screen.WindowTop() && row <= screen.WindowBottom();
}

void ClearWindowAndHome(VirtualScreen& screen) {
  screen.ClearRows(screen.WindowTop(), screen.WindowBottom());
  screen.MoveCursor(screen.WindowTop(), 1);
}

// ED: 0 cursor to the window's end, 1 window start to cursor, 2 whole window.
void EraseInDisplay(VirtualScreen& screen, int mode) {
  const int row = screen.CursorRow();
  const int col = screen.CursorCol();
  if (mode == 2) {
    ClearWindowAndHome(screen);
  } else if (mode == 0) {
    if (InWindow(screen, row)) screen.ClearColumns(row, col, VirtualScreen::kCols);
    screen.ClearRows(std::max(row + 1, screen.WindowTop()), screen.WindowBottom());
  } else if (mode == 1) {
    screen.ClearRows(screen.WindowTop(), std::min(row - 1, screen.WindowBottom()));
    if (InWindow(screen, row)) screen.ClearColumns(row, 1, col);
  }
}

// EL: 0 cursor to column 80, 1 column 1 to cursor, 2 whole line.
void EraseInLine(VirtualScreen& screen, int mode) {
  const int row = screen.CursorRow();
  const int col = screen.CursorCol();
  if (mode == 0) screen.ClearColumns(row, col, VirtualScreen::kCols);
  if (mode == 1) screen.ClearColumns(row, 1, col);
  if (mode == 2) screen.ClearColumns(row, 1, VirtualScreen::kCols);
}

// A B C D: relative moves; rows stay inside the window.
void MoveRelative(VirtualScreen& screen, uint8_t final, int n) {
  int row = screen.CursorRow();
  int col = screen.CursorCol();
  if (final == 'A') row -= n;
  if (final == 'B') row += n;
  if (final == 'C') col += n;
  if (final == 'D') col -= n;
  if (final == 'A' || final == 'B') {
    row = std::clamp(row, screen.WindowTop(), screen.WindowBottom());
  }
  screen.MoveCursor(row, col);
}

void SetCursorMode(VirtualScreen& screen, const int* params, int count, uint8_t final) {
  if (final != 'h' && final != 'l') return;
  for (int i = 0; i < count; ++i) {
    if (params[i] == 25) screen.SetCursorVisible(final == 'h');
  }
}

}  // namespace

void ScreenExecutor::Print(uint8_t ch) { screen_.PutChar(ch); }

void ScreenExecutor::Control(uint8_t code) {
  switch (code) {
    case 0x08:
      screen_.Backspace();
      break;
    case 0x0A:
      screen_.LineFeed();
      break;
    case 0x0C:
      ClearWindowAndHome(screen_);
      break;
    case 0x0D:
      screen_.CarriageReturn();
      break;
    default:
      break;  // BEL: the local screen stays silent
  }
}

void ScreenExecutor::CsiDispatch(const int* params, int count, char privateMarker, uint8_t final) {
  if (privateMarker == '?') {
    SetCursorMode(screen_, params, count, final);
    return;
  }
  if (privateMarker != 0) return;
  const int first = Arg(params, count, 0);
  switch (final) {
    case 'H':
    case 'f':
      MoveCursorInWindow(AtLeastOne(first), AtLeastOne(Arg(params, count, 1)));
      break;
    case 'A':
    case 'B':
    case 'C':
    case 'D':
      MoveRelative(screen_, final, AtLeastOne(first));
      break;
    case 'J':
      EraseInDisplay(screen_, std::max(first, 0));
      break;
    case 'K':
      EraseInLine(screen_, std::max(first, 0));
      break;
    case 'm':
      SelectGraphicRendition(params, count);
      break;
    case 's':
      EscDispatch('7');
      break;
    case 'u':
      EscDispatch('8');
      break;
    default:
      break;  // other control functions do nothing here
  }
}

void ScreenExecutor::EscDispatch(uint8_t final) {
  if (final == '7') {
    savedRow_ = screen_.CursorRow();
    savedCol_ = screen_.CursorCol();
  } else if (final == '8') {
    screen_.MoveCursor(savedRow_, savedCol_);
  }
}

void ScreenExecutor::SelectGraphicRendition(const int* params, int count) {
  uint8_t attr = screen_.Attr();
  if (count == 0) attr = ApplySgr(attr, 0, reverse_);
  for (int i = 0; i < count; ++i) attr = ApplySgr(attr, std::max(params[i], 0), reverse_);
  screen_.SetAttr(attr);
}

// Rows count from the window's top and stay inside it; columns 1 to 80.
void ScreenExecutor::MoveCursorInWindow(int row, int col) {
  const int top = screen_.WindowTop();
  const int screenRow = std::clamp(top + row - 1, top, screen_.WindowBottom());
  screen_.MoveCursor(screenRow, std::clamp(col, 1, VirtualScreen::kCols));
}

}  // namespace tovrak::platform
