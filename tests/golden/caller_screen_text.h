// The caller's screen as text for the golden transcripts (caller.screens.txt).
#pragma once

#include "../e2e/term_emulator.h"

#include <string>

namespace tovrak::golden {

// `screen`'s rows, then the colours of the rows whose colours differ from `previous`'s, then the cursor.
std::string CallerScreenText(const e2e::TermEmulator& screen, const e2e::TermEmulator& previous);

}  // namespace tovrak::golden
