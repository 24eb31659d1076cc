// Which line the caller is on: what TOVRAK_PORT names; else the descriptor
// the drop file handed over (DOOR32.SYS: a telnet socket or a serial
// device); else standard input and output.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/caller_info.h"
#include "platform/caller_line.h"
#include "platform/clock.h"

namespace tovrak {

// Opens the caller's line for the record the drop file filled. `consoleFd`
// is the sysop's terminal (-1 for none). Throws Fault 68 when the handed
// descriptor is not open, or is the sysop's own terminal.
std::unique_ptr<platform::CallerLine> OpenRunCallerLine(const CallerInfo& info, const std::string& portSetting,
                                                        int consoleFd, platform::Clock& clock);

// The inherited descriptor the caller's line is on, when it is not standard
// input and output.
std::optional<int> CallerLineDescriptor(const CallerInfo& info, const std::string& portSetting);

}  // namespace tovrak
