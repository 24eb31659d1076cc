/*
 * Draws one horizontal or vertical line of box characters and joins it to lines already on the
 * local screen. DrawLine clamps the start and clips the length. CharsFor picks the line and end
 * characters for the caps and kind. BuildLine reads each covered cell of the console's virtual
 * screen, swaps in a crossing character where one is needed, then writes the end caps. The result
 * goes out through DisplayText, in one piece when horizontal or one cell per row when vertical,
 * and the cursor is put back where it was.
 */
#include "screen/draw_line.h"

#include <algorithm>

#include "screen/display_text.h"

namespace tovrak {

namespace {
struct LineChars {
  uint8_t line;
  uint8_t firstCap;  // left or top
  uint8_t lastCap;   // right or bottom
};

// Looks up the caps and kind pair in kTable. Any pair not listed, such as caps 1 with kind 1 or an
// unknown kind, gets the default row below. With caps 0 the cap fields are never read, because
// BuildLine only writes caps when caps is nonzero.
LineChars CharsFor(bool horizontal, int caps, int kind) {
  struct Entry {
    int caps, kind;
    LineChars horizontal, vertical;
  };
  static constexpr Entry kTable[] = {
      {0, 1, {196, 0, 0}, {179, 0, 0}},        {0, 2, {205, 0, 0}, {186, 0, 0}},
      {1, 2, {205, 198, 181}, {186, 210, 208}}, {2, 1, {196, 199, 182}, {179, 209, 207}},
      {2, 2, {205, 204, 185}, {186, 203, 202}},
  };
  for (const Entry& entry : kTable) {
    if (entry.caps == caps && entry.kind == kind) return horizontal ? entry.horizontal : entry.vertical;
  }
  return horizontal ? LineChars{196, 195, 180} : LineChars{179, 194, 193};
}

// The character drawn over `under`: a crossing where the line meets another.
uint8_t CrossingChar(bool horizontal, uint8_t line, uint8_t under) {
  // Only 205 and 186, the line codes of kind 2, count as double. Under any other cell, including
  // one that holds no line, the line keeps its own character.
  const bool doubleLine = line == 205 || line == 186;
  if (horizontal && under == 186) return doubleLine ? 206 : 215;
  if (horizontal && under == 179) return doubleLine ? 216 : 197;
  if (!horizontal && under == 205) return doubleLine ? 206 : 216;
  if (!horizontal && under == 196) return doubleLine ? 215 : 197;
  return line;
}

// The caps are written after the crossings, so an end that lands on another line shows the cap,
// not a crossing. With length 1 both ends are the same cell, and the last cap wins.
std::string BuildLine(const Output& out, bool horizontal, int row, int col, int length, int caps, const LineChars& chars) {
  std::string cells;
  for (int i = 0; i < length; ++i) {
    const platform::Cell under = out.console.Screen().At(horizontal ? row : row + i, horizontal ? col + i : col);
    cells += static_cast<char>(CrossingChar(horizontal, chars.line, under.ch));
  }
  if (caps != 0 && !cells.empty()) {
    cells.front() = static_cast<char>(chars.firstCap);
    cells.back() = static_cast<char>(chars.lastCap);
  }
  return cells;
}
}  // namespace

LinePlace DrawLine(Output& out, int row, int col, int length, LineDirection direction, int caps, int kind, int fg,
                   int bg) {
  // Clamping comes before clipping: row 30 becomes 22, and a length below 2 grows to 2 before it
  // can be cut.
  length = std::max(length, 2);
  row = std::clamp(row, 1, 22);
  col = std::clamp(col, 1, 80);
  const int savedRow = out.CurRow;
  const int savedCol = out.CurCol;

  const bool horizontal = direction == LineDirection::kHorizontal;
  // Clipping stops short of column 80 and row 23. Column 70 with length 20 gives 80 - 70 = 10
  // cells, columns 70 to 79. At column 80 the length becomes 0 and nothing is drawn.
  if (horizontal && col + length > 80) length = 80 - col;
  if (!horizontal && row + length > 23) length = 23 - row;
  const std::string cells = BuildLine(out, horizontal, row, col, length, caps, CharsFor(horizontal, caps, kind));
  if (horizontal) {
    DisplayText(out, cells, {.fg = fg, .bg = bg, .row = row, .col = col});
  } else {
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
      DisplayText(out, std::string(1, cells[i]), {.fg = fg, .bg = bg, .row = row + i, .col = col});
    }
  }
  // An empty write at the saved place moves the cursor back, so CurRow and CurCol end as they were
  // before the call.
  DisplayText(out, "", {.row = savedRow, .col = savedCol});
  return {row, col, length};
}

}  // namespace tovrak
