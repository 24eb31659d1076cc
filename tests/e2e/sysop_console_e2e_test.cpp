// The sysop's console through the real binary: a caller plays on the door's
// standard input and output while the sysop watches and types on a second
// terminal named in TOVRAK_CONSOLE (read as a UTF-8 terminal): a chat in both
// directions, and the local display switched off and on again.
#include "bbs_tree.h"
#include "caller.h"
#include "pty_runner.h"
#include "sysop_terminal.h"
#include "term_emulator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kInstructionsPrompt = "Want Instructions?";

bool TextRowsEmpty(const TermEmulator& screen) {
  for (int row = 1; row <= 23; ++row) {
    if (screen.Row(row) != std::string(80, ' ')) return false;
  }
  return true;
}

class SysopConsoleE2eTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(fs::exists(TOVRAK_BINARY)) << TOVRAK_BINARY << " has not been built"; }

  void Start() {
    PtyCommand command = tree_.DoorCommand(BbsTree::WriteConfig(tree_.DoorDir(), tree_.ConfigLines()), false);
    command.env.push_back("TOVRAK_CONSOLE=" + sysop_.Name());
    runner_.Start(command);
  }

  BbsTree tree_;
  PtyRunner runner_;
  SysopTerminal sysop_;
};

TEST_F(SysopConsoleE2eTest, ChatBothWaysAndDisplayOffAndOn) {
  Start();
  Caller caller(runner_, InputEncoding::kCp437);
  ASSERT_TRUE(caller.Await(kInstructionsPrompt)) << caller.Report();
  // The sysop sees the caller's screen and the status rows.
  ASSERT_TRUE(sysop_.ReadUntil([](const TermEmulator& s) {
    return s.Contains(kInstructionsPrompt) && s.Text(25, 60, 9) == "HOME=Help";
  })) << sysop_.screen().Dump();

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
  runner_.HangUp();
  const PtyExit run = runner_.Wait();
  EXPECT_FALSE(run.timed_out) << HowItEnded(run);
}

}  // namespace
}  // namespace tovrak::e2e
