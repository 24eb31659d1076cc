/*
 * Checks whether a watch directory may be trusted and, for the door, whether it has the owner,
 * group and mode the door needs. Each refusal is written to problem as a message that names the
 * directory. TrustedWatchDir is the shared first step, and DoorMayUseWatchDir adds its ownership
 * and group checks to the owner it returns.
 */
#include "platform/watch/watch_dir.h"

#include <pwd.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tovrak::platform {

namespace {

// The watch group's directory: setgid (sockets take its group), the group may
// enter and read it, others nothing.
constexpr mode_t kGroupDirMode = 02750;

// Keeps only the permission bits, special bits included, as four octal digits: a setgid directory
// of mode 042750 gives "2750".
std::string Octal(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

}  // namespace

std::optional<WatchDirOwner> TrustedWatchDir(const std::string& dir, std::string& problem) {
  const std::string what = "watch directory " + dir + ": ";
  struct stat info {};
  // lstat sees a symbolic link as itself, so it is refused rather than followed.
  if (lstat(dir.c_str(), &info) != 0) {
    problem = what + std::strerror(errno);
    return std::nullopt;
  }
  if (S_ISLNK(info.st_mode)) {
    problem = what + "is a symbolic link";
  } else if (!S_ISDIR(info.st_mode)) {
    problem = what + "is not a directory";
  } else if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    problem = what + "others than its owner may write in it (mode " + Octal(info.st_mode) + ")";
  } else {
    return WatchDirOwner{info.st_uid, info.st_gid, info.st_mode};
  }
  return std::nullopt;
}

bool DoorMayUseWatchDir(const std::string& dir, const WatchAccess& access, const std::string& groupName,
                        std::string& problem) {
  const std::optional<WatchDirOwner> owner = TrustedWatchDir(dir, problem);
  if (!owner) return false;
  const std::string what = "watch directory " + dir + ": ";
  if (owner->uid != access.doorUid) {
    problem = what + "owned by user " + UserName(owner->uid) + ", not by this door's user " + UserName(access.doorUid);
    return false;
  }
  // With a watch group the mode must be exactly 2750: 2770, or 0750 without setgid, fails even
  // when owner and group are right.
  if (access.watchGroup && (owner->gid != *access.watchGroup || (owner->mode & 07777) != kGroupDirMode)) {
    problem = what + "for the watch group " + groupName + " it must have mode 2750 and group " + groupName +
              " (it has mode " + Octal(owner->mode) + ", group " + std::to_string(owner->gid) + ")";
    return false;
  }
  return true;
}

// Taken from a 0777 creation mode, 0117 leaves 0660 and 0177 leaves 0600.
mode_t WatchSocketUmask(bool withGroup) { return withGroup ? 0117 : 0177; }

std::string UserName(uid_t uid) {
  std::string text = std::to_string(uid);
  // Without a password entry the number stands alone, as in "1001".
  if (const passwd* user = getpwuid(uid)) text.append(" (").append(user->pw_name).append(")");
  return text;
}

}  // namespace tovrak::platform
