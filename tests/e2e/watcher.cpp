/*
 * Runs `tovrak watch` on a pseudo-terminal set to cooked mode before the program starts, and feeds
 * only output not yet seen into a UTF-8 screen so each predicate tests the screen as drawn so far.
 */
#include "watcher.h"

#include "caller.h"
#include "console_rows.h"
#include "terminal_settings.h"

#include <gtest/gtest.h>

namespace tovrak::e2e {

std::function<bool(const TermEmulator&)> SameAsCaller(const Caller& caller) {
  return [&caller](const TermEmulator& s) {
    // "HOME=Help" on row 25 shows the status rows are drawn.
    return TextRows(s) == TextRows(caller.screen()) && s.Text(25, 60, 9) == "HOME=Help";
  };
}

PtyCommand WatchCommand(const std::filesystem::path& watch_dir, const std::vector<std::string>& args) {
  return {.program = TOVRAK_BINARY, .args = args, .env = {"TOVRAK_WATCH_DIR=" + watch_dir.string()}};
}

// runner_ is declared before cooked_, so its slave end exists when SetCookedMode runs.
Watcher::Watcher(const PtyCommand& command) : cooked_(SetCookedMode(runner_.slave_fd())) { runner_.Start(command); }

bool Watcher::ReadUntilOr(const std::function<bool(const TermEmulator&)>& done, std::chrono::milliseconds guard) {
  return runner_.ReadUntil(
      [&](std::string_view output) {
        // output holds everything read so far; taken_ keeps bytes from being fed twice.
        screen_.Feed(output.substr(taken_));
        taken_ = output.size();
        return done(screen_);
      },
      guard);
}

void Watcher::ExpectTerminalRestored() const {
  termios now{};
  ASSERT_EQ(tcgetattr(runner_.slave_fd(), &now), 0);
  ExpectSameSettings(cooked_, now);
}

}  // namespace tovrak::e2e
