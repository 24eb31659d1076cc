// A kill at any moment loses nothing: each scenario runs the real door once
// to count the file changes it makes, then again for each change it picks
// with the door killed (SIGKILL) just before and just after it. After every
// kill each file must be whole (the drop file the old one or the new one, the
// record files whole records, a finished game counted at most once, the Hall
// of Fame's month line at most once), and the next run, unkilled, must
// complete what the killed one began.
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
#include <csignal>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFarewell = "Please wait while The Dugout BBS reloads.";
constexpr std::string_view kCaller = "DANA REYES";  // the host's DOOR.SYS
constexpr std::string_view kQuitEnd = " Better Luck Next Time ";
constexpr std::string_view kBlackedOut = "This Door is Not Available";
constexpr const char* kOldChamp = "OLD CHAMP";

// The door's pauses pass sixty times as fast; its idle limit still takes five seconds.
constexpr int kClockFactor = 60;

// Configuration lines, from 0.
constexpr std::size_t kGamesPerDay = 5;
constexpr std::size_t kTopPlayersAsc = 7;
constexpr std::size_t kTopPlayersAns = 8;
constexpr std::size_t kHofAscCopy = 9;
constexpr std::size_t kHofAnsCopy = 10;
constexpr std::size_t kBlackout1 = 26;
constexpr std::size_t kInterBbs = 31;
constexpr std::size_t kHallOfFameMax = 34;
constexpr std::size_t kMessageCenter = 36;

bool QuitFirstGameAndLeave(Caller& caller) {
  return caller.Await(kInstructionsPrompt) &&
         Through(caller, {{"N", kTurn}, {"/", kQuitPrompt}, {"Y", kAnotherGame}}) &&
         ThroughToFarewell(caller, kFarewell);
}

// A game rolled out to its end; the caller hangs up at "Another Game?".
bool PlayGameToItsEnd(Caller& caller) {
  if (!caller.Await(kInstructionsPrompt) || !caller.Answer("N", kTurn)) return false;
  std::optional<std::size_t> next = caller.AnswerAny("\r", {kWon, kLost, kTurn});
  while (next == 2u) next = caller.AnswerAny("\r", {kWon, kLost, kTurn});
  return next.has_value() && caller.Await(kAnotherGame);
}

