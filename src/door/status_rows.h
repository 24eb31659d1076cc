// Direct cell writes on the sysop's two bottom rows (24 and 25), which the
// status line and the key help share: the window is opened to 25 rows while
// they are drawn and set back to rows 1 to 23 afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "door/run_state.h"
#include "screen/output.h"

namespace tovrak {

inline constexpr uint8_t kStatusAttr = 0x70;      // black on white
inline constexpr uint8_t kNodeAttr = 0x4E;        // yellow on red
inline constexpr uint8_t kStatusBlinkAttr = 0xF0; // blinking black on white

// Hides the cursor, opens the window to 25 rows, blanks rows 24 and 25 in
// black on white and writes `nodeNumber` at 24, 1 (with a blank after it
// below 10). Returns the column after the node number.
int OpenStatusRows(Output& out, int nodeNumber);
// Writes `text` cell by cell from `row`, `col` in `attr`; cells past column
// 80 are dropped. Returns the column after the text.
int PutCells(Output& out, int row, int col, std::string_view text, uint8_t attr = kStatusAttr);
// Window back to rows 1 to 23, colour 15 on 0, the cursor visible at
// CurRow, CurCol, and the sysop's terminal brought up to date.
void CloseStatusRows(Output& out);

// hh:mm of the wall clock.
std::string ClockTime(const RunState& run);

}  // namespace tovrak
