// A node's busy flag ("NNNNnnnn.bsy" beside its flow file), as BSO mailers
// use it: whoever holds it may change the node's flow file. A flag left by a
// process that is gone, or older than a limit, is stale and removed; a live
// one is waited for a few seconds, then the run ends to be tried later.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace tovrak::exchange {

// The exit status of a run that found the mailer busy: try again later.
inline constexpr int kExitTryLater = 75;

struct BusyWait {
  int waitMs = 5000;
  std::chrono::seconds staleAfter = std::chrono::hours(2);
  // Told of each stale flag removed.
  std::function<void(const std::string&)> note;
};

class BusyFlag {
 public:
  // Makes the flag (never takes one over), holding this process's PID.
  // Throws TryLater when a live flag stays past the wait, platform::Fault
  // when the flag cannot be made.
  BusyFlag(std::filesystem::path path, const BusyWait& wait);
  // Removes it.
  ~BusyFlag();
  BusyFlag(const BusyFlag&) = delete;
  BusyFlag& operator=(const BusyFlag&) = delete;

 private:
  std::filesystem::path path_;
};

// Why the flag at `path` is stale ("" when it is live or not there): its PID
// names no running process, or it is older than `staleAfter`.
std::string StaleReason(const std::filesystem::path& path, std::chrono::seconds staleAfter);

// From now on a terminating signal (SIGTERM, SIGINT, SIGHUP, SIGQUIT) first
// removes the flag this program holds, then ends it as the signal would.
void RemoveBusyFlagOnSignals();

}  // namespace tovrak::exchange
