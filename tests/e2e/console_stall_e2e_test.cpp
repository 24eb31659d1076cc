// The sysop's side never holds up the caller, and is exact whenever the door
// waits: a watcher stopped (SIGSTOP) while the caller plays on is detached
// after 30 seconds of untaken output and attaches again to the whole screen;
// a console terminal whose output is stopped mid-frame, beside two busy
// loops, shows after it goes on just what a full redraw shows.
#include "bbs_tree.h"
#include "caller.h"
#include "console_rows.h"
#include "door_waits.h"
#include "prompts.h"
#include "pty_runner.h"
#include "sysop_terminal.h"
#include "term_emulator.h"
#include "watcher.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kUp = "\x1b[A";
constexpr int kRollsTimed = 10;
// The whole visit, thirty runs on a loaded machine included.
constexpr std::chrono::minutes kVisitGuard{5};

// Two processes that spin for as long as they live: a loaded machine.
class BusyLoops {
 public:
  BusyLoops() {
    for (pid_t& pid : pids_) {
      pid = fork();
      if (pid == 0) {
        volatile unsigned long spin = 0;
        for (;;) {
          spin = spin + 1;
        }
      }
    }
  }
  ~BusyLoops() {
    for (const pid_t pid : pids_) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  BusyLoops(const BusyLoops&) = delete;
  BusyLoops& operator=(const BusyLoops&) = delete;

 private:
  pid_t pids_[2] = {-1, -1};
};

class ConsoleStallE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(TOVRAK_BINARY)) << TOVRAK_BINARY << " has not been built";
    if (!PtyRunner::FaketimeAvailable()) GTEST_SKIP() << "the game's pauses need faketime to pass quickly";
  }

  void Start(const std::vector<std::string>& env) {
    PtyCommand command = tree_.DoorCommand(BbsTree::WriteConfig(tree_.DoorDir(), tree_.ConfigLines()));
    command.env.insert(command.env.end(), env.begin(), env.end());
    runner_.Start(command);
    caller_.emplace(runner_, InputEncoding::kCp437, kVisitGuard);
  }
  // Into the game, at its first turn.
  void ToTheGame() {
    ASSERT_TRUE(caller_->Await(kInstructionsPrompt)) << caller_->Report();
    ASSERT_TRUE(caller_->Answer("N", kTurn)) << caller_->Report();
  }
  // One roll, answered by the next turn; a game that ends is followed by
  // another. False when the door did not answer.
  bool Roll() {
    const std::optional<std::size_t> next = caller_->AnswerAny("\r", {kTurn, kWon, kLost});
    if (next && *next != 0) return caller_->Answer("Y", kTurn);
    return next.has_value();
  }
  // The real time `rolls` rolls take.
  milliseconds TimeRolls(int rolls) {
    const Clock::time_point start = Clock::now();
    for (int roll = 0; roll < rolls; ++roll) EXPECT_TRUE(Roll()) << "a roll was not answered. " << caller_->Report();
    return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
  }
  void HangUpAndWait() {
    runner_.HangUp();
    EXPECT_FALSE(runner_.Wait().timed_out);
  }

  BbsTree tree_;
  PtyRunner runner_;
  std::optional<Caller> caller_;
};

