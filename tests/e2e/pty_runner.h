// Runs a program on a fresh pseudo-terminal for end-to-end tests: the slave
// side is the child's stdin/stdout/stderr and controlling terminal, the test
// holds the master side (to read output and type keys) and keeps its own copy
// of the slave open so the terminal's settings can be read after the child
// has gone.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace tovrak::e2e {

struct PtyCommand {
  std::string program;            // a path, or a name looked up in PATH
  std::vector<std::string> args;  // arguments after the program name
  std::vector<std::string> env;   // extra "NAME=value" entries; they replace inherited ones
  std::string working_dir;        // empty: the test's own
  bool speed_up_clock = false;    // the clock N times as fast ("+0 xN") when libfaketime is installed
  int clock_factor = 10;          // N
  // When set, the clock libfaketime gives instead, as its FAKETIME value
  // (such as "@2026-03-10 10:00:00 x10": a fixed start, ten times as fast).
  std::string fake_clock;
  std::string preload;             // not empty: a library preloaded into the program (beside libfaketime)
  // When set, libfaketime reads the clock from this file at every call (a
  // FAKETIME value such as "@2026-03-30 12:00:00 x50"), so one file moves the
  // clocks of many programs at once; the monotonic clock stays real, and only
  // pauses and waits are sped up.
  std::string fake_clock_file;
  std::string stderr_path;        // not empty: the child's standard error goes to this new file
  bool obey_file_modes = false;   // a child run as root may not write where the file modes forbid it
  // The caller on a socket the child inherits, as a BBS host hands one over:
  // `line_fd` stays open in the child at its number (standard input is then
  // /dev/null; standard output and error stay the terminal), and the runner
  // reads the caller's output from, and types into, `caller_fd`, the caller's
  // end, which the test keeps and closes. -1: the caller is on the terminal.
  int line_fd = -1;
  int caller_fd = -1;
  // When set, the child's standard output instead of the terminal (a pipe, as
  // some hosts give a door).
  int stdout_fd = -1;
};

// The entries the program gets on top of the inherited environment: the
// command's own, and those that give it the fake clock.
std::vector<std::string> ExtraEnvironment(const PtyCommand& command);

struct PtyExit {
  bool exited = false;     // ended by exit(); exit_code is valid
  int exit_code = -1;
  int signal = 0;          // the signal that ended it, if any
  bool timed_out = false;  // the guard ran out and the child was killed
  std::string output;      // everything the child wrote
};

class PtyRunner {
 public:
  static constexpr unsigned short kRows = 25;
  static constexpr unsigned short kCols = 80;
  static constexpr std::chrono::seconds kDefaultGuard{60};

  // Opens the pseudo-terminal (80x25). Throws std::runtime_error on failure.
  PtyRunner();
  ~PtyRunner();
  PtyRunner(const PtyRunner&) = delete;
  PtyRunner& operator=(const PtyRunner&) = delete;

  // libfaketime is preloaded into the program itself rather than run through
  // the faketime wrapper: the program is then the child, and a killed run
  // leaves none of the wrapper's shared memory behind.
  static bool FaketimeAvailable();

  // The parent's copy of the slave side, for tcgetattr/tcsetattr.
  int slave_fd() const { return slave_; }
  // The started program, or -1.
  pid_t pid() const { return child_; }
  // The child's descriptor for the caller's line: standard input, or the
  // inherited socket.
  int line_fd() const { return line_fd_; }

  // Starts the child. Throws std::runtime_error with the reason when the
  // program cannot be started (including a failed chdir or exec).
  void Start(const PtyCommand& command);

  // From now on the caller talks through `caller_fd` (the test's end of a
  // connection the child made itself), which the child holds as `line_fd`.
  void TalkThrough(int caller_fd, int line_fd);

  // Types `bytes` to the child. False when they could not all be written.
  bool Send(std::string_view bytes);

  // Collects output until `done(output so far)` holds, the child exits or
  // `guard` passes. Returns whether `done` held.
  bool ReadUntil(const std::function<bool(std::string_view)>& done,
                 std::chrono::milliseconds guard);

  // Takes in what the child has written so far without waiting: a read on
  // the master first takes what the kernel still holds on its way there.
  void ReadPending();

  // Closes the test's side of the terminal (on a socket caller: shuts the
  // caller's end down), as a caller who hangs up: the
  // child's terminal is hung up (SIGHUP, then end of file and failed writes).
  // Nothing more is collected or sent; Wait still reaps the child.
  void HangUp();

  // Collects output until the child exits; past `guard` the child is killed
  // and the result says timed_out. Can be called once per Start.
  PtyExit Wait(std::chrono::milliseconds guard = kDefaultGuard);

  const std::string& output() const { return output_; }

 private:
  enum class Event { kOutput, kExited, kGuard };
  Event PollOnce(std::chrono::steady_clock::time_point deadline);
  bool ReadAvailable();
  void DrainAfterExit();
  void Reap(PtyExit& result);
  void KillChild();

  int master_ = -1;
  int slave_ = -1;
  int talk_ = -1;  // where the caller's bytes come and go: the master, or the caller's socket
  int line_fd_ = 0;
  pid_t child_ = -1;
  int child_fd_ = -1;  // pidfd: readable once the child has exited
  std::string output_;
};

}  // namespace tovrak::e2e
