// A disk that fills while the door works loses no file: the door runs a visit
// that adds a caller, counts a game and saves a message (or syncs the league)
// once to count its file writes, then once for each write into a record file
// with the disk full from that write on (the write failing, or cut short
// first). Every record file must hold whole records afterwards, and the next
// run, with room again, must find nothing damaged and count its game. A usage
// log that cannot take its last line must not keep the drop file from going
// back to the BBS, nor may a league file that cannot be synchronised.
#include "bbs_tree.h"
#include "caller.h"
#include "door_visit.h"
#include "kill_walk.h"
#include "prompts.h"
#include "pty_runner.h"
#include "stored_players.h"

#include "formats/league/standing_record.h"
#include "formats/messages/message_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFarewell = "Please wait while The Dugout BBS reloads.";
constexpr std::string_view kCaller = "DANA REYES";  // the host's DOOR.SYS
constexpr int kClockFactor = 60;

// Configuration lines, from 0.
constexpr std::size_t kGamesPerDay = 5;
constexpr std::size_t kInterBbs = 31;
constexpr std::size_t kMessageCenter = 36;
constexpr std::size_t kUsageLog = 37;

const std::map<std::string, std::size_t> kRecordFiles = {
    {"TOVRAK.USR", kPlayerRecordBytes}, {"TOVRAK.MSG", kMessageRecordLength}, {"TOVRAK.ISC", kStandingRecordLength}};

// A message to BOB JONES, then a quit game (a loss), out through the farewell.
bool MessageThenQuitGame(Caller& caller) {
  return caller.Await(kInstructionsPrompt) && Through(caller, {{"N", kTurn}}) && SaveMessageToBob(caller) &&
         Through(caller, {{"Q", kTurn}, {"/", kQuitPrompt}, {"Y", kAnotherGame}}) &&
         ThroughToFarewell(caller, kFarewell);
}

bool QuitGame(Caller& caller) {
  return caller.Await(kInstructionsPrompt) &&
         Through(caller, {{"N", kTurn}, {"/", kQuitPrompt}, {"Y", kAnotherGame}}) &&
         ThroughToFarewell(caller, kFarewell);
}

class FullDiskTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!KillPointUsable()) GTEST_SKIP() << "the kill-point library is not preloaded under AddressSanitizer";
    ASSERT_TRUE(fs::exists(TOVRAK_KILL_POINT)) << TOVRAK_KILL_POINT << " has not been built";
  }

  struct Door {
    BbsTree tree;
    fs::path config;
    fs::path log;
  };

  static void Prepare(Door& door, const std::map<std::size_t, std::string>& config) {
    std::vector<std::string> lines = door.tree.ConfigLines();
    lines.at(kGamesPerDay) = "9";
    for (const auto& [line, text] : config) lines.at(line) = text;
    door.config = BbsTree::WriteConfig(door.tree.DoorDir(), lines);
    door.log = door.tree.root() / "calls.log";
    WriteFile(door.tree.DoorDir() / "TOVRAK.USR", RecordBytes(TwoDigits(Today().tm_mon + 1), "BOB JONES", 0, 1, "0.000"));
  }

  // The door through `visit` (the caller hangs up where it stops), the disk
  // full from `point` on when it names a call.
  static PtyExit Run(Door& door, const FullDiskPoint& point, bool (*visit)(Caller&), bool* through = nullptr) {
    PtyRunner runner;
    PtyCommand command = door.tree.DoorCommand(door.config);
    command.clock_factor = kClockFactor;
    command.env.push_back("TOVRAK_TEST_SEED=5");
    fs::remove(door.log);
    PreloadFullDisk(command, door.log, point);
    runner.Start(command);
    Caller caller(runner, InputEncoding::kCp437, Visit::kGuard);
    const bool got = visit(caller);
    if (through != nullptr) *through = got;
    runner.HangUp();
    return runner.Wait();
  }

  static void ExpectWholeRecords(const Door& door) {
    for (const auto& [name, length] : kRecordFiles) {
      const fs::path file = door.tree.DoorDir() / name;
      if (fs::exists(file)) {
        EXPECT_EQ(fs::file_size(file) % length, 0u) << name << " ends in a cut record";
      }
    }
  }

  // The record-file writes of a counted run: their call numbers.
  static std::vector<long> RecordWrites(const std::vector<std::string>& calls) {
    std::vector<long> writes;
    for (std::size_t at = 0; at < calls.size(); ++at) {
      const std::string& call = calls[at];
      const bool write = call.find(" write ") != std::string::npos || call.find(" pwrite ") != std::string::npos;
      const bool record = std::any_of(kRecordFiles.begin(), kRecordFiles.end(), [&call](const auto& file) {
        return call.ends_with("/" + file.first);
      });
      if (write && record) writes.push_back(static_cast<long>(at + 1));
    }
    return writes;
  }
};

// A visit and the configuration it runs with.
struct Scenario {
  const char* name;
  std::map<std::size_t, std::string> config;
  bool (*visit)(Caller&);
};

