// Several nodes of one BBS (or of several) at the same moment, as processes
// released together: for tests of what the shared files hold after them.
#pragma once

#include <functional>
#include <vector>

#include "platform/clock.h"

namespace tovrak::testing {

// A node's clock: the fake clock's date and time of day, but waits that take
// real time, since another node lets go of a lock only in real time.
class NodeClock : public platform::FakeClock {
 public:
  int64_t MonotonicMs() const override { return real_.MonotonicMs(); }
  void SleepMs(int64_t ms) override { real_.SleepMs(ms); }
  int Poll(pollfd* fds, int count, int timeoutMs) override { return real_.Poll(fds, count, timeoutMs); }

 private:
  platform::SystemClock real_;
};

// Exit codes of a node's process besides 0 (it ran to its end).
inline constexpr int kNodeNotStarted = 2;
inline constexpr int kNodeFaulted = 3;     // a platform::Fault escaped
inline constexpr int kNodeThrew = 4;       // any other exception escaped
inline constexpr int kNodeSignalBase = 100;  // 100 + the signal that ended it

// Runs `node(0..count-1)` in `count` forked processes that start together;
// their exit codes, in node order.
std::vector<int> RunNodes(int count, const std::function<void(int node)>& node);

}  // namespace tovrak::testing
