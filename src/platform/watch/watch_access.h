// Who may watch a node: the door's own user, root, or a member (by primary or
// supplementary group) of the group the sysop names in TOVRAK_WATCH_GROUP.
// The peer of a Unix socket is known by the kernel's credentials.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace tovrak::platform {

struct PeerCredentials {
  uid_t uid = 0;
  gid_t gid = 0;
  std::vector<gid_t> groups;  // supplementary groups
};

struct WatchAccess {
  uid_t doorUid = 0;
  std::optional<gid_t> watchGroup;
};

bool PeerMayWatch(const PeerCredentials& peer, const WatchAccess& access);

// The refusal line a peer who may not watch is sent.
std::string WatchRefusal(const PeerCredentials& peer);

// The credentials of the process at the other end of a connected Unix socket.
std::optional<PeerCredentials> ReadPeerCredentials(int socketFd);

// This process's user, and the group `groupName` names ("" or unknown: none;
// an unknown name is reported in `problem`).
WatchAccess OwnWatchAccess(const std::string& groupName, std::string& problem);

}  // namespace tovrak::platform
