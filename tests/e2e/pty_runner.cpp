#include "pty_runner.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <linux/capability.h>
#include <pty.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tovrak::e2e {
namespace {

constexpr const char* kFaketimeLibrary = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";
// Quiet time after the child's exit that ends the collection of its output.
constexpr int kSettleMs = 50;

// What a child that could not become the program reports back over a pipe.
struct ChildFailure {
  int stage;  // 0: chdir, 1: exec
  int error;
};

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// The FAKETIME value the program runs with; empty: the real clock.
std::string FakeClock(const PtyCommand& command) {
  if (!PtyRunner::FaketimeAvailable()) return "";
  if (!command.fake_clock.empty()) return command.fake_clock;
  return command.speed_up_clock ? "+0 x" + std::to_string(command.clock_factor) : "";
}

std::vector<std::string> BuildArgv(const PtyCommand& command) {
  std::vector<std::string> argv;
  argv.push_back(command.program);
  argv.insert(argv.end(), command.args.begin(), command.args.end());
  return argv;
}

std::string NameOf(std::string_view entry) { return std::string(entry.substr(0, entry.find('='))); }

// The inherited environment with the extra entries replacing ones of the same name.
std::vector<std::string> BuildEnv(const PtyCommand& command) {
  const std::vector<std::string> extra = ExtraEnvironment(command);
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string name = NameOf(*entry);
    bool replaced = false;
    for (const std::string& e : extra) replaced = replaced || NameOf(e) == name;
    if (!replaced) env.emplace_back(*entry);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The child's standard input: the terminal, or /dev/null when the caller is
// on an inherited socket, which then stays open across the exec.
void TakeCallerLine(int slave, int line_fd) {
  if (line_fd < 0) {
    dup2(slave, STDIN_FILENO);
    return;
  }
  const int null_fd = open("/dev/null", O_RDONLY);
  dup2(null_fd, STDIN_FILENO);
  if (null_fd > STDERR_FILENO) close(null_fd);
  fcntl(line_fd, F_SETFD, 0);
}

// In the child after fork: only async-signal-safe calls from here on.
[[noreturn]] void BecomeChild(int master, int slave, int error_fd, const PtyCommand& command, int report_fd,
                              const char* dir, char* const* argv, char* const* envp) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  setsid();
  ioctl(slave, TIOCSCTTY, 0);
  TakeCallerLine(slave, command.line_fd);
  dup2(command.stdout_fd >= 0 ? command.stdout_fd : slave, STDOUT_FILENO);
  dup2(error_fd >= 0 ? error_fd : slave, STDERR_FILENO);
  if (error_fd > STDERR_FILENO) close(error_fd);
  // Out of the bounding set, root's override of file modes is gone after the exec.
  if (command.obey_file_modes) prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) fcntl(fd, F_SETFD, 0);
  if (slave > STDERR_FILENO) close(slave);
  close(master);
  ChildFailure failure{0, 0};
  if (dir == nullptr || chdir(dir) == 0) {
    failure.stage = 1;
    execvpe(argv[0], argv, envp);
  }
  failure.error = errno;
  (void)!write(report_fd, &failure, sizeof failure);
  _exit(127);
}

int OpenPidFd(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

}  // namespace

PtyRunner::PtyRunner() {
  winsize size{};
  size.ws_row = kRows;
  size.ws_col = kCols;
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) Fail("openpty");
  const int flags = fcntl(master_, F_GETFL);
  if (flags < 0 || fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0) Fail("fcntl on pty master");
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  talk_ = master_;
}