int Occurrences(std::string_view text, std::string_view part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Games the caller saw end, in an output.
int GamesEnded(std::string_view output) {
  return Occurrences(output, kWon) + Occurrences(output, kLost) + Occurrences(output, kQuitEnd);
}

// How many lines of a text file (each must end in CR LF) contain `part`.
int LinesWith(const fs::path& file, std::string_view part) {
  int count = 0;
  for (const std::string& line : CrLfLines(ReadFile(file))) count += line.find(part) != std::string::npos ? 1 : 0;
  return count;
}

const int kLastMonth = (Today().tm_mon + 6) % 12 + 1;  // neither this month nor the next

// One scenario: the files and configuration it starts from, the caller's
// visit (which stops, quietly, where the door ends), and what the next
// unkilled run must have completed.
struct Scenario {
  std::string name;
  std::map<std::size_t, std::string> config;
  std::function<void(const BbsTree&)> prepare = [](const BbsTree&) {};
  std::function<bool(Caller&)> visit;
  std::function<bool(Caller&)> nextVisit;  // the next run's, when it may be shorter than `visit`
  std::function<void(const BbsTree&)> completed = [](const BbsTree&) {};
  std::vector<std::string> env = {"TOVRAK_TEST_SEED=5"};
};

class KillWalkTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!KillPointUsable()) GTEST_SKIP() << "the kill-point library is not preloaded under AddressSanitizer";
    ASSERT_TRUE(fs::exists(TOVRAK_BINARY)) << TOVRAK_BINARY << " has not been built";
    ASSERT_TRUE(fs::exists(TOVRAK_KILL_POINT)) << TOVRAK_KILL_POINT << " has not been built";
  }

  // Counts the scenario's calls, then walks them.
  void Walk(const Scenario& scenario) {
    const std::vector<std::string> calls = CountRun(scenario);
    ASSERT_FALSE(calls.empty()) << scenario.name << " changed no file";
    const std::vector<long> walked = CallsToWalk(static_cast<long>(calls.size()));
    for (const long call : walked) {
      for (const bool before : {true, false}) {
        const KillPoint point{call, before};
        SCOPED_TRACE("killed " + point.Describe() + ": " + calls[static_cast<std::size_t>(call - 1)]);
        KilledThenNext(scenario, point);
        if (HasFailure()) return;
      }
    }
    std::cout << "[kill walk] " << scenario.name << ": " << calls.size() << " calls, " << walked.size()
              << " walked before and after, all files whole\n";
    for (const std::string& call : calls) std::cout << "[kill walk]   " << call << '\n';
  }

 private:
  struct Session {
    BbsTree tree;
    fs::path config;
    fs::path log;
    std::string outputs;  // what every run on this tree showed
    int killed = 0;       // runs killed on this tree
  };

  static void Prepare(const Scenario& scenario, Session& session) {
    std::vector<std::string> lines = session.tree.ConfigLines();
    lines.at(kGamesPerDay) = "9";
    for (const auto& [line, text] : scenario.config) lines.at(line) = text;
    session.config = BbsTree::WriteConfig(session.tree.DoorDir(), lines);
    session.log = session.tree.root() / "calls.log";
    scenario.prepare(session.tree);
  }

  // Runs the door through the visit; the caller hangs up where the visit ends
  // with the door still there. Returns whether the visit got through.
  static bool Run(const Scenario& scenario, Session& session, const KillPoint& point, PtyExit& exit,
                  const std::function<bool(Caller&)>& visit) {
    PtyRunner runner;
    PtyCommand command = session.tree.DoorCommand(session.config);
    command.clock_factor = kClockFactor;
    command.env.insert(command.env.end(), scenario.env.begin(), scenario.env.end());
    fs::remove(session.log);
    PreloadKillPoint(command, session.log, point);
    runner.Start(command);
    Caller caller(runner, InputEncoding::kCp437, Visit::kGuard);
    const bool through = visit(caller);
    runner.HangUp();
    exit = runner.Wait();
    session.outputs += exit.output;
    return through;
  }

  static std::vector<std::string> CountRun(const Scenario& scenario) {
    Session session;
    Prepare(scenario, session);
    PtyExit exit;
    EXPECT_TRUE(Run(scenario, session, {}, exit, scenario.visit))
        << scenario.name << ": the visit did not get through\n" << exit.output;
    EXPECT_TRUE(exit.exited) << HowItEnded(exit);
    ExpectWholeFiles(scenario, session);
    scenario.completed(session.tree);
    return CountedCalls(session.log);
  }

  static void KilledThenNext(const Scenario& scenario, const KillPoint& point) {
    Session session;
    Prepare(scenario, session);
    PtyExit exit;
    Run(scenario, session, point, exit, scenario.visit);
    ASSERT_EQ(exit.signal, SIGKILL) << "not killed: " << HowItEnded(exit);
    ++session.killed;
    ExpectWholeFiles(scenario, session);
    if (testing::Test::HasFailure()) return;
    EXPECT_TRUE(Run(scenario, session, {}, exit, scenario.nextVisit ? scenario.nextVisit : scenario.visit))
        << "the next run's visit did not get through\n" << exit.output;
    EXPECT_TRUE(exit.exited) << "the next run " << HowItEnded(exit);
    ExpectWholeFiles(scenario, session);
    scenario.completed(session.tree);
  }

  static void ExpectWholeFiles(const Scenario& scenario, const Session& session) {
    ExpectWholeDropFile(session.tree);
    ExpectWholePlayerFile(session);
    ExpectWholeRecords(session.tree.DoorDir() / kStandingsFileName, kStandingRecordLength);
    ExpectWholeRecords(session.tree.DoorDir() / kMessageFileName, kMessageRecordLength);
    for (const fs::path& file : HallOfFameFiles(session.tree)) {
      if (fs::exists(file)) {
        EXPECT_LE(LinesWith(file, kOldChamp), 1) << file << ":\n" << ReadFile(file);
      }
    }
    for (const std::size_t line : {kTopPlayersAsc, kTopPlayersAns}) {
      const auto named = scenario.config.find(line);
      if (named != scenario.config.end() && fs::exists(named->second)) {
        EXPECT_EQ(LinesWith(named->second, kCaller), 1) << named->second << ":\n" << ReadFile(named->second);
      }
    }
  }

  // The host's DOOR.SYS, or the one written back: the same lines but the time left.
  static void ExpectWholeDropFile(const BbsTree& tree) {
    const std::string bytes = ReadFile(tree.DropFile());
    if (bytes == tree.host_drop_file()) return;
    const std::vector<std::string> lines = CrLfLines(bytes);
    const std::vector<std::string> expected = BbsTree::ExpectedDropFile();
    ASSERT_EQ(lines.size(), expected.size()) << "a drop file neither old nor new:\n" << bytes;
    for (std::size_t line = 1; line <= lines.size(); ++line) {
      const std::string& text = lines[line - 1];
      if (line == BbsTree::kSecondsLeftLine || line == BbsTree::kMinutesLeftLine) {
        EXPECT_TRUE(!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) << "line " << line;
      } else {
        EXPECT_EQ(text, expected[line - 1]) << "line " << line;
      }
    }
  }

  // Whole records, one for each name, and the caller's games no more than he
  // saw end: a game is stored as soon as its end is decided, before the end
  // is shown, so a killed run may count one game more than its caller saw.
  static void ExpectWholePlayerFile(const Session& session) {
    const fs::path file = session.tree.DoorDir() / "TOVRAK.USR";
    if (!fs::exists(file)) return;
    std::map<std::string, int> names;
    for (const StoredPlayer& player : ReadPlayers(file)) {
      EXPECT_EQ(++names[player.name], 1) << player.name << " has two records";
      if (player.name == kCaller) {
        EXPECT_LE(player.won + player.lost, GamesEnded(session.outputs) + session.killed)
            << "a game counted that did not end";
      }
    }
  }

  static void ExpectWholeRecords(const fs::path& file, std::size_t length) {
    if (fs::exists(file)) {
      EXPECT_EQ(fs::file_size(file) % length, 0u) << file << " ends in a cut record";
    }
  }

 protected:
  static std::vector<fs::path> HallOfFameFiles(const BbsTree& tree) {
    return {tree.DoorDir() / "ZEFHOF.ASC", tree.DoorDir() / "ZEFHOF.ANS", tree.root() / "hof.asc",
            tree.root() / "hof.ans"};
  }

  // The caller's record once the next run is through: from `least` to `most` games counted.
  static void ExpectCallerGames(const BbsTree& tree, int least, int most) {
    const std::vector<StoredPlayer> players = ReadPlayers(tree.DoorDir() / "TOVRAK.USR");
    const auto caller = std::find_if(players.begin(), players.end(),
                                     [](const StoredPlayer& player) { return player.name == kCaller; });
    ASSERT_NE(caller, players.end()) << "the caller has no record";
    EXPECT_GE(caller->won + caller->lost, least);
    EXPECT_LE(caller->won + caller->lost, most);
  }
};

