/*
 * Takes a node's busy flag by creating it exclusively with this PID inside. While a live flag
 * exists it retries every 100 ms, and it removes flags whose process is gone or that are too old.
 * The destructor deletes the flag. A fixed buffer keeps the held path so that the handler
 * installed by RemoveBusyFlagOnSignals can unlink it with only async-signal-safe calls.
 */
#include "exchange/busy_flag.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <ctime>
#include <thread>

#include "exchange/try_later.h"
#include "platform/fault.h"

namespace tovrak::exchange {

namespace {

namespace fs = std::filesystem;

// The flag this process holds, for the signal handler (which may only call
// async-signal-safe functions): empty when none.
char heldFlag[PATH_MAX] = {};

void NoteHeld(const fs::path& path) {
  const std::string text = path.string();
  // A path of PATH_MAX bytes or more is not recorded, and the signal handler then has nothing to
  // remove.
  if (text.size() < sizeof heldFlag) std::memcpy(heldFlag, text.c_str(), text.size() + 1);
}

void OnTerminatingSignal(int number) {
  // The disposition is reset to default and the signal raised again, so the process ends with that
  // signal's usual status.
  if (heldFlag[0] != '\0') ::unlink(heldFlag);
  ::signal(number, SIG_DFL);
  ::raise(number);
}

// The PID a flag holds (binkd and this program write one), or 0.
pid_t FlagPid(const fs::path& path) {
  char text[32] = {};
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return 0;
  const ssize_t n = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  pid_t pid = 0;
  // A failed read (n < 0) gives an empty range, so from_chars fails and 0 is returned.
  const char* end = text + (n > 0 ? n : 0);
  const auto [ptr, ec] = std::from_chars(text, end, pid);
  // Only a whole number, optionally followed by a line end, counts: "1234\n" gives 1234, while
  // "12x" or an empty file gives 0.
  const bool whole = ec == std::errc() && (ptr == end || *ptr == '\n' || *ptr == '\r');
  return whole && pid > 0 ? pid : 0;
}

// Makes the flag; false when one is there already.
bool MakeFlag(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    // EEXIST means someone already holds the flag; any other failure throws.
    if (errno == EEXIST) return false;
    platform::ThrowErrno(errno, 0, "cannot make the busy flag " + path.string());
  }
  // Recorded before the PID is written, so a signal during the write still removes the new flag.
  NoteHeld(path);
  const std::string pid = std::to_string(::getpid()) + "\n";
  const ssize_t ignored = ::write(fd, pid.data(), pid.size());
  static_cast<void>(ignored);
  ::close(fd);
  return true;
}

}  // namespace

std::string StaleReason(const fs::path& path, std::chrono::seconds staleAfter) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return "";
  const pid_t pid = FlagPid(path);
  // Signal 0 only probes. Just ESRCH (no such process) makes the flag stale; EPERM, a live process
  // of another user, keeps it.
  if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) return "its process " + std::to_string(pid) + " is gone";
  const auto age = std::chrono::seconds(std::time(nullptr) - info.st_mtime);
  if (age > staleAfter) {
    // Whole minutes: the default two hours reads "older than 120 minutes".
    return "it is older than " + std::to_string(staleAfter.count() / 60) + " minutes";
  }
  return "";
}

BusyFlag::BusyFlag(fs::path path, const BusyWait& wait) : path_(std::move(path)) {
  constexpr int kStepMs = 100;
  // The increment also runs after a stale removal's continue, so removals count toward the wait.
  // With the default 5000 ms it gives up after about 50 sleeps.
  for (int waited = 0; !MakeFlag(path_); waited += kStepMs) {
    const std::string stale = StaleReason(path_, wait.staleAfter);
    if (!stale.empty()) {
      // If the unlink fails, for example because another process removed the flag first, the loop
      // simply tries MakeFlag again without a note.
      if (::unlink(path_.c_str()) == 0 && wait.note) wait.note("removed the stale busy flag " + path_.string() + ": " + stale);
      continue;
    }
    if (waited >= wait.waitMs) {
      throw TryLater("the mailer holds " + path_.string() + "; try later: " + std::strerror(EBUSY));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
  }
}

BusyFlag::~BusyFlag() {
  // Cleared before the unlink, so a signal arriving afterwards cannot unlink a flag another
  // process made in the meantime.
  heldFlag[0] = '\0';
  ::unlink(path_.c_str());
}

void RemoveBusyFlagOnSignals() {
  struct sigaction action {};
  action.sa_handler = OnTerminatingSignal;
  sigemptyset(&action.sa_mask);
  // The handler is installed with an empty mask and no flags, for each of the four signals.
  for (const int number : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) ::sigaction(number, &action, nullptr);
}

}  // namespace tovrak::exchange
