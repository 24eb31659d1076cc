// `tovrak watch [NODE]`: the sysop attaches this terminal to a running node
// as its console, or lists the running nodes. Needs no drop file and no
// configuration, only TOVRAK_WATCH_DIR.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/watch_protocol.h"

namespace tovrak {

// The exit code: 0 after a detach or a listing, 1 when the node cannot be
// watched, 2 for a bad command.
int RunWatchCommand(const std::optional<std::string>& node);

// The nodes whose doors answer in `dir`, by node number; stale sockets and
// doors that refuse this user are left out (each refusal added to `refusals`).
std::vector<platform::NodeStatus> RunningNodes(const std::string& dir, std::vector<std::string>& refusals);

// The listing: a heading and a line per node, or a line saying there is none.
std::string NodeListing(const std::vector<platform::NodeStatus>& nodes);

}  // namespace tovrak
