// The sysop's console of a run with a caller: the terminal device named by
// TOVRAK_CONSOLE, never the caller's own.
#pragma once

#include <string>

namespace tovrak::platform {

// Opens `path` for the sysop's console. Returns the descriptor, or -1 with
// `refusal` saying why: it cannot be opened, it is not a terminal, or it is
// the caller's own line (the device on standard input or output, the device
// `portSetting` names, or /dev/tty while the caller's line is the controlling
// terminal).
int OpenSysopConsole(const std::string& path, const std::string& portSetting, std::string& refusal);

}  // namespace tovrak::platform
