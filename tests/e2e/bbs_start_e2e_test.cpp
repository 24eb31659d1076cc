// Runs the door as a BBS starts it for a telnet caller: a scratch BBS tree
// whose node directory holds the drop file the host wrote, a configuration
// naming that file through %PCBNODE%, the caller on the door's standard input
// and output (a pseudo-terminal read as a CP437 ANSI terminal), and the
// door's own working directory. Checks what the caller saw and what the door
// left behind for the BBS and the sysop.
#include "pty_runner.h"
#include "term_emulator.h"
#include "terminal_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <termios.h>
#include <vector>

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::string_view kBanner = " Z E F R A N T   D O O R   S O F T W A R E ";
constexpr std::string_view kName = "ZORVIK SLAMBO";
constexpr std::string_view kThanks = "Thank you for using TOVRAK";
constexpr std::string_view kReloads = "Please wait while The Dugout BBS reloads.";
// Where the farewell starts in the raw output; the title is what came before it.
constexpr std::string_view kFarewellStart = "Thank you for using";
constexpr std::size_t kAllLines = 39;  // 4 framework lines and 35 game lines
constexpr std::size_t kMinutesLeftLine = 19;

const fs::path kFixtures = fs::path(__FILE__).parent_path().parent_path() / "fixtures" / "e2e";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

