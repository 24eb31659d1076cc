// Where the door finds the files it ships (roster, instructions, sample
// configuration, README): beside an installed executable, at fixed paths
// relative to it; or, for the executable in its build tree, in the source tree.
#pragma once

#include <filesystem>
#include <string>

namespace tovrak {

// The layout the build was configured with.
struct DoorFilesLayout {
  std::string dataFromBin;    // the data directory, relative to the executable's directory
  std::string readmeFromBin;  // the README, relative to the executable's directory
  std::string buildBinDir;    // where the build puts the executable
  std::string sourceDataDir;  // the source tree's data/
  std::string sourceReadme;   // the source tree's README
};

struct DoorFiles {
  std::filesystem::path dataDir;
  std::filesystem::path readme;
};

// The build tree's files when `executableDir` is the build's own directory,
// else the installed ones relative to `executableDir`.
DoorFiles FindDoorFiles(const DoorFilesLayout& layout, const std::filesystem::path& executableDir);

// The directory of the running executable (empty when it cannot be told).
std::filesystem::path ExecutableDir();

}  // namespace tovrak
