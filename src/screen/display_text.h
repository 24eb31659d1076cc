// The one operation that shows text: position, colour, the colour-code
// markup, and the same result on the sysop's screen and the caller's line.
#pragma once

#include <string>

#include "door/door.h"

namespace tovrak {

// How DisplayText shows a text. Zero means "off" or "keep", as the fields say.
struct TextOptions {
  int fg = 15;          // foreground colour 0..15
  int bg = 0;           // background colour 0..7
  int blink = 0;        // nonzero: the base colour blinks
  int bell = 0;         // nonzero: BEL to the caller after the text
  int row = 0;          // nonzero: CurRow is set to it first
  int col = 0;          // nonzero: CurCol is set to it first
  int newLine = 0;      // nonzero: one line end after the text
  int centre = 0;       // 1: centred on the 80-column line
  int caseMode = 0;     // 1 upper case, -1 lower case, else unchanged
  int colourCodes = 0;  // nonzero: the colour-code markup is interpreted
};

// The SGR pieces for a colour pair: FgPart is ESC "[a;3x;", BgPart "4ym".
void AnsiColour(const Door& door, int fg, int bg, std::string& fgPart, std::string& bgPart);
// AnsiColour's two pieces joined: one complete 10-character SGR sequence.
std::string AnsiColourSequence(const Door& door, int fg, int bg);

// The door's cursor positioning: ESC "[row;colf".
std::string CursorPosition(int row, int col);

// Shows `text`; a case change asked for by caseMode is written back into it.
void DisplayText(Door& door, std::string& text, const TextOptions& options);
void DisplayText(Door& door, const std::string& text, const TextOptions& options);

// Clears both screens to `colour`'s background, normalised in place to 0..7,
// and puts the cursor home on both, whether or not the caller's terminal
// homes it on a clear.
void ClearScreen(Door& door, int& colour);
void ClearScreen(Door& door, int&& colour);

}  // namespace tovrak
