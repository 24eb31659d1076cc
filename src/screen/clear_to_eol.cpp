#include "screen/clear_to_eol.h"

#include "screen/display_text.h"
#include "door/output_path.h"

namespace tovrak {

void ClearToEol(Door& door, int row, int col, int bg) {
  if (row < 1 || row > 23 || col < 1 || col > 80) return;
  const std::string erase = AnsiColourSequence(door, 15, bg) + "\x1b[0K";

  // Locally without the line end a console write would add: at row 23 it would
  // scroll the sysop's screen away from what the caller sees.
  door.console.Screen().MoveCursor(row, col);
  WriteLocal(door, erase);
  if (door.HasCaller()) {
    DisplayText(door, "", {.row = row, .col = col});
    WriteRemote(door, erase);
  }
  DisplayText(door, "", {.row = door.CurRow, .col = door.CurCol});
  door.console.Screen().MoveCursor(door.CurRow, door.CurCol);
  door.console.Refresh();
}

}  // namespace tovrak
