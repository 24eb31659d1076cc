// Ends the door with SIGKILL at a chosen file change in end-to-end tests: the
// kill-point library preloaded into the door counts its writes, renames,
// truncations and syncs of files, and kills it just before or just after the
// Nth. A walk runs a scenario once to count its calls, then once for every
// call it picks, on both sides of it.
#pragma once

#include "pty_runner.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tovrak::e2e {

struct KillPoint {
  long call = 0;  // counted from 1; 0: no kill, only the count
  bool before = false;
  std::string Describe() const;  // "just before call 3"
};

// Preloads the kill-point library into `command`: every counted call is
// logged to `log` ("N call file"), and the run is killed at `point`.
void PreloadKillPoint(PtyCommand& command, const std::filesystem::path& log, const KillPoint& point);

// A disk that fills at a counted call: from `call` on every write fails
// with ENOSPC; `shortWrite`: the call itself writes half of its bytes first;
// `onlyFile` (when not empty): only files whose path contains it are full.
struct FullDiskPoint {
  long call = 0;
  bool shortWrite = false;
  std::string onlyFile;
  std::string Describe() const;  // "a short write at call 3"
};

// Preloads the kill-point library into `command` to count the calls into
// `log` and fill the disk at `point`.
void PreloadFullDisk(PtyCommand& command, const std::filesystem::path& log, const FullDiskPoint& point);

// The lines of the log, one per counted call; none when it was not written.
std::vector<std::string> CountedCalls(const std::filesystem::path& log);

// The calls a walk over `calls` counted calls visits: every one of them when
// the environment sets TOVRAK_KILL_WALK=all (tools/kill-walk), else a spread:
// the first, one in the middle and the last.
std::vector<long> CallsToWalk(long calls);

// The kill-point library cannot be preloaded into a build with AddressSanitizer.
bool KillPointUsable();

}  // namespace tovrak::e2e
