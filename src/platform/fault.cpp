#include "platform/fault.h"

#include <cerrno>
#include <cstring>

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
    default:
      return kFaultPathFileAccess;
  }
}

void ThrowErrno(int err, int place, const std::string& what) {
  throw Fault(FaultNumberForErrno(err), place, what + ": " + std::strerror(err));
}

}  // namespace tovrak::platform
