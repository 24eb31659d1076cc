#include "platform/shell/shell_process.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/environment.h"
#include "platform/shell/shell_relay.h"

namespace tovrak::platform {

namespace {

// The size the shell's terminal gets when the sysop's tells none.
constexpr TerminalSize kDefaultSize{25, 80};

// Signals the door ignores or handles that the shell must get in their
// default state (an ignored signal stays ignored across exec).
constexpr int kDefaultSignals[] = {SIGINT, SIGQUIT, SIGPIPE, SIGHUP, SIGTERM, SIGTSTP, SIGTTIN, SIGTTOU, SIGWINCH};

// Every descriptor from 3 up but `keep`, so that the caller's line never
// reaches the shell.
void CloseOthers(int keep) {
  const long most = sysconf(_SC_OPEN_MAX);
  const int limit = most > 0 && most < 65536 ? static_cast<int>(most) : 65536;
  for (int fd = 3; fd < limit; ++fd) {
    if (fd != keep) close(fd);
  }
}

// In the child, between fork and exec: only async-signal-safe calls. The
// shell leads a new session whose controlling terminal is `slave`. When the
// exec fails, its errno goes back through `reportFd` (closed on exec).
[[noreturn]] void StartChild(int slave, int reportFd, const char* path, char* const argv[], char* const envp[]) {
  setsid();
  ioctl(slave, TIOCSCTTY, 0);
  for (int fd = 0; fd <= 2; ++fd) dup2(slave, fd);
  CloseOthers(reportFd);
  for (const int number : kDefaultSignals) signal(number, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execve(path, argv, envp);
  const int error = errno;
  if (write(reportFd, &error, sizeof error) < 0) _exit(1);
  _exit(1);
}

// The errno of a failed exec, or 0 when the shell started.
int ExecError(int reportFd) {
  int error = 0;
  ssize_t got;
  while ((got = read(reportFd, &error, sizeof error)) < 0 && errno == EINTR) {
  }
  return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

std::string Failure(const std::string& what, int error) { return what + ": " + strerror(error); }

// The door's environment with TERM set to `term`, as exec takes it.
class ShellEnvironment {
 public:
  explicit ShellEnvironment(const std::string& term) {
    for (char** entry = environ; *entry != nullptr; ++entry) {
      if (std::strncmp(*entry, "TERM=", 5) != 0) entries_.emplace_back(*entry);
    }
    entries_.push_back("TERM=" + term);
    for (std::string& entry : entries_) pointers_.push_back(entry.data());
    pointers_.push_back(nullptr);
  }
  char* const* Get() { return pointers_.data(); }

 private:
  std::vector<std::string> entries_;
  std::vector<char*> pointers_;
};

// Starts the shell on `slave`. Returns "" or why it did not start; `child`
// is the shell's process, or -1 when there is none to wait for.
std::string SpawnShell(int slave, const std::string& term, pid_t& child) {
  const std::string path = ShellPath();
  std::string name = path.substr(path.find_last_of('/') + 1);
  char* const argv[] = {name.data(), nullptr};
  ShellEnvironment environment(ShellTerm(term));
  int report[2];
  child = -1;
  if (pipe2(report, O_CLOEXEC) != 0) return Failure("cannot start a shell", errno);
  child = fork();
  if (child == 0) StartChild(slave, report[1], path.c_str(), argv, environment.Get());
  const int forkError = errno;
  close(report[1]);
  const int execError = child < 0 ? 0 : ExecError(report[0]);
  close(report[0]);
  if (child < 0) return Failure("cannot start a shell", forkError);
  return execError == 0 ? "" : Failure("cannot run the shell " + path, execError);
}

}  // namespace

std::string ShellPath() {
  const std::string shell = Environment("SHELL");
  return shell.empty() ? "/bin/sh" : shell;
}

std::string ShellTerm(const std::string& term) {
  if (!term.empty()) return term;
  const std::string own = Environment("TERM");
  return own.empty() ? "xterm" : own;
}

ShellEnd RunShell(int inFd, int outFd, const ShellTerminal& terminal) {
  if (inFd < 0 || outFd < 0) return {"no terminal for the shell", terminal.size};
  const TerminalSize size = terminal.size;
  const TerminalSize start = QueryTerminalSize(outFd).value_or(size.rows > 0 && size.cols > 0 ? size : kDefaultSize);
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(start.rows);
  ws.ws_col = static_cast<unsigned short>(start.cols);
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) {
    return {Failure("cannot open a terminal for the shell", errno), size};
  }
  pid_t child = -1;
  const std::string failure = SpawnShell(slave, terminal.term, child);
  close(slave);
  if (child < 0) {
    close(master);
    return {failure, size};
  }
  // The sysop's shell is relayed however long it runs; a hang-up meanwhile is
  // seen by the door once the sysop is back.
  return {failure, RelayShell(inFd, outFd, master, child, start)};
}

}  // namespace tovrak::platform
