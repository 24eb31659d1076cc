// Every run's dice are its own: two callers who start in the same second (a
// faked clock) play different games; two runs with the same TOVRAK_TEST_SEED
// play the same one.
#include "bbs_tree.h"
#include "caller.h"
#include "prompts.h"
#include "pty_runner.h"
#include "term_emulator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kReloads = "Please wait while The Dugout BBS reloads.";
constexpr int kRolls = 6;
constexpr const char* kSameSecond = "@2026-03-10 10:00:00 x10";

// The game screen after each of a few rolls of a run started at the faked
// clock's same second, with `env` added.
std::vector<std::string> ScreensOfAFewRolls(const std::vector<std::string>& env) {
  BbsTree tree;
  PtyCommand command = tree.DoorCommand(BbsTree::WriteConfig(tree.DoorDir(), tree.ConfigLines()));
  command.fake_clock = kSameSecond;
  command.env.insert(command.env.end(), env.begin(), env.end());
  PtyRunner runner;
  runner.Start(command);
  Caller caller(runner, InputEncoding::kCp437);
  std::vector<std::string> screens;
  EXPECT_TRUE(caller.Await(kInstructionsPrompt)) << caller.Report();
  EXPECT_TRUE(caller.Answer("N", kTurn)) << caller.Report();
  for (int roll = 0; roll < kRolls; ++roll) {
    EXPECT_TRUE(caller.Answer("\r", kTurn)) << caller.Report();
    screens.push_back(caller.screen().Dump());
  }
  EXPECT_TRUE(caller.Answer("/", kQuitPrompt)) << caller.Report();
  EXPECT_TRUE(caller.Answer("Y", kAnotherGame)) << caller.Report();
  ContinueToFarewell(caller, "N", kReloads);
  const PtyExit run = caller.Finish();
  EXPECT_TRUE(run.exited && run.exit_code == 0) << HowItEnded(run);
  return screens;
}

TEST(DiceE2eTest, RunsInTheSameSecondPlayDifferentGamesATestSeedTheSame) {
  ASSERT_TRUE(fs::exists(TOVRAK_BINARY)) << TOVRAK_BINARY << " has not been built";
  if (!PtyRunner::FaketimeAvailable()) GTEST_SKIP() << "the same second needs faketime";
  EXPECT_NE(ScreensOfAFewRolls({}), ScreensOfAFewRolls({}));
  EXPECT_EQ(ScreensOfAFewRolls({"TOVRAK_TEST_SEED=11"}), ScreensOfAFewRolls({"TOVRAK_TEST_SEED=11"}));
}

}  // namespace
}  // namespace tovrak::e2e
