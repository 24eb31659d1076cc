// `tovrak watch` for end-to-end tests: run on a terminal of its own, whose
// screen the test reads (as a UTF-8 terminal) and on which it types the
// sysop's keys.
#pragma once

#include "pty_runner.h"
#include "term_emulator.h"

#include <termios.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrak::e2e {

class Caller;

// A watcher's screen that shows what the caller's terminal shows (rows 1 to
// 23) and the status rows.
std::function<bool(const TermEmulator&)> SameAsCaller(const Caller& caller);

// `tovrak watch ARGS` with TOVRAK_WATCH_DIR set to `watch_dir`.
PtyCommand WatchCommand(const std::filesystem::path& watch_dir, const std::vector<std::string>& args);

class Watcher {
 public:
  static constexpr std::chrono::milliseconds kGuard{15000};

  explicit Watcher(const PtyCommand& command);
  Watcher(const std::filesystem::path& watch_dir, const std::vector<std::string>& args)
      : Watcher(WatchCommand(watch_dir, args)) {}

  bool Send(std::string_view keys) { return runner_.Send(keys); }
  // Reads what the door draws until `done(screen)` holds, the watcher ends or the guard passes.
  bool ReadUntil(const std::function<bool(const TermEmulator&)>& done) { return ReadUntilOr(done, kGuard); }
  bool ReadUntilOr(const std::function<bool(const TermEmulator&)>& done, std::chrono::milliseconds guard);
  bool AwaitText(std::string_view text) {
    return ReadUntil([text](const TermEmulator& s) { return s.Contains(text); });
  }
  PtyExit Wait() { return runner_.Wait(kGuard); }
  pid_t pid() const { return runner_.pid(); }
  // After the watcher has ended: its terminal is as it found it.
  void ExpectTerminalRestored() const;
  const TermEmulator& screen() const { return screen_; }

 private:
  PtyRunner runner_;
  termios cooked_;
  TermEmulator screen_{InputEncoding::kUtf8};
  std::size_t taken_ = 0;
};

}  // namespace tovrak::e2e
