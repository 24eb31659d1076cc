// A screen is written as
//   01|the row's text, trailing blanks trimmed
//   ... all 25 rows ...
//   colours 05: 1-25 white, 26-52 bright red on blue blink, 53-80 white
//   cursor 22,52
// A "colours" line comes for each row whose colours differ from the screen
// before (the first screen of a visit: from a blank white-on-black one),
// and names the whole row as runs: the columns (from 1; "7" for one
// column, "1-25" for several), the foreground ("bright" when bold), then
// " on" the background unless it is black, then "blink" when it blinks.
// "colours as before" when no row's colours changed. The last line is the
// cursor's row and column, and "hidden" when it is hidden.
#include "caller_screen_text.h"

namespace tovrak::golden {
namespace {

using e2e::CellStyle;
using e2e::TermEmulator;

constexpr std::string_view kColourNames[] = {"black", "red", "green", "yellow", "blue", "magenta", "cyan", "white"};

std::string TwoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

std::string StyleText(const CellStyle& style) {
  std::string text = (style.bold ? "bright " : "") + std::string(kColourNames[style.fg & 7]);
  if (style.bg != 0) text += " on " + std::string(kColourNames[style.bg & 7]);
  return style.blink ? text + " blink" : text;
}

bool SameColours(const TermEmulator& screen, const TermEmulator& previous, int row) {
  for (int col = 1; col <= TermEmulator::kCols; ++col) {
    if (!(screen.StyleAt(row, col) == previous.StyleAt(row, col))) return false;
  }
  return true;
}

std::string ColourRuns(const TermEmulator& screen, int row) {
  std::string runs;
  for (int col = 1; col <= TermEmulator::kCols;) {
    const int first = col;
    const CellStyle style = screen.StyleAt(row, col);
    while (col <= TermEmulator::kCols && screen.StyleAt(row, col) == style) ++col;
    const std::string columns = std::to_string(first) + (col - 1 > first ? "-" + std::to_string(col - 1) : "");
    runs += (runs.empty() ? "" : ", ") + columns + " " + StyleText(style);
  }
  return runs;
}

std::string Trimmed(std::string row) { return row.erase(row.find_last_not_of(' ') + 1); }

}  // namespace

std::string CallerScreenText(const TermEmulator& screen, const TermEmulator& previous) {
  std::string text;
  for (int row = 1; row <= TermEmulator::kRows; ++row) text += TwoDigits(row) + "|" + Trimmed(screen.Row(row)) + "\n";
  std::string colours;
  for (int row = 1; row <= TermEmulator::kRows; ++row) {
    if (!SameColours(screen, previous, row)) colours += "colours " + TwoDigits(row) + ": " + ColourRuns(screen, row) + "\n";
  }
  text += colours.empty() ? "colours as before\n" : colours;
  return text + "cursor " + std::to_string(screen.cursor_row()) + "," + std::to_string(screen.cursor_col()) +
         (screen.cursor_visible() ? "" : " hidden") + "\n";
}

}  // namespace tovrak::golden
