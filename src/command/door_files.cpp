/*
 * Picks where the shipped data and README live: the source tree when the running executable's
 * directory is the build directory, otherwise paths relative to the executable.
 */
#include "command/door_files.h"

#include <system_error>

namespace tovrak {

namespace fs = std::filesystem;

DoorFiles FindDoorFiles(const DoorFilesLayout& layout, const fs::path& executableDir) {
  std::error_code error;
  if (!layout.buildBinDir.empty() && fs::equivalent(executableDir, layout.buildBinDir, error)) {
    return DoorFiles{layout.sourceDataDir, layout.sourceReadme};
  }
  return DoorFiles{(executableDir / layout.dataFromBin).lexically_normal(),
                   (executableDir / layout.readmeFromBin).lexically_normal()};
}

fs::path ExecutableDir() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  // Any failure to read the link gives an empty path.
  return error ? fs::path() : self.parent_path();
}

}  // namespace tovrak
