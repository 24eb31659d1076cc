// Runs the door as a BBS starts it for a telnet caller: a scratch BBS tree
// whose node directory holds the drop file the host wrote, a configuration
// naming that file through %PCBNODE%, the caller on the door's standard input
// and output (a pseudo-terminal read as a CP437 ANSI terminal), and the
// door's own working directory. The caller declines the instructions, quits
// the first game and leaves; the tests check what the caller saw and what the
// door left behind for the BBS and the sysop.
#include "bbs_tree.h"
#include "caller.h"
#include "pty_runner.h"
#include "term_emulator.h"
#include "terminal_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <termios.h>
#include <vector>

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBanner = " Z E F R A N T   D O O R   S O F T W A R E ";
constexpr std::string_view kName = "ZORVIK SLAMBO";
constexpr std::string_view kThanks = "Thank you for using TOVRAK";
constexpr std::string_view kReloads = "Please wait while The Dugout BBS reloads.";
// The first prompt, drawn over the title: the title is what came before it.
constexpr std::string_view kInstructionsPrompt = "Want Instructions?";

std::string Repeat(std::string_view piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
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
  ExpectTitle(ScreenBefore(run.output, kInstructionsPrompt, InputEncoding::kCp437));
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

class BbsStartE2eTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(fs::exists(TOVRAK_BINARY)) << TOVRAK_BINARY << " has not been built"; }

  // The sample configuration cut to its first `lines` lines, written into `dir`.
  fs::path WriteConfig(const fs::path& dir, std::size_t lines = BbsTree::kConfigLines) const {
    std::vector<std::string> config = tree_.ConfigLines();
    config.resize(std::min(lines, config.size()));
    return BbsTree::WriteConfig(dir, config);
  }

  // A run the door ends by itself, before any prompt.
  PtyExit RunDoor(const fs::path& config) {
    runner_.Start(tree_.DoorCommand(config));
    return runner_.Wait();
  }

  // A run the caller plays through the shortest way.
  PtyExit PlayDoor(const fs::path& config) {
    runner_.Start(tree_.DoorCommand(config));
    Caller caller(runner_, InputEncoding::kCp437);
    return DeclineQuitAndLeave(caller, kReloads);
  }

  BbsTree tree_;
  PtyRunner runner_;
};

TEST_F(BbsStartE2eTest, ShowsTheTitleAndFarewellAndWritesTheDropFileBack) {
  const fs::path config = WriteConfig(tree_.DoorDir());
  const termios before = SetCookedMode(runner_.slave_fd());
  const PtyExit run = PlayDoor(config);
  ExpectCallerServed(run);
  tree_.ExpectDropFileWrittenBack(BbsTree::ExpectedDropFile());
  termios after{};
  ASSERT_EQ(tcgetattr(runner_.slave_fd(), &after), 0);
  ExpectSameSettings(before, after);
}

TEST_F(BbsStartE2eTest, AMissingDropFileIsAFaultTheCallerDoesNotSee) {
  fs::remove(tree_.DropFile());
  const PtyExit run = RunDoor(WriteConfig(tree_.DoorDir()));
  EXPECT_TRUE(run.exited && run.exit_code != 0) << HowItEnded(run);
  ExpectOneFaultLine(tree_.DoorDir() / "QUORVA.ERR", "Quorvane: ERROR #  53  in Line 30  ON ");
  const std::string log = ReadFile(tree_.DoorDir() / "TOVRAK.LOG");
  EXPECT_NE(log.find((tree_.NodeDir() / "DOOR.SYS").string()), std::string::npos) << log;
  ExpectCallerSawNothing(run.output);
  EXPECT_TRUE(tree_.NodeFiles().empty()) << "a drop file was made after the fault";
}

TEST_F(BbsStartE2eTest, AConfigurationShortOfGameLinesIsAFaultThatLeavesTheDropFileAlone) {
  const fs::path config = WriteConfig(tree_.DoorDir(), 20);
  const termios before = SetCookedMode(runner_.slave_fd());
  const PtyExit run = RunDoor(config);
  EXPECT_TRUE(run.exited && run.exit_code != 0) << HowItEnded(run);
  ExpectOneFaultLine(tree_.DoorDir() / "QUORVA.ERR", R"(Quorvane: ERROR #  62  in Line \d+  ON )");
  EXPECT_EQ(tree_.NodeFiles(), std::vector<std::string>{"door.sys"});
  EXPECT_EQ(ReadFile(tree_.DropFile()), tree_.host_drop_file());
  ExpectCallerSawNothing(run.output);
  termios after{};
  ASSERT_EQ(tcgetattr(runner_.slave_fd(), &after), 0);
  ExpectSameSettings(before, after);
}

TEST_F(BbsStartE2eTest, ACallerWhoHangsUpAtTheFirstPromptGetsNoFarewell) {
  runner_.Start(tree_.DoorCommand(WriteConfig(tree_.DoorDir()), false));
  Caller caller(runner_, InputEncoding::kCp437);
  ASSERT_TRUE(caller.Await(kInstructionsPrompt)) << "no instructions prompt. " << caller.Report();
  runner_.HangUp();
  const PtyExit run = runner_.Wait();
  EXPECT_TRUE(run.exited && run.exit_code == 0) << HowItEnded(run);
  EXPECT_EQ(run.output.find("Thank you for using"), std::string::npos);
  tree_.ExpectDropFileWrittenBack(BbsTree::ExpectedDropFile());
}

TEST_F(BbsStartE2eTest, ADropFileSayingLocalStillServesTheCallerOnTheLine) {
  std::vector<std::string> drop_file = CrLfLines(tree_.host_drop_file());
  drop_file.at(0) = "LOCAL";
  WriteFile(tree_.DropFile(), JoinCrLf(drop_file));
  ExpectCallerServed(PlayDoor(WriteConfig(tree_.DoorDir())));
  std::vector<std::string> expected = BbsTree::ExpectedDropFile();
  expected.at(0) = "COM0:";
  tree_.ExpectDropFileWrittenBack(expected);
}

TEST_F(BbsStartE2eTest, AConfigurationPathContainingLocalIsNoLocalRun) {
  const fs::path local_dir = tree_.root() / "localbbs";
  fs::create_directory(local_dir);
  ExpectCallerServed(PlayDoor(WriteConfig(local_dir)));
  tree_.ExpectDropFileWrittenBack(BbsTree::ExpectedDropFile());
}

}  // namespace
}  // namespace tovrak::e2e
