// The cost of waiting for a key: the CPU a prompt uses while no key comes
// (target below 0.5 % of one core), and the time from a key sent on the
// caller's socket to its echo arriving back (target below 5 ms). Both with
// the real clock and a real socket pair.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "platform/line/caller_line.h"
#include "platform/clock.h"
#include "platform/console/console.h"
#include "door/session.h"
#include "door/run_end.h"
#include "door/input_line.h"
#include "platform/line/serial_port.h"
#include "door/time_ops.h"

namespace tovrak {
namespace {

// A door on the system clock with a caller on the near end of a socket pair;
// the benchmark plays the caller on the far end.
class SocketDoor {
 public:
  SocketDoor() {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) == 0) {
      nearFd_ = fds[0];
      farFd_ = fds[1];
    }
    CallerInfo& info = session_.run.info;
    info.ansiOn = true;
    info.colourOn = true;
    info.localScreenOn = true;
    info.dropFileKind = DropFileKind::kGtUser;
    info.minutesGranted = 1000;
    info.minutesRemaining = 1000;
    session_.run.time.MarkStart();
    serial_.SerialOpen();
  }
  ~SocketDoor() {
    if (farFd_ >= 0) close(farFd_);
    if (nearFd_ >= 0) close(nearFd_);
  }
  SocketDoor(const SocketDoor&) = delete;
  SocketDoor& operator=(const SocketDoor&) = delete;

  bool Ready() const { return farFd_ >= 0; }
  Session& session() { return session_; }
  int farFd() const { return farFd_; }

 private:
  platform::SystemClock clock_;
  platform::Console console_{clock_};
  int nearFd_ = -1;
  int farFd_ = -1;
  platform::SerialPort serial_{[this] { return platform::OpenFdLine(nearFd_, false, clock_); }};
  Session session_{clock_, console_, serial_};
};

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& tv) {
    return static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// (a) A prompt that waits 10 seconds for a key that never comes.
void BM_InputIdleCpu(benchmark::State& state) {
  SocketDoor caller;
  if (!caller.Ready()) {
    state.SkipWithError("no socket pair");
    return;
  }
  for (auto _ : state) {
    const double cpuBefore = CpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    const InputResult input = InputLine(caller.session(), {.timeOut = 10});
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallBefore;
    if (!input.TimedOut()) state.SkipWithError("the prompt did not time out");
    state.counters["cpu_percent"] = 100.0 * (CpuSeconds() - cpuBefore) / wall.count();
    state.counters["waited_s"] = wall.count();
  }
}
BENCHMARK(BM_InputIdleCpu)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Reads the far end until `key` comes back; false after a generous limit.
bool AwaitEcho(int fd, char key) {
  char buffer[512];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 5000) <= 0) return false;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    if (std::string(buffer, static_cast<size_t>(n)).find(key) != std::string::npos) return true;
  }
}

// (b) A key from the caller to its echo: the door reads hot keys on a thread
// of its own while the benchmark types.
void BM_InputEchoLatency(benchmark::State& state) {
  SocketDoor caller;
  if (!caller.Ready()) {
    state.SkipWithError("no socket pair");
    return;
  }
  std::thread doorThread([&caller] {
    try {
      while (InputLine(caller.session(), {.maxLen = 1, .autoReturn = true}).text != "q") {
      }
    } catch (const RunEnded&) {
      // The caller went away: nothing more to read.
    }
  });
  double totalUs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (write(caller.farFd(), "x", 1) != 1 || !AwaitEcho(caller.farFd(), 'x')) {
      state.SkipWithError("no echo");
      break;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    totalUs += took.count() * 1e6;
  }
  if (write(caller.farFd(), "q", 1) != 1) shutdown(caller.farFd(), SHUT_RDWR);
  doorThread.join();
  state.counters["echo_us"] = benchmark::Counter(totalUs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_InputEchoLatency)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tovrak
