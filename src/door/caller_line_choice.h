// Which line the caller is on: what the port setting names (--port, else
// TOVRAK_PORT); else the descriptor a DOOR32.SYS hands over, checked against
// its comm type; else standard input and output.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/caller_info.h"
#include "platform/line/caller_line.h"
#include "platform/clock.h"

namespace tovrak {

struct OpenedCallerLine {
  std::unique_ptr<platform::CallerLine> line;
  std::string note;  // for TOVRAK.LOG: how a DOOR32.SYS without a handle was taken; else empty
};

// Opens the caller's line for the record the drop file filled. `consoleFd`
// is the sysop's terminal (-1 for none). Throws Fault 68, naming the drop
// file, the descriptor and what it is, when a DOOR32.SYS handle is not what
// its comm type needs, or is the sysop's own terminal.
OpenedCallerLine OpenRunCallerLine(const CallerInfo& info, const platform::PortSetting& port, int consoleFd,
                                   platform::Clock& clock);

// The port setting of the run: `option` (--port) when given, else
// `environment` (TOVRAK_PORT).
platform::PortSetting ChoosePort(const std::optional<std::string>& option, const std::string& environment);

// The inherited descriptor the caller's line is on, when it is not standard
// input and output.
std::optional<int> CallerLineDescriptor(const CallerInfo& info, const platform::PortSetting& port);

}  // namespace tovrak
