// Paths that are not regular files: /dev/zero, a FIFO and a directory as the
// drop file, the configuration, the roster, the instructions and a bulletin.
// Each is refused at once with a line in TOVRAK.LOG naming it and what it is:
// nothing is read from it, nothing waits on it, and the door stays small.
#include "bbs_tree.h"
#include "caller.h"
#include "door_visit.h"
#include "kill_walk.h"
#include "prompts.h"
#include "pty_runner.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFarewell = "Please wait while The Dugout BBS reloads.";
constexpr std::size_t kTopPlayersAsc = 7;  // configuration line, from 0
constexpr long kMostResidentKiB = 16 * 1024;

// What stands where a file should be.
struct Irregular {
  const char* name;
  const char* kind;  // as the log names it
  std::function<void(const fs::path&)> make;
};

const Irregular kIrregulars[] = {
    {"/dev/zero", "a character device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }},
    {"a FIFO", "a FIFO", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0666), 0); }},
    {"a directory", "a directory", [](const fs::path& at) { fs::create_directory(at); }},
};

// Where it stands, what the caller does (nothing: the run ends by itself),
// and how the run ends.
struct Use {
  const char* name;
  std::function<fs::path(const BbsTree&)> path;
  bool (*visit)(Caller&);
  int exitCode;
};

bool InstructionsNotShown(Caller& caller) {
  return caller.Await(kInstructionsPrompt) && caller.AnswerUntilShown("Y", {"File not found!"}) &&
         caller.Await(kTurn);
}

bool QuitAndLeave(Caller& caller) {
  return caller.Await(kInstructionsPrompt) &&
         Through(caller, {{"N", kTurn}, {"/", kQuitPrompt}, {"Y", kAnotherGame}}) &&
         ThroughToFarewell(caller, kFarewell);
}

const Use kUses[] = {
    {"drop file", [](const BbsTree& tree) { return tree.DropFile(); }, nullptr, 1},
    {"configuration", [](const BbsTree& tree) { return tree.DoorDir() / "irregular.cfg"; }, nullptr, 1},
    {"roster", [](const BbsTree& tree) { return tree.DoorDir() / "TOVRAK.ROS"; }, nullptr, 1},
    {"instructions", [](const BbsTree& tree) { return tree.DoorDir() / "TOVRAK.INS"; }, InstructionsNotShown, 0},
    {"bulletin", [](const BbsTree& tree) { return tree.root() / "top.asc"; }, QuitAndLeave, 0},
};

TEST(IrregularPathsTest, AreRefusedAtOnceAndNamed) {
  for (const Use& use : kUses) {
    for (const Irregular& irregular : kIrregulars) {
      SCOPED_TRACE(std::string(irregular.name) + " as the " + use.name);
      BbsTree tree;
      std::vector<std::string> lines = tree.ConfigLines();
      lines.at(kTopPlayersAsc) = (tree.root() / "top.asc").string();
      fs::path config = BbsTree::WriteConfig(tree.DoorDir(), lines);
      const fs::path path = use.path(tree);
      fs::remove(path);
      irregular.make(path);
      if (std::string_view(use.name) == "configuration") config = path;

      PtyRunner runner;
      runner.Start(tree.DoorCommand(config));
      Caller caller(runner, InputEncoding::kCp437, std::chrono::seconds(30));
      const bool through = use.visit == nullptr || use.visit(caller);
      if (use.visit != nullptr) runner.HangUp();
      const PtyExit exit = runner.Wait();
      const fs::path log = tree.DoorDir() / "TOVRAK.LOG";
      const std::string logged = fs::exists(log) ? ReadFile(log) : "";
      EXPECT_TRUE(through) << logged << caller.Report();
      EXPECT_TRUE(exit.exited && exit.exit_code == use.exitCode) << HowItEnded(exit);
      // The drop file is named as the configuration names it (in capitals).
      std::string name = path.filename().string();
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
      std::string upperLogged = logged;
      std::transform(upperLogged.begin(), upperLogged.end(), upperLogged.begin(),
                     [](unsigned char c) { return std::toupper(c); });
      EXPECT_NE(upperLogged.find(name), std::string::npos) << logged;
      EXPECT_NE(logged.find(std::string(irregular.kind) + ", not a regular file"), std::string::npos) << logged;
    }
  }
  if (!KillPointUsable()) return;  // a sanitized build is far larger
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  std::cout << "[irregular paths] the largest door run's peak resident memory: " << usage.ru_maxrss << " KiB\n";
  EXPECT_LT(usage.ru_maxrss, kMostResidentKiB) << "the largest door run's peak resident memory, KiB";
}

}  // namespace
}  // namespace tovrak::e2e
