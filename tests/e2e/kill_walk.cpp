/*
 * Builds the environment that preloads the kill-point library into a child run: where to log the
 * calls it counts, and at which call to kill the run, before or after it, or at which call to fail
 * writes as a full disk. The log's lines are read back as the counted calls, and a walk picks
 * which of them to visit.
 */
#include "kill_walk.h"

#include "bbs_tree.h"

#include <cstdlib>
#include <set>
#include <string_view>

namespace tovrak::e2e {

namespace {
constexpr long kSpread = 1;  // calls a sample walks between the first and the last
}  // namespace

std::string KillPoint::Describe() const {
  return std::string(before ? "just before" : "just after") + " call " + std::to_string(call);
}

void PreloadKillPoint(PtyCommand& command, const std::filesystem::path& log, const KillPoint& point) {
  command.preload = TOVRAK_KILL_POINT;
  command.env.push_back("TOVRAK_KILL_LOG=" + log.string());
  command.env.push_back("TOVRAK_KILL_AT=" + std::to_string(point.call));
  command.env.push_back(std::string("TOVRAK_KILL_WHEN=") + (point.before ? "before" : "after"));
}

std::string FullDiskPoint::Describe() const {
  return std::string(shortWrite ? "a short write, then a full disk," : "a full disk") + " at call " +
         std::to_string(call) + (onlyFile.empty() ? "" : " of " + onlyFile);
}

void PreloadFullDisk(PtyCommand& command, const std::filesystem::path& log, const FullDiskPoint& point) {
  // A default KillPoint sets the preload and log path; the failure variables below then choose the
  // call.
  PreloadKillPoint(command, log, {});
  command.env.push_back("TOVRAK_FAIL_AT=" + std::to_string(point.call));
  command.env.push_back(std::string("TOVRAK_FAIL_SHORT=") + (point.shortWrite ? "1" : "0"));
  if (!point.onlyFile.empty()) command.env.push_back("TOVRAK_FAIL_FILE=" + point.onlyFile);
}

std::vector<std::string> CountedCalls(const std::filesystem::path& log) {
  // A run that logged nothing counts as zero calls.
  if (!std::filesystem::exists(log)) return {};
  return LinesEndedBy(ReadFile(log), "\n");
}

std::vector<long> CallsToWalk(long calls) {
  const char* walk = std::getenv("TOVRAK_KILL_WALK");
  std::set<long> picked;
  if (walk != nullptr && std::string_view(walk) == "all") {
    for (long call = 1; call <= calls; ++call) picked.insert(call);
  } else if (calls > 0) {
    // Spreads kSpread + 2 picks evenly; for 10 calls the steps give 1, 1 + 9/2 = 5 and 10, while
    // the set merges repeats when calls are few.
    for (long step = 0; step <= kSpread + 1; ++step) picked.insert(1 + (calls - 1) * step / (kSpread + 1));
  }
  return {picked.begin(), picked.end()};
}

// Address-sanitized builds are ruled out, detected through GCC's macro or Clang's __has_feature.
bool KillPointUsable() {
#if defined(__SANITIZE_ADDRESS__)
  return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return false;
#else
  return true;
#endif
#else
  return true;
#endif
}

}  // namespace tovrak::e2e