// The lines of a text whose every line must end in CR LF; any other ending is a failure.
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (lines.back().find_first_of("\r\n") != std::string::npos || end == std::string::npos) {
      ADD_FAILURE() << "line " << lines.size() << " does not end in CR LF: " << testing::PrintToString(lines.back());
    }
    start = end == std::string::npos ? text.size() : end + 2;
  }
  return lines;
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string Repeat(std::string_view piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

std::string HowItEnded(const PtyExit& run) {
  if (run.timed_out) return "the door did not end and was killed";
  if (!run.exited) return "the door died of signal " + std::to_string(run.signal);
  return "the door exited with " + std::to_string(run.exit_code);
}

// Rows top..bottom, columns left..right: a double-line frame.
void ExpectDoubleFrame(const TermEmulator& screen, int top, int left, int bottom, int right) {
  const int inside = right - left - 1;
  EXPECT_EQ(screen.Text(top, left, inside + 2), "╔" + Repeat("═", inside) + "╗");
  EXPECT_EQ(screen.Text(bottom, left, inside + 2), "╚" + Repeat("═", inside) + "╝");
  for (int row = top + 1; row < bottom; ++row) {
    EXPECT_EQ(screen.At(row, left), U'║') << "row " << row;
    EXPECT_EQ(screen.At(row, right), U'║') << "row " << row;
  }
}

// The title as a CP437 terminal shows it: the centred banner, the name in
// its shaded box, and the double frame around the version.
void ExpectTitle(const TermEmulator& screen) {
  const bool failed_before = testing::Test::HasFailure();
  EXPECT_EQ(screen.Text(1, 18, static_cast<int>(kBanner.size())), kBanner);
  EXPECT_EQ(screen.Text(6, 27, 25), Repeat("░", 25));
  EXPECT_EQ(screen.Text(7, 33, static_cast<int>(kName.size())), kName);
  ExpectDoubleFrame(screen, 13, 10, 18, 69);
  if (!failed_before && testing::Test::HasFailure()) std::cout << "The caller's title screen:\n" << screen.Dump();
}

// An orderly run for a caller on the line: title, then farewell, exit code 0.
void ExpectCallerServed(const PtyExit& run) {
  EXPECT_TRUE(run.exited && run.exit_code == 0) << HowItEnded(run);
  ExpectTitle(ScreenBefore(run.output, kFarewellStart, InputEncoding::kCp437));
  TermEmulator screen(InputEncoding::kCp437);
  screen.Feed(run.output);
  EXPECT_TRUE(screen.Contains(kThanks)) << screen.Dump();
  EXPECT_TRUE(screen.Contains(kReloads)) << screen.Dump();
}

// The fault screen is the sysop's alone: nothing of it reaches the caller.
void ExpectCallerSawNothing(const std::string& output) {
  TermEmulator screen(InputEncoding::kCp437);
  screen.Feed(output);
  EXPECT_EQ(screen.marks_written(), 0u) << "the caller saw:\n" << screen.Dump();
}

// QUORVA.ERR holds exactly one line: `prefix` (a pattern), then the date and time, CR LF.
void ExpectOneFaultLine(const fs::path& error_file, const std::string& prefix) {
  ASSERT_TRUE(fs::exists(error_file)) << "no " << error_file;
  const std::string text = ReadFile(error_file);
  const std::regex line(prefix +
                        R"((0[1-9]|1[0-2])-(0[1-9]|[12]\d|3[01])-\d{4} AT ([01]\d|2[0-3]):[0-5]\d:[0-5]\d\r\n)");
  EXPECT_TRUE(std::regex_match(text, line)) << testing::PrintToString(text);
}

// A scratch BBS tree: the door's working directory with the shipped data
// files, and Node1 with the drop file as the host wrote it.
class BbsStartE2eTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(TOVRAK_BINARY)) << TOVRAK_BINARY << " has not been built";
    std::string pattern = (fs::temp_directory_path() / "tovrak-bbs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "mkdtemp failed for " << pattern;
    root_ = pattern;
    fs::create_directory(DoorDir());
    fs::create_directory(NodeDir());
    for (const fs::directory_entry& entry : fs::directory_iterator(TOVRAK_DATA_DIR)) {
      if (entry.is_regular_file()) fs::copy_file(entry.path(), DoorDir() / entry.path().filename());
    }
    host_drop_file_ = ReadFile(kFixtures / "host_door.sys");
    WriteFile(DropFile(), host_drop_file_);
  }

  void TearDown() override {
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }

  fs::path DoorDir() const { return root_ / "door"; }
  fs::path NodeDir() const { return root_ / "Node1"; }
  fs::path DropFile() const { return NodeDir() / "door.sys"; }

  // The sample configuration cut to its first `lines` lines, line 1 naming
  // the node's drop file as a multi-node BBS would, written into `dir`.
  fs::path WriteConfig(const fs::path& dir, std::size_t lines = kAllLines) const {
    std::vector<std::string> config = CrLfLines(ReadFile(fs::path(TOVRAK_DATA_DIR) / "tovrak.cfg"));
    config.at(0) = (root_ / "Node%PCBNODE%" / "DOOR.SYS").string();
    config.resize(std::min(lines, config.size()));
    const fs::path path = dir / "tovrak.cfg";
    WriteFile(path, JoinCrLf(config));
    return path;
  }

  PtyCommand DoorCommand(const fs::path& config, bool speed_up_clock = true) const {
    return PtyCommand{TOVRAK_BINARY, {config.string(), "/FD"}, {"PCBNODE=1"}, DoorDir().string(), speed_up_clock};
  }

  PtyExit RunDoor(const fs::path& config) {
    runner_.Start(DoorCommand(config));
    return runner_.Wait();
  }

  std::vector<std::string> NodeFiles() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(NodeDir())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  static std::vector<std::string> ExpectedDropFile() { return CrLfLines(ReadFile(kFixtures / "host_door.expected")); }

  // The drop file written back over the very file the host wrote, line for
  // line as `expected`. The minutes left may be one less: they are counted on
  // the clock's minute, and a short run may still cross one.
  void ExpectDropFileWrittenBack(const std::vector<std::string>& expected) const {
    ASSERT_EQ(NodeFiles(), std::vector<std::string>{"door.sys"});
    const std::vector<std::string> lines = CrLfLines(ReadFile(DropFile()));
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::size_t line = i + 1;
      if (line == kMinutesLeftLine) {
        const std::string one_less = std::to_string(std::stoi(expected[i]) - 1);
        EXPECT_TRUE(lines[i] == expected[i] || lines[i] == one_less) << "minutes left: " << lines[i];
      } else {
        EXPECT_EQ(lines[i], expected[i]) << "line " << line;
      }
    }
  }

  PtyRunner runner_;
  fs::path root_;
  std::string host_drop_file_;
};

