#include "platform/shell_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/environment.h"

namespace tovrak::platform {

namespace {

// Every descriptor from 3 up but `keep`, so that the caller's line never
// reaches the shell.
void CloseOthers(int keep) {
  const long most = sysconf(_SC_OPEN_MAX);
  const int limit = most > 0 && most < 65536 ? static_cast<int>(most) : 65536;
  for (int fd = 3; fd < limit; ++fd) {
    if (fd != keep) close(fd);
  }
}

// In the child, between fork and exec: only async-signal-safe calls. When
// the exec fails, its errno goes back through `reportFd` (closed on exec).
[[noreturn]] void StartChild(int terminalFd, int reportFd, const char* path, const char* name) {
  // A terminal that is not the door's own controlling terminal becomes the
  // shell's, so that its interrupt key and job control work there.
  if (tcgetsid(terminalFd) != getsid(0)) {
    setsid();
    ioctl(terminalFd, TIOCSCTTY, 0);
  }
  for (int fd = 0; fd <= 2; ++fd) {
    if (terminalFd != fd) dup2(terminalFd, fd);
  }
  CloseOthers(reportFd);
  signal(SIGINT, SIG_DFL);
  signal(SIGQUIT, SIG_DFL);
  signal(SIGPIPE, SIG_DFL);
  char* const argv[] = {const_cast<char*>(name), nullptr};
  execv(path, argv);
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

// The door ignores the terminal's interrupt and quit keys while the shell
// runs, as system() does; the old handlers come back afterwards.
class ShellSignals {
 public:
  ShellSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &savedInt_);
    sigaction(SIGQUIT, &ignore, &savedQuit_);
  }
  ~ShellSignals() {
    sigaction(SIGINT, &savedInt_, nullptr);
    sigaction(SIGQUIT, &savedQuit_, nullptr);
  }
  ShellSignals(const ShellSignals&) = delete;
  ShellSignals& operator=(const ShellSignals&) = delete;

 private:
  struct sigaction savedInt_ {};
  struct sigaction savedQuit_ {};
};

// A shell with job control may leave its own process group in the
// foreground of the door's controlling terminal: the door takes it back.
void TakeForeground(int terminalFd) {
  if (tcgetsid(terminalFd) != getsid(0) || tcgetpgrp(terminalFd) == getpgrp()) return;
  struct sigaction ignore {}, saved {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGTTOU, &ignore, &saved);
  tcsetpgrp(terminalFd, getpgrp());
  sigaction(SIGTTOU, &saved, nullptr);
}

}  // namespace

std::string ShellPath() {
  const std::string shell = Environment("SHELL");
  return shell.empty() ? "/bin/sh" : shell;
}

std::string RunShell(int terminalFd) {
  if (terminalFd < 0 || !isatty(terminalFd)) return "no terminal for the shell";
  const std::string path = ShellPath();
  const std::string name = path.substr(path.find_last_of('/') + 1);
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return std::string("cannot start a shell: ") + strerror(errno);
  const ShellSignals signals;
  const pid_t child = fork();
  if (child == 0) StartChild(terminalFd, report[1], path.c_str(), name.c_str());
  const int forkError = errno;
  close(report[1]);
  const int execError = child < 0 ? 0 : ExecError(report[0]);
  close(report[0]);
  if (child < 0) return std::string("cannot start a shell: ") + strerror(forkError);
  // The sysop's shell is waited for however long it runs; a hang-up meanwhile
  // is seen by the door once the sysop is back.
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  TakeForeground(terminalFd);
  if (execError != 0) return "cannot run the shell " + path + ": " + strerror(execError);
  return "";
}

}  // namespace tovrak::platform
