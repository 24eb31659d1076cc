/*
 * Runs the door under a private tmux server on its own socket, in a detached 80x25 session whose
 * pane process is the door itself. The constructor starts the server, and StartDoor then waits for
 * the socket, creates the session and records the door's pid. The destructor kills the server and
 * reaps it. Tests synchronise by polling /proc: AwaitKeyWait asks DoorWaitsForKey and checks
 * whether the door is gone, and Type waits for the door's rchar count to grow. Screen captures the
 * pane until it stops changing and replays it into a TermEmulator.
 */
#include "tmux_pane.h"

#include "door_waits.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// How long tmux is given to draw before the pane is looked at again.
constexpr std::chrono::milliseconds kSettle{20};
constexpr std::chrono::milliseconds kLook{5};
constexpr int kMaxSettles = 100;
constexpr int kMaxKeysToEnd = 20;

// errno must still hold the error of the call that failed, so Fail is called straight after it.
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + std::strerror(errno)); }

// Starts `argv` with standard input from /dev/null and standard output and error on `out`.
pid_t Spawn(const std::vector<std::string>& argv, int out) {
  std::vector<char*> pointers;
  // posix_spawnp takes non-const pointers. The strings in argv outlive the call, and the list ends
  // with the nullptr that exec requires.
  for (const std::string& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out, STDERR_FILENO);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, argv.front().c_str(), &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    // posix_spawnp returns its error instead of setting errno, so the code copies it into errno
    // for Fail to report.
    errno = error;
    Fail("starting " + argv.front());
  }
  return pid;
}

int ExitCode(pid_t pid) {
  int status = 0;
  // Waits again after a signal interrupts the wait. -1 means the wait failed or the child did not
  // exit normally.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs `argv` to its end; its output, and whether it exited with 0.
bool RunToEnd(const std::vector<std::string>& argv, std::string& output) {
  std::array<int, 2> pipe_fds{};
  if (pipe2(pipe_fds.data(), O_CLOEXEC) != 0) Fail("pipe2");
  const pid_t pid = Spawn(argv, pipe_fds[1]);
  // The parent's copy of the write end must be closed, or read never sees end of file.
  close(pipe_fds[1]);
  std::array<char, 4096> buffer{};
  for (ssize_t n = 0; (n = read(pipe_fds[0], buffer.data(), buffer.size())) != 0;) {
    if (n > 0) output.append(buffer.data(), static_cast<size_t>(n));
    if (n < 0 && errno != EINTR) break;
  }
  close(pipe_fds[0]);
  return ExitCode(pid) == 0;
}

// Gone, or ended and not yet reaped by the tmux server.
bool DoorGone(pid_t door) {
  std::ifstream stat("/proc/" + std::to_string(door) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const std::size_t close_paren = line.rfind(')');
  // The command name in parentheses may itself contain ')' or spaces, so the search takes the last
  // ')'. The state letter comes one space after it, and Z marks an ended, unreaped process.
  return close_paren == std::string::npos || line.substr(close_paren + 2, 1) == "Z";
}

// The bytes the door has read so far, from files and its terminal alike.
long long CharsRead(pid_t door) {
  std::ifstream io("/proc/" + std::to_string(door) + "/io");
  std::string name;
  long long value = 0;
  while (io >> name >> value) {
    if (name == "rchar:") return value;
  }
  // Returns -1 when the file cannot be read or has no rchar line.
  return -1;
}

}  // namespace

bool TmuxPane::Available() {
  std::string output;
  try {
    return RunToEnd({"tmux", "-V"}, output);
  } catch (const std::runtime_error&) {
    return false;
  }
}

TmuxPane::TmuxPane(const PtyCommand& command, const fs::path& socket) : socket_(socket.string()) {
  const int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null_fd < 0) Fail("open /dev/null");
  // -D keeps the server in the foreground, so server_ is the server's own pid and can be reaped;
  // -f /dev/null loads no configuration.
  server_ = Spawn({"tmux", "-D", "-S", socket_, "-f", "/dev/null"}, null_fd);
  close(null_fd);
  try {
    StartDoor(command);
  } catch (...) {
    StopServer();
    throw;
  }
}

TmuxPane::~TmuxPane() { StopServer(); }

