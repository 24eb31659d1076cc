#include "platform/console/screen_renderer.h"

#include <array>

#include "platform/cp437.h"

namespace tovrak::platform {

namespace {

// PC colour numbers as ANSI colour digits; the table is its own inverse.
constexpr std::array<char, 8> kPcToAnsi = {'0', '4', '2', '6', '1', '5', '3', '7'};

void AppendMove(std::string& out, int row, int col) {
  out += "\x1b[" + std::to_string(row) + ';' + std::to_string(col) + 'H';
}

}  // namespace

// Plain 30-37 / 40-47 with 1 for a bright foreground and 5 for blink, so that
// any terminal shows it.
std::string SgrForAttr(uint8_t attr) {
  std::string sgr = "\x1b[0;";
  if ((attr & 0x08) != 0) sgr += "1;";
  if ((attr & 0x80) != 0) sgr += "5;";
  sgr += '3';
  sgr += kPcToAnsi[attr & 0x07];
  sgr += ";4";
  sgr += kPcToAnsi[(attr >> 4) & 0x07];
  sgr += 'm';
  return sgr;
}

std::string ScreenRenderer::Render(VirtualScreen& screen) { return Draw(screen, false); }

std::string ScreenRenderer::Reset() {
  shown_.fill(Cell{});
  lastAttr_ = -1;  // the first cell drawn states its colours
  cursorRow_ = 1;
  cursorCol_ = 1;
  return "\x1b[0m\x1b[2J\x1b[H";
}

std::string ScreenRenderer::RedrawAll(VirtualScreen& screen) {
  lastAttr_ = -1;
  cursorRow_ = 0;
  cursorCol_ = 0;
  cursorVisible_ = !screen.CursorVisible();  // not known: say it again
  return Draw(screen, true);
}

// Cells written since the last render that the terminal does not already
// show (or every cell), then the cursor.
std::string ScreenRenderer::Draw(VirtualScreen& screen, bool everyCell) {
  std::string out;
  for (int row = 1; row <= VirtualScreen::kRows; ++row) {
    for (int col = 1; col <= VirtualScreen::kCols; ++col) {
      if (!everyCell && !screen.Dirty(row, col)) continue;
      const Cell cell = screen.At(row, col);
      Cell& shown = shown_[(row - 1) * VirtualScreen::kCols + (col - 1)];
      if (!everyCell && cell == shown) continue;
      DrawCell(out, row, col, cell);
      shown = cell;
    }
  }
  screen.ClearDirty();
  PlaceCursor(out, screen);
  return out;
}

void ScreenRenderer::DrawCell(std::string& out, int row, int col, Cell cell) {
  if (row != cursorRow_ || col != cursorCol_) AppendMove(out, row, col);
  if (cell.attr != lastAttr_) {
    out += SgrForAttr(cell.attr);
    lastAttr_ = cell.attr;
  }
  out += Cp437ToUtf8(cell.ch);
  // After column 80 a terminal may wrap now or at the next character: the
  // position is not known, so the next cell moves there explicitly.
  cursorRow_ = row;
  cursorCol_ = col < VirtualScreen::kCols ? col + 1 : 0;
}

void ScreenRenderer::PlaceCursor(std::string& out, const VirtualScreen& screen) {
  if (screen.CursorRow() != cursorRow_ || screen.CursorCol() != cursorCol_) {
    AppendMove(out, screen.CursorRow(), screen.CursorCol());
    cursorRow_ = screen.CursorRow();
    cursorCol_ = screen.CursorCol();
  }
  if (screen.CursorVisible() != cursorVisible_) {
    out += screen.CursorVisible() ? "\x1b[?25h" : "\x1b[?25l";
    cursorVisible_ = screen.CursorVisible();
  }
}

}  // namespace tovrak::platform
