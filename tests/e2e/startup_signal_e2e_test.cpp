// A hang-up or a termination signal that comes while the door reads its
// files at start-up ends the run: the signal is sent (by the preloaded test
// library) as the configuration or the drop file is first read, and the
// door ends without offering a game, counting none.
#include "bbs_tree.h"
#include "prompts.h"
#include "pty_runner.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;

PtyCommand SignalledDoor(const BbsTree& tree, const std::string& file, int number) {
  PtyCommand command = tree.DoorCommand(BbsTree::WriteConfig(tree.DoorDir(), tree.ConfigLines()));
  command.preload = TOVRAK_KILL_POINT;
  command.env.push_back("TOVRAK_SIGNAL_READING=" + file);
  command.env.push_back("TOVRAK_SIGNAL_NUMBER=" + std::to_string(number));
  return command;
}

TEST(StartupSignalE2eTest, SignalWhileReadingAStartupFileEndsTheRun) {
  {
    // With no file of that name read, no signal comes: the game is offered.
    BbsTree tree;
    PtyRunner runner;
    runner.Start(SignalledDoor(tree, "no-such-file", SIGTERM));
    EXPECT_TRUE(runner.ReadUntil([](std::string_view out) { return out.find(kInstructionsPrompt) != out.npos; },
                                 std::chrono::seconds(30)));
    runner.HangUp();
    EXPECT_FALSE(runner.Wait().timed_out);
  }
  for (const char* file : {"tovrak.cfg", "door.sys"}) {
    for (const int number : {SIGTERM, SIGHUP, SIGQUIT}) {
      SCOPED_TRACE(std::string(file) + ", signal " + std::to_string(number));
      BbsTree tree;
      PtyRunner runner;
      runner.Start(SignalledDoor(tree, file, number));
      const PtyExit run = runner.Wait(std::chrono::seconds(30));
      EXPECT_FALSE(run.timed_out) << HowItEnded(run);
      EXPECT_TRUE(run.exited && run.exit_code == 0) << HowItEnded(run);
      EXPECT_EQ(run.output.find(kInstructionsPrompt), std::string::npos) << run.output;
      EXPECT_FALSE(fs::exists(tree.DoorDir() / "TOVRAK.USR"));
    }
  }
}

}  // namespace
}  // namespace tovrak::e2e
