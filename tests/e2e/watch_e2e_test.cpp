// `tovrak watch` through the real binary: a caller plays on the door's
// standard input and output while the sysop, on a second terminal, lists the
// running nodes and attaches to the door's watch socket as its console (read
// as a UTF-8 terminal): the caller's screen and the status rows, a chat both
// ways, the display and time keys, detaching and attaching again.
#include "bbs_tree.h"
#include "caller.h"
#include "console_rows.h"
#include "prompts.h"
#include "pty_runner.h"
#include "term_emulator.h"
#include "terminal_settings.h"
#include "testing/stale_socket.h"
#include "watcher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr milliseconds kGuard{15000};
constexpr std::string_view kF9 = "\x1b[20~";
constexpr std::string_view kF10 = "\x1b[21~";
constexpr std::string_view kUp = "\x1b[A";
constexpr std::string_view kDetach = "\x1d";

class WatchE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(TOVRAK_BINARY)) << TOVRAK_BINARY << " has not been built";
    fs::create_directory(watchDir_);
    fs::permissions(watchDir_, fs::perms(0755));  // nobody else may write it, whatever the umask
    PtyCommand command = tree_.DoorCommand(BbsTree::WriteConfig(tree_.DoorDir(), tree_.ConfigLines()), false);
    command.env.push_back("TOVRAK_WATCH_DIR=" + watchDir_.string());
    runner_.Start(command);
  }

  BbsTree tree_;
  fs::path watchDir_ = tree_.root() / "watch";
  PtyRunner runner_;
};

TEST_F(WatchE2eTest, ListAttachChatKeysDetachAndAttachAgain) {
  Caller caller(runner_, InputEncoding::kCp437);
  ASSERT_TRUE(caller.Await(kInstructionsPrompt)) << caller.Report();

  // The listing shows the running node and skips what a killed door left.
  tovrak::testing::LeaveStaleSocket(watchDir_ / "node-7.sock");
  Watcher listing(watchDir_, {"watch"});
  const PtyExit listed = listing.Wait();
  EXPECT_TRUE(listed.exited && listed.exit_code == 0) << HowItEnded(listed);
  const std::vector<std::string> lines = CrLfLines(listed.output);
  ASSERT_EQ(lines.size(), 2u) << listed.output;
  EXPECT_EQ(lines[0], "Node  Minutes left  Caller");
  int node = 0;
  int minutes = 0;
  char caller_name[32] = {};
  ASSERT_EQ(std::sscanf(lines[1].c_str(), "%d %d %31[^\n]", &node, &minutes, caller_name), 3) << lines[1];
  EXPECT_EQ(node, 1);
  EXPECT_TRUE(minutes > 50 && minutes <= 60) << lines[1];  // what the host gave, less the minutes gone
  EXPECT_STREQ(caller_name, "Dana Reyes");

  auto watcher = std::make_unique<Watcher>(watchDir_, std::vector<std::string>{"watch", "1"});
  ASSERT_TRUE(watcher->ReadUntil(SameAsCaller(caller))) << watcher->screen().Dump() << caller.Report();

  // F10: a chat both ways through the watch socket.
  ASSERT_TRUE(watcher->Send(kF10));
  ASSERT_TRUE(caller.Await("Sysop CHAT active at")) << caller.Report();
  ASSERT_TRUE(watcher->Send("Hello from the watcher\r"));
  ASSERT_TRUE(caller.Await("Hello from the watcher")) << caller.Report();
  ASSERT_TRUE(caller.Answer("Hi from the caller\r", "Hi from the caller")) << caller.Report();
  ASSERT_TRUE(watcher->AwaitText("Hi from the caller")) << watcher->screen().Dump();
  ASSERT_TRUE(watcher->Send("\x1b"));
  ASSERT_TRUE(caller.Await("Sysop CHAT ended at")) << caller.Report();
  ASSERT_TRUE(caller.Answer("\r", kInstructionsPrompt)) << caller.Report();
  ASSERT_TRUE(watcher->ReadUntil(SameAsCaller(caller))) << watcher->screen().Dump() << caller.Report();

  // F9 blanks the watcher's display and brings it back; Up gives five minutes.
  ASSERT_TRUE(watcher->Send(kF9));
  ASSERT_TRUE(watcher->ReadUntil([](const TermEmulator& s) { return TextRowsEmpty(s) && s.Row(25).find_first_not_of(' ') == std::string::npos; }))
      << watcher->screen().Dump();
  ASSERT_TRUE(watcher->Send(kF9));
  ASSERT_TRUE(watcher->ReadUntil([](const TermEmulator& s) { return s.Text(25, 60, 9) == "HOME=Help"; }))
      << watcher->screen().Dump();
  const int before = MinutesLeft(watcher->screen());
  ASSERT_TRUE(watcher->Send(kUp));
  EXPECT_TRUE(watcher->ReadUntil([before](const TermEmulator& s) { return MinutesLeft(s) >= before + 4; }))
      << "minutes left were " << before << "\n" << watcher->screen().Dump();

  // Ctrl-] leaves; the caller plays on.
  ASSERT_TRUE(watcher->Send(kDetach));
  const PtyExit detached = watcher->Wait();
  EXPECT_TRUE(detached.exited && detached.exit_code == 0) << HowItEnded(detached);
  EXPECT_NE(detached.output.find("tovrak watch: detached from node 1"), std::string::npos) << detached.output;
  watcher->ExpectTerminalRestored();
  ASSERT_TRUE(caller.Answer("N", "C/R")) << caller.Report();

  // Attached again: the whole screen as it is now (the game's, where the
  // caller's terminal leaves out the players' faces the console shows).
  watcher = std::make_unique<Watcher>(watchDir_, std::vector<std::string>{"watch", "1"});
  ASSERT_TRUE(watcher->ReadUntil([](const TermEmulator& s) {
    return s.Contains("[C/R] Roll Dice") && s.Contains("Batter:") && s.Text(25, 60, 9) == "HOME=Help";
  })) << watcher->screen().Dump();

  // The door's end ends the watch, and its socket goes.
  runner_.HangUp();
  EXPECT_FALSE(runner_.Wait().timed_out);
  const PtyExit ended = watcher->Wait();
  EXPECT_TRUE(ended.exited && ended.exit_code == 0) << HowItEnded(ended);
  EXPECT_NE(ended.output.find("tovrak watch: the door on node 1 has ended"), std::string::npos) << ended.output;
  EXPECT_FALSE(fs::exists(watchDir_ / "node-1.sock"));
}

TEST_F(WatchE2eTest, NodeThatDoesNotRunIsReported) {
  Caller caller(runner_, InputEncoding::kCp437);
  ASSERT_TRUE(caller.Await(kInstructionsPrompt)) << caller.Report();
  Watcher watcher(watchDir_, {"watch", "2"});
  const PtyExit run = watcher.Wait();
  EXPECT_TRUE(run.exited && run.exit_code == 1) << HowItEnded(run);
  EXPECT_NE(run.output.find("tovrak watch: node 2 is not running"), std::string::npos) << run.output;
  runner_.HangUp();
  EXPECT_FALSE(runner_.Wait().timed_out);
}

}  // namespace
}  // namespace tovrak::e2e
