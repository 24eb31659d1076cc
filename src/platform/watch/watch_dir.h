// The trust rule for the watch directory, checked alike by the door and by
// `tovrak watch`: a real directory (no symbolic link) that nobody but its
// owner can write, so whatever socket is in it was put there by its owner.
// The door also wants to own it, and with a watch group, mode 2750 and that
// group, so that its sockets take the group from the directory.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/watch/watch_access.h"

namespace tovrak::platform {

struct WatchDirOwner {
  uid_t uid = 0;
  gid_t gid = 0;
  mode_t mode = 0;
};

// The directory's owner when it may be trusted; otherwise nothing, with
// `problem` naming the directory and the reason.
std::optional<WatchDirOwner> TrustedWatchDir(const std::string& dir, std::string& problem);

// Whether the door may listen in `dir`: trusted, owned by the door's user,
// and with a watch group (named `groupName` in messages) mode 2750 and that
// group. False with `problem` saying why.
bool DoorMayUseWatchDir(const std::string& dir, const WatchAccess& access, const std::string& groupName,
                        std::string& problem);

// The mode a socket is bound with in a directory the door may use: read and
// write for the owner, and the watch group when there is one.
mode_t WatchSocketUmask(bool withGroup);

// "1000 (alice)": a user as messages name it.
std::string UserName(uid_t uid);

}  // namespace tovrak::platform