TEST_F(KillWalkTest, DropFileWriteBack) {
  // A blackout all day: the caller is turned away at once, and the drop file is written back.
  Walk({.name = "drop-file write-back",
        .config = {{kBlackout1, "0000/2359"}},
        .visit = [](Caller& caller) { return caller.Await(kBlackedOut) && caller.Answer("\r", kFarewell); }});
}

TEST_F(KillWalkTest, PlayerRecordOfAFinishedGame) {
  // The next run only needs a game to end: a quit one is quickest.
  Walk({.name = "player record",
        .visit = PlayGameToItsEnd,
        .nextVisit = QuitFirstGameAndLeave,
        .completed = [](const BbsTree& tree) { ExpectCallerGames(tree, 1, 2); }});
}

TEST_F(KillWalkTest, MonthlyClose) {
  Walk({.name = "monthly close",
        .config = {{kHofAscCopy, "../hof.asc"}, {kHofAnsCopy, "../hof.ans"}, {kHallOfFameMax, "1"}},
        .prepare =
            [](const BbsTree& tree) {
              const std::string month = TwoDigits(kLastMonth);
              WriteFile(tree.DoorDir() / "TOVRAK.USR",
                        RecordBytes(month, kOldChamp, 5, 1, " .833") + RecordBytes(month, "RUNNER UP", 1, 3, " .250"));
              // An older month that the close trims away (one month kept).
              const std::string header = "The Dugout BBS\r\nHall of Fame\r\n \r\n";
              WriteFile(tree.DoorDir() / "ZEFHOF.ASC", header + "01/01  ELDER\r\n");
              WriteFile(tree.DoorDir() / "ZEFHOF.ANS", "\x1b[2J\r\n" + header + "01/01  ELDER\r\n");
            },
        .visit = [](Caller& caller) { return caller.Await(kInstructionsPrompt); },
        .completed =
            [](const BbsTree& tree) {
              for (const fs::path& file : HallOfFameFiles(tree)) {
                EXPECT_EQ(LinesWith(file, kOldChamp), 1) << file << ":\n" << ReadFile(file);
              }
              // The door's own files are trimmed to one month (the copies are taken before).
              for (const char* file : {"ZEFHOF.ASC", "ZEFHOF.ANS"}) {
                EXPECT_EQ(LinesWith(tree.DoorDir() / file, "ELDER"), 0) << file << " not trimmed";
              }
              for (const StoredPlayer& player : ReadPlayers(tree.DoorDir() / "TOVRAK.USR")) {
                EXPECT_EQ(player.name, kCaller) << "the old month's players are still there";
              }
            }});
}

