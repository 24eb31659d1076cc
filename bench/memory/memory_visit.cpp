// One caller's visit to a door with big record files, for tools/bench-memory:
// the door started as a BBS starts it, a game begun, the high scores shown
// from the game's command menu (".") and the door left with its bulletins
// written. Prints the door's peak resident memory and the visit's time:
//   MEMORY <case> <peak KiB> <wall seconds> <CPU seconds>
// And the time from the door's start to its title screen's prompt, over a
// number of starts with small files:
//   START <starts> <fastest ms> <median ms> <slowest ms>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench_files.h"
#include "bbs_tree.h"
#include "door_visit.h"
#include "formats/league/standing_record.h"
#include "prompts.h"

namespace tovrak::e2e {
namespace {

constexpr std::size_t kBbsNameLine = 1;
constexpr std::size_t kInterBbsLine = 4 + 27;
// More than the high scores' pages and their text file need.
constexpr int kMostPrompts = 30;

bench::PlayerDay Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[16];
  std::strftime(date, sizeof date, "%m-%d-%y", &local);
  return {std::string(date, 2), date};
}

double Seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6; }

// "." at a turn, then ENTER through the high scores until the turn is back.
bool ShowHighScores(Caller& caller) {
  std::optional<std::size_t> next = caller.AnswerAny(".", {kTurn, kPressEnter});
  for (int prompts = 0; next == 1u && prompts < kMostPrompts; ++prompts) {
    next = caller.AnswerAny("\r", {kTurn, kPressEnter});
  }
  return next == 0u;
}

class MemoryVisit : public ::testing::Test {
 protected:
  // The visit on `config`; prints its figures under `name`.
  void VisitAndReport(const char* name, const std::vector<std::string>& config) {
    const std::string farewell = "Please wait while " + bench::kLocalBbs + " reloads.";
    const auto start = std::chrono::steady_clock::now();
    {
      Visit visit(tree_, BbsTree::WriteConfig(tree_.DoorDir(), config), "DANA REYES", farewell);
      ASSERT_TRUE(visit.ToFirstTurn());
      ASSERT_TRUE(ShowHighScores(visit.caller())) << visit.caller().Report();
      visit.QuitAndLeave();
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    // The door is the only child this program waits for.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    std::printf("MEMORY %s %ld %.2f %.2f\n", name, usage.ru_maxrss, wall.count(),
                Seconds(usage.ru_utime) + Seconds(usage.ru_stime));
  }

  std::vector<std::string> Config(bool league) const {
    std::vector<std::string> lines = tree_.ConfigLines();
    lines.at(kBbsNameLine) = bench::kLocalBbs;
    if (league) lines.at(kInterBbsLine) = "1";
    return lines;
  }

  std::filesystem::path DoorFile(const char* name) const { return tree_.DoorDir() / name; }

  BbsTree tree_;
};

TEST_F(MemoryVisit, Players100000) {
  bench::WritePlayerFile(DoorFile(kPlayerFileName), 100000, Today());
  VisitAndReport("players", Config(false));
}

TEST_F(MemoryVisit, League100000) {
  bench::WritePlayerFile(DoorFile(kPlayerFileName), 10000, Today());
  bench::WriteLeagueFile(DoorFile(kStandingsFileName), 100000, 10000, Today());
  VisitAndReport("league", Config(true));
}

TEST_F(MemoryVisit, StartToTitle) {
  constexpr int kStarts = 15;
  const std::filesystem::path config = BbsTree::WriteConfig(tree_.DoorDir(), Config(false));
  const std::string farewell = "Please wait while " + bench::kLocalBbs + " reloads.";
  std::vector<double> ms;
  for (int start = 0; start < kStarts; ++start) {
    const auto begun = std::chrono::steady_clock::now();
    // A caller of his own each time: the day's game limit is per player.
    Visit visit(tree_, config, std::string("STARTER ") + static_cast<char>('A' + start), farewell);
    ASSERT_TRUE(visit.caller().Await(kInstructionsPrompt)) << visit.caller().Report();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count());
    ASSERT_TRUE(Steps(visit.caller(), {{"N", kTurn}})) << visit.caller().Report();
    visit.QuitAndLeave();
  }
  std::sort(ms.begin(), ms.end());
  std::printf("START %d %.1f %.1f %.1f\n", kStarts, ms.front(), ms[ms.size() / 2], ms.back());
}

}  // namespace
}  // namespace tovrak::e2e
