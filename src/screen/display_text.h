// The one operation that shows text: position, colour, the colour-code
// markup, and the same result on the sysop's screen and the caller's line.
#pragma once

#include <string>
#include <string_view>

#include "screen/output.h"

namespace tovrak {

enum class CaseMode { kKeep, kUpper, kLower };

// How DisplayText shows a text. A row or column of 0 keeps the cursor's.
struct TextOptions {
  int fg = 15;                         // foreground colour 0..15
  int bg = 0;                          // background colour 0..7
  bool blink = false;                  // the base colour blinks
  bool bell = false;                   // BEL to the caller after the text
  int row = 0;                         // nonzero: CurRow is set to it first
  int col = 0;                         // nonzero: CurCol is set to it first
  bool newLine = false;                // one line end after the text
  bool centre = false;                 // centred on the 80-column line
  CaseMode caseMode = CaseMode::kKeep;  // shown in upper or lower case
  bool colourCodes = false;            // the colour-code markup is interpreted
};

// One complete 10-character SGR sequence for a colour pair: ESC "[a;3x;4ym".
std::string AnsiColourSequence(const Output& out, int fg, int bg);

// The door's cursor positioning: ESC "[row;colf".
std::string CursorPosition(int row, int col);

void DisplayText(Output& out, std::string_view text, const TextOptions& options);

// Clears both screens to `colour`'s background and puts the cursor home on
// both, whether or not the caller's terminal homes it on a clear. Returns the
// background used: `colour` normalised to 0..7.
int ClearScreen(Output& out, int colour);

}  // namespace tovrak