TEST_F(BbsStartE2eTest, ShowsTheTitleAndFarewellAndWritesTheDropFileBack) {
  const fs::path config = WriteConfig(DoorDir());
  const termios before = SetCookedMode(runner_.slave_fd());
  const PtyExit run = RunDoor(config);
  ExpectCallerServed(run);
  ExpectDropFileWrittenBack(ExpectedDropFile());
  termios after{};
  ASSERT_EQ(tcgetattr(runner_.slave_fd(), &after), 0);
  ExpectSameSettings(before, after);
}

TEST_F(BbsStartE2eTest, AMissingDropFileIsAFaultTheCallerDoesNotSee) {
  fs::remove(DropFile());
  const PtyExit run = RunDoor(WriteConfig(DoorDir()));
  EXPECT_TRUE(run.exited && run.exit_code != 0) << HowItEnded(run);
  ExpectOneFaultLine(DoorDir() / "QUORVA.ERR", "Quorvane: ERROR #  53  in Line 30  ON ");
  const std::string log = ReadFile(DoorDir() / "TOVRAK.LOG");
  EXPECT_NE(log.find((NodeDir() / "DOOR.SYS").string()), std::string::npos) << log;
  ExpectCallerSawNothing(run.output);
  EXPECT_TRUE(NodeFiles().empty()) << "a drop file was made after the fault";
}

TEST_F(BbsStartE2eTest, AConfigurationShortOfGameLinesIsAFaultThatLeavesTheDropFileAlone) {
  const fs::path config = WriteConfig(DoorDir(), 20);
  const termios before = SetCookedMode(runner_.slave_fd());
  const PtyExit run = RunDoor(config);
  EXPECT_TRUE(run.exited && run.exit_code != 0) << HowItEnded(run);
  ExpectOneFaultLine(DoorDir() / "QUORVA.ERR", R"(Quorvane: ERROR #  62  in Line \d+  ON )");
  EXPECT_EQ(NodeFiles(), std::vector<std::string>{"door.sys"});
  EXPECT_EQ(ReadFile(DropFile()), host_drop_file_);
  ExpectCallerSawNothing(run.output);
  termios after{};
  ASSERT_EQ(tcgetattr(runner_.slave_fd(), &after), 0);
  ExpectSameSettings(before, after);
}

TEST_F(BbsStartE2eTest, ACallerWhoHangsUpDuringTheTitleGetsNoFarewell) {
  // On the real clock: a hang-up kills faketime, whose exit status would then
  // stand for the door's. The test hangs up before the pause ends anyway.
  runner_.Start(DoorCommand(WriteConfig(DoorDir()), false));
  const bool title_drawn =
      runner_.ReadUntil([](std::string_view out) { return out.find("Content Rating") != out.npos; }, 60s);
  ASSERT_TRUE(title_drawn) << "no title; the caller got: " << testing::PrintToString(runner_.output());
  runner_.HangUp();
  const PtyExit run = runner_.Wait();
  EXPECT_TRUE(run.exited && run.exit_code == 0) << HowItEnded(run);
  EXPECT_EQ(run.output.find(kFarewellStart), std::string::npos);
  ExpectDropFileWrittenBack(ExpectedDropFile());
}

TEST_F(BbsStartE2eTest, ADropFileSayingLocalStillServesTheCallerOnTheLine) {
  std::vector<std::string> drop_file = CrLfLines(host_drop_file_);
  drop_file.at(0) = "LOCAL";
  WriteFile(DropFile(), JoinCrLf(drop_file));
  ExpectCallerServed(RunDoor(WriteConfig(DoorDir())));
  std::vector<std::string> expected = ExpectedDropFile();
  expected.at(0) = "COM0:";
  ExpectDropFileWrittenBack(expected);
}

TEST_F(BbsStartE2eTest, AConfigurationPathContainingLocalIsNoLocalRun) {
  const fs::path local_dir = root_ / "localbbs";
  fs::create_directory(local_dir);
  ExpectCallerServed(RunDoor(WriteConfig(local_dir)));
  ExpectDropFileWrittenBack(ExpectedDropFile());
}

}  // namespace
}  // namespace tovrak::e2e