TEST_F(KillWalkTest, Bulletins) {
  Walk({.name = "bulletins",
        .config = {{kTopPlayersAsc, "../top.asc"}, {kTopPlayersAns, "../top.ans"}},
        .visit = QuitFirstGameAndLeave,
        .completed =
            [](const BbsTree& tree) {
              EXPECT_TRUE(fs::exists(tree.root() / "top.asc"));
              EXPECT_TRUE(fs::exists(tree.root() / "top.ans"));
            }});
}

TEST_F(KillWalkTest, LeagueSync) {
  Walk({.name = "league sync", .config = {{kInterBbs, "1"}}, .visit = QuitFirstGameAndLeave,
        .completed = [](const BbsTree& tree) {
          EXPECT_GE(fs::file_size(tree.DoorDir() / kStandingsFileName), 2 * kStandingRecordLength);
        }});
}

TEST_F(KillWalkTest, MessageSave) {
  Walk({.name = "message save",
        .config = {{kMessageCenter, "Y"}},
        .prepare =
            [](const BbsTree& tree) {
              WriteFile(tree.DoorDir() / "TOVRAK.USR",
                        RecordBytes(TwoDigits(Today().tm_mon + 1), "BOB JONES", 0, 1, "0.000"));
            },
        .visit =
            [](Caller& caller) {
              return caller.Await(kInstructionsPrompt) && Through(caller, {{"N", kTurn}}) &&
                     SaveMessageToBob(caller);
            },
        .completed = [](const BbsTree& tree) {
          const std::uintmax_t size = fs::file_size(tree.DoorDir() / kMessageFileName);
          EXPECT_GE(size, kMessageRecordLength);
          EXPECT_LE(size, 2 * kMessageRecordLength) << "more messages than the two runs saved";
        }});
}

}  // namespace
}  // namespace tovrak::e2e
