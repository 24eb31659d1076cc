// The sysop's console through the real binary: a caller plays on the door's
// standard input and output while the sysop watches and types on a second
// terminal named in TOVRAK_CONSOLE (read as a UTF-8 terminal): a chat in both
// directions, and the local display switched off and on again.
#include "bbs_tree.h"
#include "caller.h"
#include "console_rows.h"
#include "prompts.h"
#include "pty_runner.h"
#include "sysop_terminal.h"
#include "term_emulator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;


class SysopConsoleE2eTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(fs::exists(TOVRAK_BINARY)) << TOVRAK_BINARY << " has not been built"; }

  // `clockFactor` above 0 runs the door's clock that many times faster.
  void Start(const std::vector<std::string>& config, int clockFactor = 0, const std::vector<std::string>& env = {}) {
    PtyCommand command = tree_.DoorCommand(BbsTree::WriteConfig(tree_.DoorDir(), config), clockFactor > 0);
    if (clockFactor > 0) command.clock_factor = clockFactor;
    command.env.insert(command.env.end(), env.begin(), env.end());
    command.env.push_back("TOVRAK_CONSOLE=" + sysop_.Name());
    runner_.Start(command);
  }
  // Starts the door and waits for the caller's first prompt.
  bool Open(const std::vector<std::string>& config, int clockFactor = 0, const std::vector<std::string>& env = {}) {
    Start(config, clockFactor, env);
    caller_.emplace(runner_, InputEncoding::kCp437);
    return caller_->Await(kInstructionsPrompt);
  }
  bool Open() { return Open(tree_.ConfigLines()); }
  Caller& caller() { return *caller_; }
  // The sysop's terminal shows the caller's first prompt and the status rows.
  bool SysopSeesThePrompt() {
    return sysop_.ReadUntil([](const TermEmulator& s) {
      return s.Contains(kInstructionsPrompt) && s.Text(25, 60, 9) == "HOME=Help";
    });
  }
  // After an interrupt bash resets its terminal and may drop keys typed
  // meanwhile: types an echo until its answer shows.
  bool ShellReadsAgain() {
    for (int tries = 1; tries <= 10; ++tries) {
      const std::string answer = "READY-" + std::to_string(1000 + tries);
      if (!sysop_.Send("echo READY-$((" + std::to_string(tries) + "+1000))\r")) return false;
      if (sysop_.ReadUntil([&answer](const TermEmulator& s) { return s.Contains(answer); }, milliseconds(1500))) return true;
    }
    return false;
  }
  void HangUpAndWait() {
    runner_.HangUp();
    const PtyExit run = runner_.Wait();
    EXPECT_FALSE(run.timed_out) << HowItEnded(run);
  }
  // Lets `ms` of real time pass, drawing what the door draws meanwhile.
  void Pause(milliseconds ms) {
    sysop_.ReadUntil([](const TermEmulator&) { return false; }, ms);
  }

  BbsTree tree_;
  PtyRunner runner_;
  SysopTerminal sysop_;
  std::optional<Caller> caller_;
};

