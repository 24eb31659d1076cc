// A virtual screen as text for the golden transcripts: the 25 rows, then
// each row's colours as runs, then the cursor.
#pragma once

#include "../e2e/term_emulator.h"

#include <string>

namespace tovrak::golden {

std::string Snapshot(const e2e::TermEmulator& screen);

}  // namespace tovrak::golden
