#include "door_waits.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace tovrak::e2e {
namespace {

// How long one look for more output lasts before the door's state is read again.
constexpr std::chrono::milliseconds kReadSlice{5};
// Ample for taking in the rest of an ended door's output.
constexpr std::chrono::seconds kDrainGuard{5};

std::string Proc(pid_t pid, const std::string& entry) { return "/proc/" + std::to_string(pid) + "/" + entry; }

// The first descriptor a process blocked in poll() waits on, read from its memory.
bool FirstPolled(pid_t pid, std::uintptr_t fds, pollfd& first) {
  const int mem = open(Proc(pid, "mem").c_str(), O_RDONLY | O_CLOEXEC);
  if (mem < 0) return false;
  const bool read = pread(mem, &first, sizeof first, static_cast<off_t>(fds)) == static_cast<ssize_t>(sizeof first);
  close(mem);
  return read;
}

}  // namespace

bool DoorWaitsForKey(pid_t door, int line_fd) {
  // "number arg1 arg2 ..." while blocked in a system call; "running" otherwise.
  std::ifstream syscall(Proc(door, "syscall"));
  long number = -1;
  std::uintptr_t fds = 0;
  std::uintptr_t count = 0;
  if (!(syscall >> number >> std::hex >> fds >> count)) return false;
  if ((number != SYS_poll && number != SYS_ppoll) || count == 0) return false;
  pollfd first{};
  return FirstPolled(door, fds, first) && first.fd == line_fd && (first.events & POLLIN) != 0;
}

bool Ended(pid_t door) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(door), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0;
}

DoorState AwaitKeyWait(PtyRunner& runner, const std::function<void()>& take, const std::function<bool()>& shown,
                       std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    take();
    if (shown() && DoorWaitsForKey(runner.pid(), runner.line_fd())) {
      // Some of what it wrote may have been on its way through the terminal a moment ago.
      runner.ReadPending();
      take();
      return DoorState::kWaitsForKey;
    }
    const auto now = std::chrono::steady_clock::now();
    if (Ended(runner.pid())) {
      // Reads to the end of its output.
      runner.ReadUntil([](std::string_view) { return false; }, kDrainGuard);
      take();
      return DoorState::kEnded;
    }
    if (now > deadline) return DoorState::kGuard;
    const std::size_t had = runner.output().size();
    runner.ReadUntil([had](std::string_view output) { return output.size() > had; }, kReadSlice);
  }
}

}  // namespace tovrak::e2e