void TmuxPane::StartDoor(const PtyCommand& command) {
  // tmux commands fail until the server has made its socket.
  for (const auto give_up = Clock::now() + kGuard; !fs::exists(socket_);) {
    if (Clock::now() > give_up) throw std::runtime_error("tmux made no socket at " + socket_);
    std::this_thread::sleep_for(kLook);
  }
  std::vector<std::string> args = {"new-session", "-d", "-s", "door", "-x", "80", "-y", "25"};
  if (!command.working_dir.empty()) args.insert(args.end(), {"-c", command.working_dir});
  for (const std::string& entry : ExtraEnvironment(command)) args.insert(args.end(), {"-e", entry});
  // With arguments after it, the program runs without a shell: the pane's process is the door.
  args.push_back(command.program);
  args.insert(args.end(), command.args.begin(), command.args.end());
  Tmux(args);
  // The server ends with the door, even when the test does not live to stop it.
  Tmux({"set-option", "-g", "exit-empty", "on"});
  // The pid is read back from tmux because the server, not this process, started the door.
  door_ = static_cast<pid_t>(std::stol(Tmux({"display-message", "-p", "-t", "door", "#{pane_pid}"})));
}

void TmuxPane::StopServer() {
  std::string ignored;
  try {
    RunToEnd({"tmux", "-S", socket_, "kill-server"}, ignored);
  } catch (const std::runtime_error&) {
    // Runs only when tmux itself could not be started; ExitCode then reaps the server in either
    // case.
    kill(server_, SIGKILL);
  }
  ExitCode(server_);
}

std::string TmuxPane::Tmux(const std::vector<std::string>& args) const {
  std::vector<std::string> argv = {"tmux", "-S", socket_};
  argv.insert(argv.end(), args.begin(), args.end());
  std::string output;
  if (!RunToEnd(argv, output)) throw std::runtime_error("tmux " + args.front() + " failed: " + output);
  return output;
}

std::string TmuxPane::Capture() const { return Tmux({"capture-pane", "-p", "-t", "door"}); }

TermEmulator TmuxPane::Screen() const {
  std::string shown = Capture();
  // Captures again, kSettle apart, until two captures in a row agree, for at most kMaxSettles
  // rounds.
  for (int look = 0; look < kMaxSettles; ++look) {
    std::this_thread::sleep_for(kSettle);
    std::string again = Capture();
    if (again == shown) break;
    shown = std::move(again);
  }
  // The captured rows, one a line, drawn again from the top.
  std::string drawing = "\x1b[H";
  // capture-pane ends with a newline, which is dropped so that a line feed on row 25 does not
  // scroll the replay. Each newline gets a carriage return because a line feed alone keeps the
  // column.
  for (const char ch : shown.substr(0, shown.empty() ? 0 : shown.size() - 1)) {
    if (ch == '\n') drawing += '\r';
    drawing += ch;
  }
  TermEmulator screen(InputEncoding::kUtf8);
  screen.Feed(drawing);
  return screen;
}

bool TmuxPane::AwaitKeyWait() const {
  for (const auto give_up = Clock::now() + kGuard; Clock::now() < give_up;) {
    if (DoorGone(door_)) return false;
    if (DoorWaitsForKey(door_)) return true;
    std::this_thread::sleep_for(kLook);
  }
  return false;
}

bool TmuxPane::Await(std::string_view text) const {
  for (const auto give_up = Clock::now() + kGuard; Clock::now() < give_up;) {
    // Each round first waits until the door waits for a key, so the screen is read only while the
    // door is idle; it returns false once the door is gone.
    if (!AwaitKeyWait()) return false;
    if (Screen().Contains(text)) return true;
  }
  return false;
}

bool TmuxPane::Type(std::string_view keys) const {
  // The keys count as consumed once the door's read count has grown by their byte count; -l makes
  // tmux send them literally.
  const long long expected = CharsRead(door_) + static_cast<long long>(keys.size());
  Tmux({"send-keys", "-t", "door", "-l", "--", std::string(keys)});
  for (const auto give_up = Clock::now() + kGuard; CharsRead(door_) < expected;) {
    if (DoorGone(door_) || Clock::now() > give_up) return false;
    std::this_thread::sleep_for(kLook);
  }
  return true;
}

bool TmuxPane::Answer(std::string_view keys, std::string_view next) const { return Type(keys) && Await(next); }

bool TmuxPane::TypeUntilEnded(std::string_view keys) const {
  // Types the keys each time the door waits for a key, up to kMaxKeysToEnd times, then reports
  // whether the door has ended.
  for (int key = 0; key < kMaxKeysToEnd && AwaitKeyWait(); ++key) Type(keys);
  return DoorGone(door_);
}

}  // namespace tovrak::e2e