TEST_F(SysopConsoleE2eTest, ChatBothWaysAndDisplayOffAndOn) {
  ASSERT_TRUE(Open()) << caller().Report();
  Caller& caller = this->caller();
  ASSERT_TRUE(SysopSeesThePrompt()) << sysop_.screen().Dump();

  // F10: a chat. The sysop's line reaches the caller, the caller's the sysop.
  ASSERT_TRUE(sysop_.Send("\x1b[21~"));
  ASSERT_TRUE(caller.Await("Sysop CHAT active at")) << caller.Report();
  ASSERT_TRUE(sysop_.AwaitText("Sysop CHAT active at")) << sysop_.screen().Dump();
  ASSERT_TRUE(sysop_.Send("Hello from the sysop\r"));
  ASSERT_TRUE(caller.Await("Hello from the sysop")) << caller.Report();
  ASSERT_TRUE(caller.Answer("Hi from the caller\r", "Hi from the caller")) << caller.Report();
  ASSERT_TRUE(sysop_.AwaitText("Hi from the caller")) << sysop_.screen().Dump();
  ASSERT_TRUE(sysop_.Send("\x1b"));  // ESC ends the chat
  ASSERT_TRUE(caller.Await("Sysop CHAT ended at")) << caller.Report();
  ASSERT_TRUE(caller.Answer("\r", kInstructionsPrompt)) << caller.Report();
  ASSERT_TRUE(sysop_.ReadUntil([](const TermEmulator& s) {
    return s.Contains(kInstructionsPrompt) && !s.Contains("Sysop CHAT");
  })) << sysop_.screen().Dump();

  // F9 off: the sysop's terminal goes blank, the caller notices nothing.
  ASSERT_TRUE(sysop_.Send("\x1b[20~"));
  ASSERT_TRUE(sysop_.ReadUntil([](const TermEmulator& s) { return !s.Contains(kInstructionsPrompt) && !s.Contains("HOME=Help"); }))
      << sysop_.screen().Dump();
  EXPECT_TRUE(caller.screen().Contains(kInstructionsPrompt));
  // F9 on: empty text rows and fresh status rows, until the door writes.
  sysop_.TakeDrawn();
  ASSERT_TRUE(sysop_.Send("\x1b[20~"));
  ASSERT_TRUE(sysop_.ReadUntil([](const TermEmulator& s) { return s.Text(25, 60, 9) == "HOME=Help"; }))
      << sysop_.screen().Dump();
  EXPECT_TRUE(TextRowsEmpty(sysop_.screen())) << sysop_.screen().Dump();
  EXPECT_EQ(sysop_.TakeDrawn().find("Instructions"), std::string::npos);

  // The caller plays on; the sysop sees what the door writes now.
  ASSERT_TRUE(caller.Answer("N", "C/R")) << caller.Report();
  EXPECT_TRUE(sysop_.AwaitText("C/R")) << sysop_.screen().Dump();
  HangUpAndWait();
}

// Chat round trips and time keys, again and again with the clock twenty
// times faster (the status rows are refreshed every 1.5 s): every time, the
// sysop's terminal shows what the door's screen holds. In every other chat
// the sysop blanks the display (F9): it is on again when the chat is over.
TEST_F(SysopConsoleE2eTest, ConsoleKeepsStepThroughRepeatedChats) {
  if (!PtyRunner::FaketimeAvailable()) GTEST_SKIP() << "faketime is not installed";
  constexpr int kRounds = 8;
  ASSERT_TRUE(Open(tree_.ConfigLines(), 20)) << caller().Report();
  Caller& caller = this->caller();
  using Check = std::function<bool(const TermEmulator&)>;
  const Check sameTextRows = [&caller](const TermEmulator& s) { return TextRows(s) == TextRows(caller.screen()); };
  const Check samePromptRow = [&caller](const TermEmulator& s) { return s.Row(23) == caller.screen().Row(23); };
  for (int round = 1; round <= kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const bool blanked = round % 2 == 0;
    ASSERT_TRUE(sysop_.Send("\x1b[21~"));  // F10
    ASSERT_TRUE(caller.Await("Sysop CHAT active at")) << caller.Report();
    ASSERT_TRUE(sysop_.Send("Hello"));
    ASSERT_TRUE(caller.Await("Hello")) << caller.Report();
    ASSERT_TRUE(caller.Answer("Hi", "Hi")) << caller.Report();
    EXPECT_TRUE(sysop_.ReadUntil(sameTextRows)) << sysop_.screen().Dump() << caller.Report();
    if (blanked) {
      ASSERT_TRUE(sysop_.Send("\x1b[20~"));  // F9
      ASSERT_TRUE(sysop_.ReadUntil([](const TermEmulator& s) { return TextRowsEmpty(s); })) << sysop_.screen().Dump();
    }

    ASSERT_TRUE(sysop_.Send("\x1b"));
    ASSERT_TRUE(caller.Await("Press (ENTER) to Continue")) << caller.Report();
    // Output written while the display was off is not drawn; the prompt is.
    EXPECT_TRUE(sysop_.ReadUntil(blanked ? samePromptRow : sameTextRows)) << sysop_.screen().Dump() << caller.Report();
    ASSERT_TRUE(caller.Answer("\r", kInstructionsPrompt)) << caller.Report();
    EXPECT_TRUE(sysop_.ReadUntil(sameTextRows)) << sysop_.screen().Dump() << caller.Report();

    // Up: five minutes more, at once on the status row (one may have passed meanwhile).
    const int before = MinutesLeft(sysop_.screen());
    ASSERT_TRUE(sysop_.Send("\x1b[A"));
    EXPECT_TRUE(sysop_.ReadUntil([before](const TermEmulator& s) { return MinutesLeft(s) >= before + 4; },
                                 milliseconds(1000)))
        << "minutes left were " << before << "\n" << sysop_.screen().Dump();
  }
  HangUpAndWait();
}