TEST_F(ConsoleStallE2eTest, StoppedWatcherSlowsNothingAndIsLetGoAfterThirtySeconds) {
  const fs::path dir = tree_.root() / "watch";
  fs::create_directory(dir);
  fs::permissions(dir, fs::perms(0755));  // nobody else may write it, whatever the umask
  Start({"TOVRAK_WATCH_DIR=" + dir.string()});
  ToTheGame();
  const milliseconds unwatched = TimeRolls(kRollsTimed);

  Watcher watcher(dir, {"watch", "1"});
  ASSERT_TRUE(watcher.AwaitText("HOME=Help")) << watcher.screen().Dump();
  ASSERT_EQ(kill(watcher.pid(), SIGSTOP), 0);
  const milliseconds stopped = TimeRolls(kRollsTimed);
  // Rolls on until the door lets the stopped watcher go: every roll answered.
  constexpr std::string_view kLetGo = "detached the watcher (user 0): it took no output for 30 seconds";
  for (int roll = 0; roll < 300 && tree_.DoorLog().find(kLetGo) == std::string::npos; ++roll) {
    ASSERT_TRUE(Roll()) << "a roll was not answered. " << caller_->Report();
  }
  EXPECT_NE(tree_.DoorLog().find(kLetGo), std::string::npos) << tree_.DoorLog();
  std::cout << kRollsTimed << " rolls at a clock ten times as fast: " << unwatched.count() << " ms unwatched, "
            << stopped.count() << " ms with a stopped watcher\n";

  // Woken, the watcher learns it was let go; attached again it has the whole screen.
  ASSERT_EQ(kill(watcher.pid(), SIGCONT), 0);
  const PtyExit ended = watcher.Wait();
  EXPECT_TRUE(ended.exited && ended.exit_code == 0) << HowItEnded(ended);
  EXPECT_NE(ended.output.find("the door on node 1 let this terminal go"), std::string::npos) << ended.output;
  Watcher again(dir, {"watch", "1"});
  EXPECT_TRUE(again.ReadUntil([](const TermEmulator& s) {
    return s.Contains("[C/R] Roll Dice") && s.Contains("Batter:") && s.Text(25, 60, 9) == "HOME=Help";
  })) << again.screen().Dump();
  HangUpAndWait();
}

class ConsoleExactE2eTest : public ConsoleStallE2eTest {
 protected:
  // Waits until the door waits for a key and nothing more reaches the
  // sysop's terminal for a while: it then shows all it will.
  bool Settle() {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
      sysop_.ReadUntil([](const TermEmulator&) { return false; }, milliseconds(150));
      if (sysop_.TakeDrawn().empty() && DoorWaitsForKey(runner_.pid())) return true;
    }
    return false;
  }
  // Every row, but for the status rows' minutes on the call, minutes left
  // and clock, which may move on between two looks (the minutes left are
  // checked on their own).
  static std::string AllRows(const TermEmulator& screen) {
    std::string rows;
    for (int row = 1; row <= 23; ++row) rows += screen.Row(row) + "\n";
    return rows + screen.Text(24, 1, 69) + "...." + screen.Text(24, 74, 7) + "\n" + screen.Text(25, 1, 69) + "\n";
  }
  // What a full redraw of the console shows: a resize makes the door clear
  // the terminal and draw every cell again (the first one is awaited, so the
  // door sees two sizes).
  std::string Redrawn() {
    sysop_.Resize(25, 81);
    EXPECT_TRUE(sysop_.ReadUntil([this](const TermEmulator&) { return !sysop_.TakeDrawn().empty(); }));
    sysop_.Resize(25, 80);
    EXPECT_TRUE(Settle());
    return AllRows(sysop_.screen());
  }

  SysopTerminal sysop_;
};

TEST_F(ConsoleExactE2eTest, ConsoleStoppedMidOutputIsExactOnceTheDoorWaits) {
  Start({"TOVRAK_CONSOLE=" + sysop_.Name()});
  ASSERT_TRUE(caller_->Await(kInstructionsPrompt)) << caller_->Report();
  const BusyLoops load;
  ASSERT_TRUE(Settle());
  constexpr int kRuns = 30;
  for (int run = 1; run <= kRuns; ++run) {
    const int before = MinutesLeft(sysop_.screen());
    // Stopped while the caller's key is answered: the caller is not held up.
    sysop_.StopOutput(true);
    if (run == 1) {
      ASSERT_TRUE(caller_->Answer("N", kTurn)) << "run 1: " << caller_->Report();
    } else {
      ASSERT_TRUE(Roll()) << "run " << run << ": a roll was not answered. " << caller_->Report();
    }
    ASSERT_TRUE(sysop_.Send(kUp));
    ASSERT_TRUE(caller_->Await(kTurn)) << caller_->Report();
    sysop_.StopOutput(false);
    ASSERT_TRUE(Settle()) << "run " << run;
    const std::string shown = AllRows(sysop_.screen());
    const int after = MinutesLeft(sysop_.screen());
    EXPECT_TRUE(after >= before + 4 && after <= before + 5) << "run " << run << ": " << before << " then " << after;
    EXPECT_EQ(shown, Redrawn()) << "run " << run;
    if (::testing::Test::HasFailure()) break;
  }
  HangUpAndWait();
}

}  // namespace
}  // namespace tovrak::e2e