PtyRunner::~PtyRunner() {
  if (child_ > 0) {
    KillChild();
    int status = 0;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (child_fd_ >= 0) close(child_fd_);
  if (slave_ >= 0) close(slave_);
  if (master_ >= 0) close(master_);
}

std::vector<std::string> ExtraEnvironment(const PtyCommand& command) {
  std::vector<std::string> extra = command.env;
  std::string preload = command.preload;
  const bool clock_file = !command.fake_clock_file.empty() && PtyRunner::FaketimeAvailable();
  if (clock_file) {
    extra.push_back("FAKETIME_TIMESTAMP_FILE=" + command.fake_clock_file);
    extra.push_back("FAKETIME_NO_CACHE=1");
    extra.push_back("FAKETIME_DONT_FAKE_MONOTONIC=1");
  }
  if (const std::string clock = FakeClock(command); clock_file || !clock.empty()) {
    preload = kFaketimeLibrary + (preload.empty() ? "" : ":" + preload);
    if (!clock_file) extra.push_back("FAKETIME=" + clock);
  }
  if (!preload.empty()) {
    extra.push_back("LD_PRELOAD=" + preload);
    // A preloaded library comes ahead of a sanitizer runtime, which the
    // sanitizer otherwise refuses.
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::string options = asan != nullptr ? std::string(asan) + ":" : std::string();
    extra.push_back("ASAN_OPTIONS=" + options + "verify_asan_link_order=0");
  }
  return extra;
}

bool PtyRunner::FaketimeAvailable() { return access(kFaketimeLibrary, R_OK) == 0; }

void PtyRunner::Start(const PtyCommand& command) {
  if (child_ > 0) throw std::runtime_error("PtyRunner: a child is already running");
  if (command.program.empty()) throw std::runtime_error("PtyRunner: no program given");
  if (master_ < 0) throw std::runtime_error("PtyRunner: the terminal has been hung up");
  std::vector<std::string> argv_strings = BuildArgv(command);
  std::vector<std::string> env_strings = BuildEnv(command);
  std::vector<char*> argv = Pointers(argv_strings);
  std::vector<char*> envp = Pointers(env_strings);
  const char* dir = command.working_dir.empty() ? nullptr : command.working_dir.c_str();

  const int error_fd = command.stderr_path.empty()
                           ? -1
                           : open(command.stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (!command.stderr_path.empty() && error_fd < 0) Fail("open " + command.stderr_path);
  std::array<int, 2> report{};
  if (pipe2(report.data(), O_CLOEXEC) != 0) Fail("pipe2");
  const pid_t pid = fork();
  if (pid < 0) Fail("fork");
  if (pid == 0) {
    BecomeChild(master_, slave_, error_fd, command, report[1], dir, argv.data(), envp.data());
  }
  close(report[1]);
  if (error_fd >= 0) close(error_fd);

  // The report pipe closes on a successful exec; otherwise it carries the reason.
  ChildFailure failure{};
  ssize_t got = 0;
  while ((got = read(report[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  if (got == static_cast<ssize_t>(sizeof failure)) {
    waitpid(pid, nullptr, 0);
    errno = failure.error;
    Fail(std::string(failure.stage == 0 ? "chdir to " + command.working_dir : "exec of " + argv_strings[0]));
  }
  child_ = pid;
  line_fd_ = command.line_fd >= 0 ? command.line_fd : STDIN_FILENO;
  talk_ = command.caller_fd >= 0 ? command.caller_fd : master_;
  if (command.caller_fd >= 0) fcntl(talk_, F_SETFL, fcntl(talk_, F_GETFL) | O_NONBLOCK);
  child_fd_ = OpenPidFd(pid);
  if (child_fd_ < 0) {
    const int error = errno;
    KillChild();
    waitpid(pid, nullptr, 0);
    child_ = -1;
    errno = error;
    Fail("pidfd_open");
  }
}

bool PtyRunner::ReadAvailable() {
  bool any = false;
  std::array<char, 4096> buffer{};
  for (;;) {
    const ssize_t n = read(talk_, buffer.data(), buffer.size());
    if (n > 0) {
      output_.append(buffer.data(), static_cast<size_t>(n));
      any = true;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return any;  // EAGAIN: nothing more for now; EIO or 0: slave side gone
    }
  }
}

PtyRunner::Event PtyRunner::PollOnce(std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return Event::kGuard;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    std::array<pollfd, 2> fds{{{talk_, POLLIN, 0}, {child_fd_, POLLIN, 0}}};
    const int n = poll(fds.data(), fds.size(), static_cast<int>(left.count()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("poll");
    if (n == 0) return Event::kGuard;
    // Output first so a child blocked on a full buffer can go on.
    if ((fds[0].revents & POLLIN) != 0 && ReadAvailable()) return Event::kOutput;
    if (fds[1].revents != 0) return Event::kExited;
    if ((fds[0].revents & (POLLHUP | POLLERR)) != 0) Fail("pty master hung up");
  }
}

void PtyRunner::DrainAfterExit() {
  if (talk_ < 0) return;  // hung up: nothing left to read
  // A read on the master flushes what the kernel still holds for it; a short
  // quiet spell then catches anything a lingering descendant wrote.
  ReadAvailable();
  pollfd fd{talk_, POLLIN, 0};
  while (poll(&fd, 1, kSettleMs) > 0 && ReadAvailable()) {
  }
}

void PtyRunner::KillChild() {
  // The child leads its own session, so its process group holds any helpers too.
  kill(-child_, SIGKILL);
  kill(child_, SIGKILL);
}

void PtyRunner::Reap(PtyExit& result) {
  int status = 0;
  while (waitpid(child_, &status, 0) < 0) {
    if (errno != EINTR) Fail("waitpid");
  }
  result.exited = WIFEXITED(status);
  result.exit_code = result.exited ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  close(child_fd_);
  child_fd_ = -1;
  child_ = -1;
}

bool PtyRunner::ReadUntil(const std::function<bool(std::string_view)>& done,
                          std::chrono::milliseconds guard) {
  const auto deadline = std::chrono::steady_clock::now() + guard;
  while (!done(output_)) {
    if (child_ <= 0) return false;
    const Event event = PollOnce(deadline);
    if (event == Event::kGuard) return false;
    if (event == Event::kExited) {
      DrainAfterExit();
      return done(output_);
    }
  }
  return true;
}

PtyExit PtyRunner::Wait(std::chrono::milliseconds guard) {
  if (child_ <= 0) throw std::runtime_error("PtyRunner: no child to wait for");
  PtyExit result;
  const auto deadline = std::chrono::steady_clock::now() + guard;
  for (Event event = Event::kOutput; event != Event::kExited;) {
    event = PollOnce(deadline);
    if (event == Event::kGuard) {
      KillChild();
      result.timed_out = true;
      break;
    }
  }
  DrainAfterExit();
  Reap(result);
  result.output = output_;
  return result;
}

void PtyRunner::ReadPending() {
  if (talk_ >= 0) ReadAvailable();
}

void PtyRunner::TalkThrough(int caller_fd, int line_fd) {
  talk_ = caller_fd;
  line_fd_ = line_fd;
  fcntl(talk_, F_SETFL, fcntl(talk_, F_GETFL) | O_NONBLOCK);
}

void PtyRunner::HangUp() {
  if (talk_ >= 0 && talk_ != master_) {
    shutdown(talk_, SHUT_RDWR);
  } else if (master_ >= 0) {
    close(master_);
    master_ = -1;
  }
  talk_ = -1;  // poll skips a negative descriptor, so Wait watches only the child
}

bool PtyRunner::Send(std::string_view bytes) {
  if (talk_ < 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + kDefaultGuard;
  while (!bytes.empty()) {
    const ssize_t n = write(talk_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // Input buffer full: keep reading output while the child catches up.
    std::array<pollfd, 1> fd{{{talk_, POLLOUT | POLLIN, 0}}};
    if (poll(fd.data(), fd.size(), 100) > 0 && (fd[0].revents & POLLIN) != 0) ReadAvailable();
  }
  return true;
}

}  // namespace tovrak::e2e
