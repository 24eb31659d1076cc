// What the door shows the sysop alone: on the local screen, and as a dated
// line in TOVRAK.LOG when no sysop console is attached, so that a problem is
// never silent.
#pragma once

#include <string>

#include "quorvax/door.h"

namespace tovrak {

// Appends a dated line to TOVRAK.LOG in the working directory.
void LogForSysop(const Door& door, const std::string& text);

// Writes `text` at `row`, `col` (0: where the cursor is) of the local screen in
// `attr`, not to the caller, with a line end when `newLine`.
void WriteLocalAt(Door& door, const std::string& text, int row, int col, uint8_t attr, bool newLine = false);
// The same, also logged when no console is attached.
void ShowLocalOnly(Door& door, const std::string& text, int row, int col, uint8_t attr, bool newLine = false);

// Clears the local screen only.
void ClearLocalScreen(Door& door);

// Waits up to `seconds`, ended early by a key on the sysop's keyboard.
void PauseForLocalKey(Door& door, int seconds);

}  // namespace tovrak
