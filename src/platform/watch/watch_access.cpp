/*
 * Decides whether the process at the other end of a Unix socket may watch the node, and gathers
 * what that decision compares. The peer's kernel credentials come from getsockopt; the door's own
 * effective user and named watch group come from the process and the group database. WatchRefusal
 * words the answer when PeerMayWatch says no.
 */
#include "platform/watch/watch_access.h"

#include <grp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tovrak::platform {

bool PeerMayWatch(const PeerCredentials& peer, const WatchAccess& access) {
  // Root and the door's user pass even when no watch group is set.
  if (peer.uid == 0 || peer.uid == access.doorUid) return true;
  if (!access.watchGroup) return false;
  const gid_t group = *access.watchGroup;
  return peer.gid == group || std::find(peer.groups.begin(), peer.groups.end(), group) != peer.groups.end();
}

std::string WatchRefusal(const PeerCredentials& peer) {
  return "user " + std::to_string(peer.uid) + " may not watch this node";
}

std::optional<PeerCredentials> ReadPeerCredentials(int socketFd) {
  ucred cred{};
  socklen_t size = sizeof cred;
  if (getsockopt(socketFd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0) return std::nullopt;
  PeerCredentials peer{cred.uid, cred.gid, {}};
  // The peer's supplementary groups as they were when it connected.
  std::vector<gid_t> groups(64);
  // When the buffer is too short, SO_PEERGROUPS fails with ERANGE and sets bytes to the size it
  // needs. The vector grows to that and the call is tried again, four times at most. For example,
  // 64 slots and a peer in 100 groups give bytes 400, and the vector grows to 101.
  for (int tries = 0; tries < 4; ++tries) {
    socklen_t bytes = static_cast<socklen_t>(groups.size() * sizeof(gid_t));
    if (getsockopt(socketFd, SOL_SOCKET, SO_PEERGROUPS, groups.data(), &bytes) == 0) {
      // Shrinks the vector to the groups actually written.
      groups.resize(bytes / sizeof(gid_t));
      peer.groups = std::move(groups);
      return peer;
    }
    if (errno != ERANGE) break;
    groups.resize(bytes / sizeof(gid_t) + 1);
  }
  return peer;  // no supplementary groups known: only the primary group counts
}

WatchAccess OwnWatchAccess(const std::string& groupName, std::string& problem) {
  WatchAccess access{geteuid(), std::nullopt};
  if (groupName.empty()) return access;
  if (const group* found = getgrnam(groupName.c_str())) {
    // An unknown name leaves watchGroup empty, so only root and the door's user may watch.
    access.watchGroup = found->gr_gid;
  } else {
    problem = "TOVRAK_WATCH_GROUP names no group: " + groupName;
  }
  return access;
}

}  // namespace tovrak::platform
