/*
 * Renders a virtual screen as text for golden transcripts: every row's glyphs numbered from 01,
 * then the same rows' colours as run-length runs, then the cursor position and whether it is
 * shown. StyleRuns groups adjacent columns with equal CellStyle and names each group with
 * StyleText.
 */
#include "screen_snapshot.h"

namespace tovrak::golden {
namespace {

using e2e::CellStyle;
using e2e::TermEmulator;

// "fg/bg" with "b" for bold and "k" for blink.
std::string StyleText(const CellStyle& style) {
  return std::to_string(style.fg) + "/" + std::to_string(style.bg) + (style.bold ? "b" : "") + (style.blink ? "k" : "");
}

// A row's colours as "style*count" runs, left to right.
std::string StyleRuns(const TermEmulator& screen, int row) {
  std::string runs;
  // col advances only in the inner loop, which always takes at least the cell it starts on, so
  // each pass adds one run.
  for (int col = 1; col <= TermEmulator::kCols;) {
    const CellStyle style = screen.StyleAt(row, col);
    int count = 0;
    while (col <= TermEmulator::kCols && screen.StyleAt(row, col) == style) {
      ++col;
      ++count;
    }
    runs += (runs.empty() ? "" : " ") + StyleText(style) + "*" + std::to_string(count);
  }
  return runs;
}

std::string Numbered(int row, const std::string& text) {
  // Rows below 10 get a leading zero, so row 1 prints as 01 and the columns line up.
  return (row < 10 ? "0" : "") + std::to_string(row) + "|" + text + "\n";
}

}  // namespace

std::string Snapshot(const TermEmulator& screen) {
  std::string text;
  for (int row = 1; row <= TermEmulator::kRows; ++row) text += Numbered(row, screen.Row(row));
  for (int row = 1; row <= TermEmulator::kRows; ++row) text += Numbered(row, StyleRuns(screen, row));
  text += "cursor " + std::to_string(screen.cursor_row()) + "," + std::to_string(screen.cursor_col()) +
          (screen.cursor_visible() ? " shown" : " hidden") + "\n";
  return text;
}

}  // namespace tovrak::golden
