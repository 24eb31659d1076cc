#include <string>

#include "screen/clear_to_eol.h"
#include "screen/display_text.h"
#include "door/input_line.h"
#include "door/output_path.h"

namespace tovrak {

namespace {

struct EnterPrompt {
  std::string ansiText;   // centred on row 23, with markup
  std::string plainText;  // below the text, for a terminal without ANSI
  int plainNewLine;
  InputOptions input;
};

// The prompt on the bottom row of an ANSI screen, which is cleared again
// afterwards and the output position given back; on a plain terminal a line
// below the text. The input ends without a line end of its own.
void RunEnterPrompt(Door& door, const EnterPrompt& prompt) {
  const bool ansi = door.info.ansiOn;
  const int row = door.CurRow;
  const int col = door.CurCol;
  if (ansi) {
    ClearToEol(door, 23, 1, 0);
    DisplayText(door, prompt.ansiText, {.fg = 12, .row = 23, .centre = 1, .colourCodes = 1});
  } else {
    if (door.CurRow < 23) NewLines(door, 1);
    DisplayText(door, prompt.plainText, {.fg = 15, .newLine = prompt.plainNewLine});
  }
  door.noFinalNewLine = true;
  InputLine(door, prompt.input);
  if (ansi) {
    ClearToEol(door, 23, 1, 0);
    door.CurRow = row;
    door.CurCol = col;
  }
}

}  // namespace

void PressEnter(Door& door) {
  if (door.CurRow == 23) NewLines(door, 1);
  RunEnterPrompt(door, {.ansiText = " Press (%}ENTER}) to Continue ",
                        .plainText = std::string(27, ' ') + " Press (ENTER) to Continue ",
                        .plainNewLine = 0,
                        // A line without echo, ended by Enter.
                        .input = {.maxLen = 80, .echoFg = 0, .promptFg = 11, .echo = 0}});
}

void PressEnterOrExit(Door& door) {
  if (door.CurRow == 23) {
    NewLines(door, 1);
  } else {
    ClearToEol(door, 23, 1, 0);
  }
  RunEnterPrompt(door, {.ansiText = " Press (%}ENTER}) to Continue or (%}E}) to Exit ",
                        .plainText = std::string(20, ' ') + "Press (ENTER) to Continue or (E) to Exit",
                        .plainNewLine = 1,
                        // One hot key without echo.
                        .input = {.maxLen = 1, .echoFg = 10, .autoReturn = 1, .promptFg = 11, .echo = 0}});
}

}  // namespace tovrak
