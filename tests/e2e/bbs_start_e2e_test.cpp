// Runs the door as a BBS starts it for a telnet caller: a scratch BBS tree
// whose node directory holds the drop file the host wrote, a configuration
// naming that file through %PCBNODE%, the caller on the door's standard input
// and output (a pseudo-terminal read as a CP437 ANSI terminal), and the
// door's own working directory. The caller declines the instructions, quits
// the first game and leaves; the tests check what the caller saw and what the
// door left behind for the BBS and the sysop.
#include "bbs_tree.h"
#include "caller.h"
#include "prompts.h"
#include "pty_runner.h"
#include "term_emulator.h"
#include "terminal_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <random>
#include <regex>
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

// The files in `dir`, sorted.
std::vector<std::string> FilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// `bytes` random bytes, the same every run.
std::string RandomBytes(std::size_t bytes) {
  std::mt19937 random(4000);
  std::string text;
  for (std::size_t i = 0; i < bytes; ++i) text += static_cast<char>(random() & 0xFF);
  return text;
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
  PtyExit RunSession(const fs::path& config) {
    runner_.Start(tree_.DoorCommand(config));
    return runner_.Wait();
  }

  // A run the caller plays through the shortest way.
  PtyExit PlayDoor(const fs::path& config) {
    runner_.Start(tree_.DoorCommand(config));
    Caller caller(runner_, InputEncoding::kCp437);
    return DeclineQuitAndLeave(caller, kReloads);
  }

  // A run the door ends by itself on a terminal of its own, its standard
  // error the file ErrorFile().
  PtyExit RunOnce(PtyCommand command) const {
    command.stderr_path = ErrorFile().string();
    PtyRunner runner;
    runner.Start(command);
    return runner.Wait();
  }
  fs::path ErrorFile() const { return tree_.root() / "stderr.txt"; }
  std::string ErrorText() const { return ReadFile(ErrorFile()); }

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
  const PtyExit run = RunSession(WriteConfig(tree_.DoorDir()));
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
  const PtyExit run = RunSession(config);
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

// A host that writes LF line ends reads its file back without stripping a
// CR, and keeps a comment line as long as the caller made it: the door's
// write-back keeps both. The seconds left go back as the minutes left times
// 60, whatever the host wrote.
TEST_F(BbsStartE2eTest, ADropFileWithLfLineEndsAndALongLineGoesBackAsItCame) {
  constexpr std::size_t kCommentLine = 50;
  std::vector<std::string> drop_file = CrLfLines(tree_.host_drop_file());
  const std::string comment = "Likes " + std::string(10000, 'x') + " baseball";
  drop_file.at(kCommentLine - 1) = comment;
  drop_file.at(BbsTree::kSecondsLeftLine - 1) = "15360";
  std::string lf_file;
  for (const std::string& line : drop_file) lf_file += line + "\n";
  WriteFile(tree_.DropFile(), lf_file);
  ExpectCallerServed(PlayDoor(WriteConfig(tree_.DoorDir())));
  std::vector<std::string> expected = BbsTree::ExpectedDropFile();
  expected.at(kCommentLine - 1) = comment;
  tree_.ExpectDropFileWrittenBack(expected, 1, "\n");
}

TEST_F(BbsStartE2eTest, AConfigurationPathContainingLocalIsNoLocalRun) {
  const fs::path local_dir = tree_.root() / "localbbs";
  fs::create_directory(local_dir);
  ExpectCallerServed(PlayDoor(WriteConfig(local_dir)));
  tree_.ExpectDropFileWrittenBack(BbsTree::ExpectedDropFile());
}

// The door's own options are answered at once, in a directory where it may
// not write, and leave nothing behind (a door directory cannot be made there).
TEST_F(BbsStartE2eTest, HelpVersionAndUnknownOptionsWriteNoFile) {
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    std::string output;  // a pattern the terminal shows
    std::string error;   // a pattern standard error holds
  };
  const Case cases[] = {
      {{"--help"}, 0, R"(Usage: tovrak CONFIG-FILE[^]*TOVRAK_PORT[^]*TOVRAK_CONSOLE[^]*README\.md)", "^$"},
      {{"--version", "/FD"}, 0, R"(^TOVRAK \d+\.\d+\.\d+ )", "^$"},
      {{"tovrak.cfg", "--xyz"}, 2, "^$", "^tovrak: unknown option --xyz .*--help.*\n$"},
      {{"--setup=door"}, 1, "^$", "\ntovrak: cannot make the door directory .*/readonly/door: Permission denied\n$"},
  };
  const fs::path dir = tree_.root() / "readonly";
  fs::create_directory(dir);
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  for (const Case& c : cases) {
    const PtyExit run = RunOnce({.program = TOVRAK_BINARY, .args = c.args, .working_dir = dir.string(), .obey_file_modes = true});
    EXPECT_TRUE(run.exited && run.exit_code == c.exit_code) << c.args[0] << ": " << HowItEnded(run);
    EXPECT_TRUE(std::regex_search(run.output, std::regex(c.output))) << run.output;
    EXPECT_TRUE(std::regex_search(ErrorText(), std::regex(c.error))) << ErrorText();
    EXPECT_TRUE(FilesIn(dir).empty()) << c.args[0] << " left " << testing::PrintToString(FilesIn(dir));
  }
}