// With InactivityMinutes 2, a chat and a shell of two and a half minutes
// each: afterwards the interrupted prompt still waits for the caller's answer.
// F8 ends the run from deep inside: the drop file is written back and the
// usage log still gets its "(OFF)" line.
TEST_F(SysopConsoleE2eTest, ExitKeyStillEndsTheUsageLogEntry) {
  std::vector<std::string> config = tree_.ConfigLines();
  config.at(4 + 33) = "Y";  // UsageLog
  ASSERT_TRUE(Open(config)) << caller().Report();
  ASSERT_TRUE(sysop_.Send("\x1b[19~"));  // F8
  const PtyExit run = runner_.Wait();
  EXPECT_TRUE(run.exited && run.exit_code == 0) << HowItEnded(run);
  std::vector<std::string> lines;
  for (const fs::directory_entry& entry : fs::directory_iterator(tree_.DoorDir())) {
    if (entry.path().filename().string().rfind("USAGE", 0) == 0) lines = CrLfLines(ReadFile(entry.path()));
  }
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].substr(0, 5), "(ON )");
  EXPECT_EQ(lines[1].substr(0, 5), "(OFF)");
}

TEST_F(SysopConsoleE2eTest, ChatAndShellLongerThanTheInactivityLimit) {
  if (!PtyRunner::FaketimeAvailable()) GTEST_SKIP() << "faketime is not installed";
  constexpr int kClockFactor = 50;
  constexpr milliseconds kTwoAndAHalfMinutes{150 * 1000 / kClockFactor};
  const fs::path shell = tree_.root() / "shell.sh";
  WriteFile(shell, "#!/bin/sh\nsleep 150\n");
  fs::permissions(shell, fs::perms::owner_all);
  std::vector<std::string> config = tree_.ConfigLines();
  config.at(4 + 8) = "2";  // InactivityMinutes
  ASSERT_TRUE(Open(config, kClockFactor, {"SHELL=" + shell.string()})) << caller().Report();
  Caller& caller = this->caller();

  ASSERT_TRUE(sysop_.Send("\x1b[21~"));  // F10
  ASSERT_TRUE(caller.Await("Sysop CHAT active at")) << caller.Report();
  Pause(kTwoAndAHalfMinutes);
  ASSERT_TRUE(sysop_.Send("\x1b"));
  ASSERT_TRUE(caller.Await("Sysop CHAT ended at")) << caller.Report();
  ASSERT_TRUE(caller.Answer("\r", kInstructionsPrompt)) << caller.Report();

  ASSERT_TRUE(sysop_.Send("\x1b[15~"));  // F5: the shell sleeps its two and a half minutes
  ASSERT_TRUE(caller.Await("I'm back. Thanks for waiting!")) << caller.Report();
  ASSERT_TRUE(caller.Answer("\r", kInstructionsPrompt)) << caller.Report();
  // Still the prompt's answer, not its time-out.
  EXPECT_TRUE(caller.Answer("N", "C/R")) << caller.Report();
  HangUpAndWait();
}

