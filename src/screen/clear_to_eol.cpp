#include "screen/clear_to_eol.h"

#include "screen/display_text.h"

namespace tovrak {

void ClearToEol(Output& out, int row, int col, int bg) {
  if (row < 1 || row > 23 || col < 1 || col > 80) return;
  const std::string erase = AnsiColourSequence(out, 15, bg) + "\x1b[0K";

  // Locally without the line end a console write would add: at row 23 it would
  // scroll the sysop's screen away from what the caller sees.
  out.console.Screen().MoveCursor(row, col);
  WriteLocal(out, erase);
  if (out.HasCaller()) {
    DisplayText(out, "", {.row = row, .col = col});
    WriteRemote(out, erase);
  }
  DisplayText(out, "", {.row = out.CurRow, .col = out.CurCol});
  out.console.Screen().MoveCursor(out.CurRow, out.CurCol);
  out.console.Refresh();
}

}  // namespace tovrak
