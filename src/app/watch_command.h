// `tovrak watch [NODE]`: the sysop attaches this terminal to a running node
// as its console, or lists the running nodes. Needs no drop file and no
// configuration, only TOVRAK_WATCH_DIR, which must be a directory nobody but
// its owner can write; only a door run by that owner or root is talked to.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/watch/watch_protocol.h"

namespace tovrak {

// The exit code: 0 after a detach or a listing, 1 when the node cannot be
// watched or the directory is not to be trusted, 2 for a bad command.
int RunWatchCommand(const std::optional<std::string>& node);

// A node found in the watch directory: its door's status, or why it could
// not be had (the door refused, did not answer, or is not to be trusted).
struct NodeEntry {
  int node = 0;
  std::optional<platform::NodeStatus> status;
  std::string problem;
};

// The nodes whose doors listen in `dir` (owned by `owner`), by node number;
// sockets no door listens on any more are left out.
std::vector<NodeEntry> RunningNodes(const std::string& dir, uid_t owner);

// The listing: a heading and a line per node, or a line saying there is
// none. What the doors sent is shown with its control bytes blanked.
std::string NodeListing(const std::vector<NodeEntry>& nodes);

}  // namespace tovrak
