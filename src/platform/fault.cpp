/*
 * Turns errno values into the door's fault numbers and throws them as Fault, adding the system's
 * error text to the detail. For ENOENT on a file, the file helpers first look at the parent
 * directory: when that is not a directory, the fault is 76 "path not found" instead of 53 "file
 * not found".
 */
#include "platform/fault.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace tovrak::platform {

int FaultNumberForErrno(int err) {
  switch (err) {
    case ENOENT:
      return kFaultFileNotFound;
    case ENOTDIR:
      return kFaultPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EDEADLK:
    case ENOLCK:
      return kFaultPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kFaultDiskFull;
    case EIO:
      return kFaultDeviceIo;
    case ENAMETOOLONG:
    case EINVAL:
      return kFaultBadFileName;
    case ENXIO:
    case ENODEV:
    case EBUSY:
      return kFaultDeviceUnavailable;
    // Any errno not listed, such as EEXIST, falls to the general 75.
    default:
      return kFaultPathFileAccess;
  }
}

void ThrowErrno(int err, int place, const std::string& what) {
  throw Fault(FaultNumberForErrno(err), place, what + ": " + std::strerror(err));
}

namespace {

bool DirectoryMissing(const std::string& path) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare name has an empty parent, so it is checked as the current directory: "NONE.DAT" gives
  // 53 while that exists.
  if (parent.empty()) parent = ".";
  std::error_code ignored;
  return !std::filesystem::is_directory(parent, ignored);
}

}  // namespace

int FileFaultNumber(int err, const std::string& path) {
  return err == ENOENT && DirectoryMissing(path) ? kFaultPathNotFound : FaultNumberForErrno(err);
}

void ThrowFileErrno(int err, int place, const std::string& path) {
  if (err == ENOENT && DirectoryMissing(path)) throw Fault(kFaultPathNotFound, place, path + ": no such directory");
  ThrowErrno(err, place, path);
}

}  // namespace tovrak::platform