class FullDiskWalkTest : public FullDiskTest, public testing::WithParamInterface<Scenario> {};

TEST_P(FullDiskWalkTest, EveryRecordWriteOfAVisitLeavesWholeRecords) {
  const std::map<std::size_t, std::string>& config = GetParam().config;
  const auto visit = GetParam().visit;
  std::vector<long> writes;
  {
    Door door;
    Prepare(door, config);
    bool through = false;
    const PtyExit exit = Run(door, {}, visit, &through);
    ASSERT_TRUE(through && exit.exited && exit.exit_code == 0) << HowItEnded(exit) << "\n" << exit.output;
    const std::vector<std::string> calls = CountedCalls(door.log);
    writes = RecordWrites(calls);
    for (const long call : writes) std::cout << "[full disk]   " << calls[static_cast<std::size_t>(call - 1)] << '\n';
  }
  ASSERT_GE(writes.size(), 3u) << "a caller's record, a game and a message or the league at least";
  for (const long call : writes) {
    for (const bool shortWrite : {false, true}) {
      const FullDiskPoint point{call, shortWrite, ""};
      SCOPED_TRACE(point.Describe());
      Door door;
      Prepare(door, config);
      const PtyExit full = Run(door, point, visit);
      EXPECT_TRUE(full.exited) << HowItEnded(full);
      std::cout << "[full disk] " << GetParam().name << ": " << point.Describe() << ": " << HowItEnded(full) << '\n';
      ExpectWholeRecords(door);
      bool through = false;
      const PtyExit next = Run(door, {}, QuitGame, &through);
      EXPECT_TRUE(through && next.exited && next.exit_code == 0) << "the next run " << HowItEnded(next) << "\n"
                                                                  << next.output;
      ExpectWholeRecords(door);
      const fs::path sysopLog = door.tree.DoorDir() / "TOVRAK.LOG";
      const std::string logged = fs::exists(sysopLog) ? ReadFile(sysopLog) : "";
      EXPECT_EQ(logged.find("is damaged"), std::string::npos) << logged;
      const std::vector<StoredPlayer> players = ReadPlayers(door.tree.DoorDir() / "TOVRAK.USR");
      const auto caller = std::find_if(players.begin(), players.end(),
                                       [](const StoredPlayer& player) { return player.name == kCaller; });
      ASSERT_NE(caller, players.end()) << "the caller has no record";
      EXPECT_GE(caller->lost, 1) << "the next run's game is not counted";
      if (HasFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Visits, FullDiskWalkTest,
    testing::Values(Scenario{"MessageCenter", {{kMessageCenter, "Y"}}, MessageThenQuitGame},
                    Scenario{"League", {{kInterBbs, "1"}}, QuitGame}),
    [](const testing::TestParamInfo<Scenario>& param) { return std::string(param.param.name); });

// A file written on the way out meets a full disk (the usage log's "(OFF)"
// line, the league's sync): it is named in TOVRAK.LOG and skipped, the
// farewell is shown, the drop file goes back and the run ends as it would have.
struct WayOut {
  const char* name;
  std::map<std::size_t, std::string> config;
  const char* file;      // the file that is full
  bool fromLastWrite;    // full from its last write in the run, else from its first
  const char* logged;    // what TOVRAK.LOG says
};

class FullDiskWayOutTest : public FullDiskTest, public testing::WithParamInterface<WayOut> {};

TEST_P(FullDiskWayOutTest, StillLetsTheDropFileGoBack) {
  const WayOut& way = GetParam();
  Door door;
  Prepare(door, way.config);
  ASSERT_TRUE(Run(door, {}, QuitGame).exited);
  long from = 0;
  const std::vector<std::string> calls = CountedCalls(door.log);
  for (std::size_t at = 0; at < calls.size(); ++at) {
    if (calls[at].ends_with(way.file) && (way.fromLastWrite || from == 0)) from = static_cast<long>(at + 1);
  }
  ASSERT_NE(from, 0) << way.file << " not written";

  Door full;
  Prepare(full, way.config);
  bool through = false;
  const PtyExit exit = Run(full, {from, false, way.file}, QuitGame, &through);
  EXPECT_TRUE(through) << exit.output;
  EXPECT_TRUE(exit.exited && exit.exit_code == 0) << HowItEnded(exit);
  full.tree.ExpectDropFileWrittenBack(BbsTree::ExpectedDropFile());
  const std::string logged = ReadFile(full.tree.DoorDir() / "TOVRAK.LOG");
  EXPECT_NE(logged.find(way.logged), std::string::npos) << logged;
}

INSTANTIATE_TEST_SUITE_P(
    Files, FullDiskWayOutTest,
    testing::Values(WayOut{"UsageLog", {{kUsageLog, "Y"}}, "/USAGE1", true, "(OFF) line not written"},
                    WayOut{"League", {{kInterBbs, "1"}}, "/TOVRAK.ISC", false, "The league file not written"}),
    [](const testing::TestParamInfo<WayOut>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tovrak::e2e