// An empty or damaged drop file names no caller: a drop-file fault before
// anything is written, the drop file left as the host wrote it.
TEST_F(BbsStartE2eTest, ADropFileNamingNoCallerIsAFault) {
  std::vector<std::string> controls_only = CrLfLines(tree_.host_drop_file());
  controls_only.at(9) = "\x01\x1b\x7f ";
  const std::string cases[] = {"", RandomBytes(4000), JoinCrLf(controls_only)};
  std::vector<std::string> config = tree_.ConfigLines();
  config.at(37) = "Y";  // the usage log is kept
  const fs::path config_path = BbsTree::WriteConfig(tree_.DoorDir(), config);
  for (const std::string& drop_file : cases) {
    WriteFile(tree_.DropFile(), drop_file);
    fs::remove(tree_.DoorDir() / "QUORVA.ERR");
    fs::remove(tree_.DoorDir() / "TOVRAK.LOG");
    const PtyExit run = RunOnce(tree_.DoorCommand(config_path));
    EXPECT_TRUE(run.exited && run.exit_code == 1) << HowItEnded(run);
    ExpectOneFaultLine(tree_.DoorDir() / "QUORVA.ERR", "Quorvane: ERROR #  75  in Line 0  ON ");
    const std::string log = ReadFile(tree_.DoorDir() / "TOVRAK.LOG");
    EXPECT_NE(log.find((tree_.NodeDir() / "DOOR.SYS").string() + " gives no caller name"), std::string::npos) << log;
    EXPECT_EQ(ReadFile(tree_.DropFile()), drop_file);
    EXPECT_FALSE(fs::exists(tree_.DoorDir() / "TOVRAK.USR"));
    EXPECT_FALSE(fs::exists(tree_.DoorDir() / "USAGE1"));
    ExpectCallerSawNothing(run.output);
  }
}

// With standard error a file of its own, as hosts keep it, every start-up
// error also goes there in one line, after the console's refusal, told once.
TEST_F(BbsStartE2eTest, StartUpErrorsGoToAStandardErrorOfItsOwn) {
  struct Case {
    std::vector<std::string> args;
    std::string line;  // the one line on standard error, a pattern
  };
  const fs::path config = WriteConfig(tree_.DoorDir());
  const fs::path short_config = tree_.root() / "short.cfg";
  WriteFile(short_config, JoinCrLf({tree_.ConfigLines().at(0), "BBS"}));
  const Case cases[] = {
      {{"/FD"}, "No Configuration file has been specified!"},
      {{"missing.cfg"}, "Error 53 \\(File not found\\): .*missing\\.cfg.*"},
      {{short_config.string()}, "Error 62 \\(Input Past End\\): .*short\\.cfg.*"},
  };
  for (const Case& c : cases) {
    PtyCommand command = tree_.DoorCommand(config);
    command.args = c.args;
    command.env.push_back("TOVRAK_CONSOLE=/dev/null");
    const PtyExit run = RunOnce(command);
    EXPECT_TRUE(run.exited && run.exit_code == 1) << HowItEnded(run);
    const std::string refusal = "tovrak: TOVRAK_CONSOLE refused: /dev/null is not a terminal\n";
    EXPECT_TRUE(std::regex_match(ErrorText(), std::regex(refusal + "tovrak: " + c.line + "\n"))) << ErrorText();
    ExpectCallerSawNothing(run.output);
  }
}

// A door directory the door may not write: the fault, named in words, is
// told on standard error, the only place left.
TEST_F(BbsStartE2eTest, ADoorDirectoryItCannotWriteIsToldOnStandardError) {
  PtyCommand command = tree_.DoorCommand(WriteConfig(tree_.DoorDir()));
  command.obey_file_modes = true;
  fs::permissions(tree_.DoorDir(), fs::perms::owner_read | fs::perms::owner_exec);
  const PtyExit run = RunOnce(command);
  fs::permissions(tree_.DoorDir(), fs::perms::owner_all);
  EXPECT_TRUE(run.exited && run.exit_code == 1) << HowItEnded(run);
  const std::regex told(R"(tovrak: Error 70 \(Permission denied\)( at line \d+)?: .*TOVRAK\.\w+: Permission denied\n)");
  EXPECT_TRUE(std::regex_match(ErrorText(), told)) << ErrorText();
  EXPECT_FALSE(fs::exists(tree_.DoorDir() / "TOVRAK.LOG"));
}

}  // namespace
}  // namespace tovrak::e2e