// A resized terminal is cleared and drawn whole again: the text rows and the
// status rows as before, with a note while it is smaller than 80x25.
TEST_F(SysopConsoleE2eTest, ResizedTerminalIsDrawnWholeAgain) {
  ASSERT_TRUE(Open()) << caller().Report();
  ASSERT_TRUE(SysopSeesThePrompt()) << sysop_.screen().Dump();
  const std::string before = TextRows(sysop_.screen());
  sysop_.TakeDrawn();

  sysop_.Resize(24, 80);
  ASSERT_TRUE(sysop_.AwaitText("Terminal 80x24: the console needs 80x25")) << sysop_.screen().Dump();
  const std::string drawn = sysop_.TakeDrawn();
  const size_t clear = drawn.find("\x1b[2J");
  ASSERT_NE(clear, std::string::npos);
  EXPECT_NE(drawn.find("Instructions", clear), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("HOME=Help", clear), std::string::npos) << drawn;
  EXPECT_EQ(TextRows(sysop_.screen()), before);

  sysop_.Resize(25, 80);
  ASSERT_TRUE(sysop_.ReadUntil([](const TermEmulator& s) {
    return !s.Contains("the console needs") && s.Text(25, 60, 9) == "HOME=Help";
  })) << sysop_.screen().Dump();
  EXPECT_EQ(TextRows(sysop_.screen()), before);
  HangUpAndWait();
}

// F5 gives the sysop an interactive shell with job control; its interrupt
// key ends the shell's job and nothing else, and `exit` returns to the game.
TEST_F(SysopConsoleE2eTest, ShellWithJobControl) {
  if (!fs::exists("/bin/bash")) GTEST_SKIP() << "bash is not installed";
  ASSERT_TRUE(Open(tree_.ConfigLines(), 0, {"SHELL=/bin/bash", "HOME=" + tree_.root().string(), "TERM=dumb"})) << caller().Report();
  Caller& caller = this->caller();

  ASSERT_TRUE(sysop_.Send("\x1b[15~"));  // F5: the shell's prompt on a blank screen
  ASSERT_TRUE(sysop_.ReadUntil([](const TermEmulator& s) {
    return !s.Contains(kInstructionsPrompt) && s.Row(1) != std::string(80, ' ');
  })) << sysop_.screen().Dump();
  // The job says when it runs in the foreground, so the interrupt key reaches it.
  ASSERT_TRUE(sysop_.Send("sh -c 'echo WAITING-$((3*3)); exec sleep 100'\r"));
  ASSERT_TRUE(sysop_.AwaitText("WAITING-9")) << sysop_.screen().Dump();
  ASSERT_TRUE(sysop_.Send("\x03"));
  ASSERT_TRUE(ShellReadsAgain()) << sysop_.screen().Dump();
  ASSERT_TRUE(sysop_.Send("sleep 100 &\rjobs; echo JOBS-$((2*4))\r"));
  ASSERT_TRUE(sysop_.AwaitText("JOBS-8")) << sysop_.screen().Dump();
  EXPECT_TRUE(sysop_.screen().Contains("Running")) << sysop_.screen().Dump();
  const std::string shellOutput = sysop_.TakeDrawn();
  EXPECT_EQ(shellOutput.find("job control"), std::string::npos) << shellOutput;
  EXPECT_EQ(shellOutput.find("terminal process group"), std::string::npos) << shellOutput;

  ASSERT_TRUE(sysop_.Send("kill %1; exit\r"));
  ASSERT_TRUE(caller.Await("I'm back. Thanks for waiting!")) << caller.Report();
  ASSERT_TRUE(caller.Answer("\r", kInstructionsPrompt)) << caller.Report();
  ASSERT_TRUE(sysop_.AwaitText(kInstructionsPrompt)) << sysop_.screen().Dump();
  EXPECT_TRUE(caller.Answer("N", "C/R")) << caller.Report();
  HangUpAndWait();
}

}  // namespace
}  // namespace tovrak::e2e
