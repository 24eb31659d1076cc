/*
 * Finds the door's process from the one the test started and reads /proc to tell whether the door
 * is blocked in poll() waiting on its standard input: the syscall entry gives the call and the
 * address of its descriptor array, and the door's memory gives the first descriptor. Ended peeks
 * at the started process's exit without reaping it. AdoptOrphans must run before the door is
 * started, so that a door left behind by its faketime reparents to this process and
 * AwaitOrphanedDoor can wait for it.
 */
#include "door_waits.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace tovrak::golden {
namespace {

// The longest AwaitOrphanedDoor waits before it kills the door.
constexpr std::chrono::seconds kOrphanGuard{30};

std::string Proc(pid_t pid, const std::string& entry) { return "/proc/" + std::to_string(pid) + "/" + entry; }

// The first descriptor a process blocked in poll() waits on, read from its memory.
bool FirstPolled(pid_t pid, std::uintptr_t fds, pollfd& first) {
  const int mem = open(Proc(pid, "mem").c_str(), O_RDONLY | O_CLOEXEC);
  if (mem < 0) return false;
  // The address of the pollfd array in the door's memory is the file offset; a short or failed
  // read counts as not polled.
  const bool read = pread(mem, &first, sizeof first, static_cast<off_t>(fds)) == static_cast<ssize_t>(sizeof first);
  close(mem);
  return read;
}

}  // namespace

pid_t DoorPid(pid_t started) {
  std::ifstream children(Proc(started, "task/" + std::to_string(started) + "/children"));
  pid_t child = 0;
  // The first pid in the children list; with none (the door started directly), `started` itself.
  return children >> child ? child : started;
}

bool DoorWaitsForKey(pid_t started) {
  const pid_t door = DoorPid(started);
  // "number arg1 arg2 ..." while blocked in a system call; "running" otherwise.
  std::ifstream syscall(Proc(door, "syscall"));
  long number = -1;
  std::uintptr_t fds = 0;
  std::uintptr_t count = 0;
  // The number is decimal and the arguments hex; "running" fails the first read and gives false.
  if (!(syscall >> number >> std::hex >> fds >> count)) return false;
  // poll and ppoll both take the array as their first argument and its count as their second.
  if ((number != SYS_poll && number != SYS_ppoll) || count == 0) return false;
  pollfd first{};
  return FirstPolled(door, fds, first) && first.fd == STDIN_FILENO && (first.events & POLLIN) != 0;
}

bool Ended(pid_t started) {
  siginfo_t info{};
  // WNOWAIT leaves the process waitable, so a later wait still reaps it; WNOHANG returns at once
  // with si_pid 0 while it runs, and a failing waitid also counts as ended.
  return waitid(P_PID, static_cast<id_t>(started), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0;
}

void AdoptOrphans() { prctl(PR_SET_CHILD_SUBREAPER, 1); }

std::string AwaitOrphanedDoor(pid_t door) {
  const auto deadline = std::chrono::steady_clock::now() + kOrphanGuard;
  int status = 0;
  pid_t reaped = 0;
  // Checks every 10 ms until the door is reaped, waitpid fails, or the deadline passes.
  while ((reaped = waitpid(door, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (reaped != door) {
    // Only a door still running at the deadline (reaped 0) is sent SIGKILL.
    if (reaped == 0) kill(door, SIGKILL);
    return "the door did not end and was killed";
  }
  if (WIFSIGNALED(status)) return "the door died of signal " + std::to_string(WTERMSIG(status));
  return "the door exited with " + std::to_string(WEXITSTATUS(status));
}

}  // namespace tovrak::golden
