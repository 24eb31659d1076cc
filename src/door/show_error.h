// The fault report: the message on the local screen, a line in QUORVA.ERR,
// and the end of the run without any write-back.
#pragma once

#include <string>

#include "door/session.h"

namespace tovrak {

// The text of a fault number ("Undefined error" for a number the door never reports).
const char* FaultMessage(int number);

// The line appended to QUORVA.ERR for a fault at `line`, at `when`, without the line end.
std::string ErrorLogLine(int number, int line, const platform::WallTime& when);

// Clears the local screen, rings the bell and draws "ERROR!" in big letters:
// the start of every fault screen.
void ShowErrorBanner(Output& out);

// Shows the fault, appends its line to QUORVA.ERR, releases the caller's line
// and ends the run. Never returns. `detail` (which file, which device) goes to
// TOVRAK.LOG only.
[[noreturn]] void ShowError(Session& session, int number, int line, const std::string& detail = "");

}  // namespace tovrak
