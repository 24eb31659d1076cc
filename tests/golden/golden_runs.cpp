// The golden runs: each drop-file format the shortest way through, a whole
// game with bunts and steals, the message center, the league, the sysop's
// keys on a console, a hang-up and a fault.
#include "golden_run.h"

#include "../e2e/prompts.h"

#include <filesystem>
#include <string>
#include <utility>

namespace tovrak::golden {
namespace {

namespace fs = std::filesystem;
using e2e::kAnotherGame;
using e2e::kInstructionsPrompt;
using e2e::kQuitPrompt;
using e2e::kReadKey;
using e2e::kReplyPrompt;
using e2e::kSaveOrAbort;
using e2e::kSendKey;
using e2e::kTurn;
using e2e::kWordWrap;

constexpr std::string_view kStatusRows = "HOME=Help";
// Game lines of tovrak.cfg, from 0: after the 4 framework lines.
constexpr std::size_t kGamesPerDay = 4 + 1;
constexpr std::size_t kTopPlayersAsc = 4 + 3;
constexpr std::size_t kTopPlayersAns = 4 + 4;
constexpr std::size_t kInterBbs = 4 + 27;
constexpr std::size_t kMessageCenter = 4 + 32;
constexpr std::size_t kUsageLog = 4 + 33;

// The minutes left: in the game's title panel (row 8, column 73: in the
// caller's bytes and on the caller's screens) and on line 19 of DOOR.SYS.
const Mask kMinutesLeftShown{"caller.ans", R"((\x1B\[8;73f\x1B\[[0-9;]*m)\d+)", "$1##"};
const Mask kMinutesLeftOnScreen{"caller.screens.txt", R"((\n08\|.*?)\d+(  Mins\n))", "$1##$2"};
// DOOR.SYS line 18 (seconds left) and line 19 (minutes left).
const Mask kSecondsLeftWrittenBack{"door.sys", R"(^((?:.*\r\n){17})\d+)", "$1##"};
const Mask kMinutesLeftWrittenBack{"door.sys", R"(^((?:.*\r\n){18})\d+)", "$1##"};

Step Caller(std::string_view prompt, std::string keys) { return {Action::kCaller, prompt, std::move(keys)}; }
Step Sysop(std::string_view prompt, std::string keys, Where where = Where::kCaller) {
  return {Action::kSysop, prompt, std::move(keys), where};
}
const Step kEnterToEnd{Action::kEnterToEnd, ""};

// From a turn: the game quit, no other game, out through the screens on the way.
std::vector<Step> QuitAndLeave() {
  return {Caller(kTurn, "/"), Caller(kQuitPrompt, "Y"), Caller(kAnotherGame, "N"), kEnterToEnd};
}

std::vector<Step> Then(std::vector<Step> first, const std::vector<Step>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

// No instructions, the first game quit at its first turn, out.
std::vector<Step> ShortestWayOut() { return Then({Caller(kInstructionsPrompt, "N")}, QuitAndLeave()); }

// A drop file the host wrote, from tests/fixtures, and where the BBS keeps it below the tree's root.
struct HostFile {
  std::string fixture;
  std::string placed;
};

struct DropFileSetup {
  std::string name;
  std::vector<HostFile> files;
  std::string configured;                    // configuration line 1
  std::vector<std::string> port_and_node{};  // configuration lines 5 and 6, for GTUSER.BBS
  bool logon_at_start = false;               // the logon time set to the clock's start
};

const std::vector<HostFile> kPcboardFiles = {{"pcboard/PCBOARD.SYS", "Node1/PCBOARD.SYS"},
                                             {"pcboard/PCBOARD.DAT", "Node1/PCBOARD.DAT"},
                                             {"pcboard/USERS", "PCB/MAIN/USERS"}};

std::vector<HostFile> With(std::vector<HostFile> files, HostFile more) {
  files.push_back(std::move(more));
  return files;
}

const DropFileSetup kDropFiles[] = {
    {"PcboardSys", kPcboardFiles, R"(C:\Node%PCBNODE%\PCBOARD.SYS)"},
    {"UsersSys", With(kPcboardFiles, {"pcboard/USERS_1500.SYS", "Node1/USERS.SYS"}), R"(C:\Node%PCBNODE%\USERS.SYS)"},
    {"CallInfo", {{"callinfo/lines30.BBS", "Node1/CALLINFO.BBS"}}, R"(C:\Node%PCBNODE%\CALLINFO.BBS)"},
    {"DorInfo", {{"dorinfo/DORINFO1.DEF", "Node1/dorinfo1.def"}}, R"(C:\Node%PCBNODE%\DORINFO1.DEF)"},
    {"SfDoors", {{"sfdoors/full.DAT", "Node1/SFDOORS.DAT"}}, R"(C:\Node%PCBNODE%\SFDOORS.DAT)"},
    {"TriBbs", {{"tribbs/TRIBBS.SYS", "Node1/TRIBBS.SYS"}}, R"(C:\Node%PCBNODE%\TRIBBS.SYS)"},
    {"UserInfo",
     {{"userinfo/DOOR.SYS", "Node1/DOOR.SYS"}, {"userinfo/USERINFO.DAT", "Node1/USERINFO.DAT"}},
     R"(C:\Node%PCBNODE%\USERINFO.DAT)"},
    {"GtUser", {{"gtuser/GTUSER.BBS", "Node1/GTUSER.BBS"}}, R"(C:\Node%PCBNODE%\GTUSER.BBS)", {"1", "1"}, true},
};

// The host's files in place of the tree's DOOR.SYS, named through drive C:.
std::function<void(RunSetup&)> PlaceDropFiles(const DropFileSetup& format) {
  return [format](RunSetup& setup) {
    fs::remove(setup.tree.DropFile());
    for (const HostFile& file : format.files) {
      std::string bytes = e2e::ReadFile(fs::path(TOVRAK_FIXTURES_DIR) / file.fixture);
      if (format.logon_at_start) bytes.replace(bytes.size() - 7, 5, "10:00");
      const fs::path path = setup.tree.root() / file.placed;
      fs::create_directories(path.parent_path());
      e2e::WriteFile(path, bytes);
    }
    setup.config.at(0) = format.configured;
    setup.config.insert(setup.config.begin() + 4, format.port_and_node.begin(), format.port_and_node.end());
    setup.env.push_back("TOVRAK_DRIVE_C=" + setup.tree.root().string());
  };
}

// The usage log on, and the top-players bulletins written into the door's directory.
void UsageLogAndBulletins(RunSetup& setup) {
  setup.config.at(kUsageLog) = "Y";
  setup.config.at(kTopPlayersAsc) = "TOPPLAY.ASC";
  setup.config.at(kTopPlayersAns) = "TOPPLAY.ANS";
}

std::vector<GoldenRun> MakeRuns() {
  std::vector<GoldenRun> runs;
  runs.push_back({.name = "DoorSys", .setup = nullptr, .visits = {{.steps = ShortestWayOut()}}});
  for (const DropFileSetup& format : kDropFiles) {
    runs.push_back({.name = format.name, .setup = PlaceDropFiles(format), .visits = {{.steps = ShortestWayOut()}}});
  }
  // Bunts ("+") and steals ("-") between rolls, to the game's end. The
  // pauses of a game pass several minutes on the clock, and where a minute
  // turns depends on how fast the host runs the door between them: the
  // minutes left are masked where they show.
  runs.push_back({.name = "WholeGame",
                  .setup = UsageLogAndBulletins,
                  .visits = {{.steps = {Caller(kInstructionsPrompt, "N"),
                                        {Action::kPlayToEnd, kAnotherGame, "\r+\r-\r\r"},
                                        Caller(kAnotherGame, "N"),
                                        kEnterToEnd}}},
                  .masks = {kMinutesLeftShown, kMinutesLeftOnScreen, kSecondsLeftWrittenBack, kMinutesLeftWrittenBack}});
  runs.push_back(
      {.name = "Messages",
       .setup =
           [](RunSetup& setup) {
             setup.config.at(kGamesPerDay) = "9";
             setup.config.at(kMessageCenter) = "Y";
           },
       .visits = {{"Bob Jones", ShortestWayOut()},
                  {"Alice Smith",
                   Then({Caller(kInstructionsPrompt, "N"), Caller(kTurn, "M"), Caller(kSendKey, "S"),
                         Caller("To:", "BOB JONES\r"), Caller("Subj:", "LINEUP CHANGE\r"),
                         Caller(kWordWrap, "Meet me at the plate.\r"), Caller(kSaveOrAbort, "S"), Caller(kSendKey, "Q")},
                        QuitAndLeave())},
                  {"Bob Jones",
                   Then({Caller(kInstructionsPrompt, "N"), Caller(kTurn, "M"), Caller(kReadKey, "R"), Caller(kReplyPrompt, "R"),
                         Caller(kWordWrap, "Count me in.\r"), Caller(kSaveOrAbort, "S"), Caller(kSendKey, "Q")},
                        QuitAndLeave())}}});
  runs.push_back({.name = "League",
                  .setup =
                      [](RunSetup& setup) {
                        UsageLogAndBulletins(setup);
                        setup.config.at(kInterBbs) = "1";
                      },
                  .visits = {{.steps = ShortestWayOut()}}});
  // Time up and down, level up, the display off and on, a chat both ways, then F8.
  runs.push_back({.name = "SysopKeys",
                  .setup = nullptr,
                  .visits = {{.steps = {Sysop(kInstructionsPrompt, "\x1b[A"),
                                        Sysop("HOME=Help   65", "\x1b[B", Where::kConsole),
                                        Sysop("HOME=Help   60", "\x1b[C", Where::kConsole),
                                        Sysop("Sec(+1)=31", "\x1b[20~", Where::kConsole),
                                        Sysop("", "\x1b[20~", Where::kConsoleBlank),
                                        Sysop(kStatusRows, "\x1b[21~", Where::kConsole),
                                        Sysop("Sysop CHAT active at", "Hello from the sysop"),
                                        Caller("Hello from the sysop", "\rHi from the caller"),
                                        Sysop("Hi from the caller", "\x1b"),
                                        Caller("Sysop CHAT ended at", "\r"),
                                        Sysop(kInstructionsPrompt, "\x1b[19~")}}},
                  .console = true,
                  // Real time: the status rows show the clock's minute.
                  .clock = "@2026-03-10 10:00:00"});
  runs.push_back({.name = "HangUp",
                  .setup = [](RunSetup& setup) { setup.config.at(kUsageLog) = "Y"; },
                  .visits = {{.steps = {Caller(kInstructionsPrompt, "N"), Caller(kTurn, "\r"), Caller(kTurn, "\r"),
                                        {Action::kHangUp, kTurn}}}}});
  runs.push_back({.name = "MissingRoster",
                  .setup = [](RunSetup& setup) { fs::remove(setup.tree.DoorDir() / "TOVRAK.ROS"); },
                  .visits = {{.steps = {}}}});
  return runs;
}

}  // namespace

void PrintTo(const GoldenRun& run, std::ostream* out) { *out << run.name; }

const std::vector<GoldenRun>& GoldenRuns() {
  static const std::vector<GoldenRun> runs = MakeRuns();
  return runs;
}

}  // namespace tovrak::golden
