// `tovrak --setup=DIR`: makes a door directory from the shipped files (roster,
// instructions and the rest), a sample configuration naming DIR and, in its
// league/ folder, the league's sample configurations. A file
// already there is never overwritten, so a sysop who runs it again keeps
// their configuration.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tovrak {

// The shipped sample configuration, in the data directory.
inline constexpr const char* kSampleConfigName = "tovrak.cfg";
// The explanation of the configuration, written beside it: the configuration
// is read by position and cannot hold comments.
inline constexpr const char* kConfigExplanationName = "tovrak.cfg.txt";
// The league's sample configurations: a folder of the data directory, and of
// the door directory it is copied to.
inline constexpr const char* kLeagueSamplesDir = "league";

struct SetupResult {
  std::filesystem::path dir;       // the door directory, absolute
  bool madeDir = false;            // it did not exist before
  std::vector<std::string> made;   // files written, by name
  std::vector<std::string> kept;   // files already there, left as they were
  std::string error;               // why the set-up stopped; empty when it finished
};

// Fills `dir` (made with its parents when missing) from `dataDir`.
SetupResult SetUpDoorDir(const std::filesystem::path& dataDir, const std::filesystem::path& dir);

// The sample configuration with its drop-file line under `dir`; lines end as
// in the sample.
std::string ConfigForDoorDir(const std::string& sample, const std::filesystem::path& dir);

// What was done and the next steps; `program` is the door's executable.
std::string SetupReportText(const SetupResult& result, const std::string& program);

// Sets up `dir`, prints the report (standard error when it failed) and
// returns the exit code: 0, or 1 when the set-up stopped.
int RunSetup(const std::filesystem::path& dataDir, const std::string& dir, const std::string& program);

}  // namespace tovrak
