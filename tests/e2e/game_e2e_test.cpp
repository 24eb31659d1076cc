// Whole games through the real binary, as a BBS caller plays them: the door
// started with a configuration and the host's DOOR.SYS, the caller on its
// standard input and output (read as a CP437 ANSI terminal), the clock sped
// up so that the pauses after each roll pass quickly. Also the faults of a
// missing or short batting roster.
#include "bbs_tree.h"
#include "caller.h"
#include "prompts.h"
#include "pty_runner.h"
#include "term_emulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;

// Listed before the last page's prompt, which is the start of this one.
constexpr std::string_view kMorePages = "Press (ENTER) to Continue or (E) to Exit";
constexpr std::string_view kLastPage = "Press (ENTER) to Continue";
constexpr std::string_view kNotAhead = " Better Luck Next Time ";
constexpr std::string_view kAnotherGame = " Another Game? <Y/n> ";
constexpr std::string_view kAnyKey = " Press   ANY   Key ";
constexpr std::string_view kLimit = "You have  played the  maximum number  of games";
constexpr std::string_view kThanks = "Thank you for using TOVRAK";
constexpr std::string_view kReloads = "Please wait while The Dugout BBS reloads.";
constexpr int kMaxPages = 10;
constexpr int kMaxRolls = 400;

// The first line of each result banner, where it starts (column 29).
struct BannerLine {
  int row;
  std::string_view text;
};
constexpr std::array<BannerLine, 8> kBannerLines = {{{18, "  Single   "},
                                                     {18, "  Double   "},
                                                     {18, "  Triple   "},
                                                     {18, "   Walk    "},
                                                     {17, "   Home    "},
                                                     {17, "  Ground   "},
                                                     {17, "    Fly    "},
                                                     {17, "  Strike   "}}};

// A shipped CR LF text file's lines as they are.
std::vector<std::string> RawLines(const std::string& name) {
  return CrLfLines(ReadFile(fs::path(TOVRAK_DATA_DIR) / name));
}

std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The non-blank lines of a shipped CR LF text file, trimmed.
std::vector<std::string> TextLines(const std::string& name) {
  std::vector<std::string> lines;
  for (const std::string& line : RawLines(name)) {
    if (!Trim(line).empty()) lines.push_back(Trim(line));
  }
  return lines;
}

// Whether, at some moment while `output` was drawn on a blank screen, one of
// `lines` stood at its row from column `col`: for texts the door shows and
// then takes away again.
bool EverDrawn(std::string_view output, int col, const std::vector<BannerLine>& lines) {
  TermEmulator screen(InputEncoding::kCp437);
  for (std::size_t i = 0; i < output.size(); ++i) {
    const std::size_t marks = screen.marks_written();
    screen.Feed(output.substr(i, 1));
    if (screen.marks_written() == marks) continue;
    for (const BannerLine& line : lines) {
      if (screen.Text(line.row, col, static_cast<int>(line.text.size())) == line.text) return true;
    }
  }
  return false;
}

class GameE2eTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(fs::exists(TOVRAK_BINARY)) << TOVRAK_BINARY << " has not been built"; }

  fs::path WriteConfig(const std::string& games_per_day) const {
    std::vector<std::string> config = tree_.ConfigLines();
    config.at(5) = games_per_day;
    return BbsTree::WriteConfig(tree_.DoorDir(), config);
  }

  // Answers Y to the instructions and pages through them to the game's first turn.
  void ReadInstructions(Caller& caller) {
    const std::vector<std::string> text = TextLines("TOVRAK.INS");
    ASSERT_TRUE(caller.Await(kInstructionsPrompt)) << "no instructions prompt. " << caller.Report();
    std::optional<std::size_t> prompt = caller.AnswerAny("Y", {kMorePages, kLastPage});
    ASSERT_TRUE(prompt.has_value()) << "no page of instructions. " << caller.Report();
    EXPECT_TRUE(caller.since_key().Contains(text.front())) << caller.Report();
    bool last_line_shown = false;
    for (int page = 1; prompt == 0u; ++page) {
      ASSERT_LT(page, kMaxPages) << "the instructions do not end";
      last_line_shown = last_line_shown || caller.since_key().Contains(text.back());
      prompt = caller.AnswerAny("\r", {kMorePages, kLastPage});
      ASSERT_TRUE(prompt.has_value()) << "no prompt after page " << page << ". " << caller.Report();
    }
    last_line_shown = last_line_shown || caller.since_key().Contains(text.back());
    EXPECT_TRUE(last_line_shown) << "the instructions' last line was not shown";
    ASSERT_TRUE(caller.Answer("\r", kTurn)) << "no game after the instructions. " << caller.Report();
  }

  // Presses ENTER at every turn until the game ends; returns its end text.
  // The first roll must show a result banner.
  std::string_view RollToTheEnd(Caller& caller) {
    for (int roll = 1; roll <= kMaxRolls; ++roll) {
      const std::optional<std::size_t> next = caller.AnswerAny("\r", {kWon, kLost, kTurn});
      if (!next) {
        ADD_FAILURE() << "nothing after roll " << roll << ". " << caller.Report();
        return {};
      }
      if (roll == 1) {
        EXPECT_TRUE(EverDrawn(caller.OutputSinceKey(), 29, {kBannerLines.begin(), kBannerLines.end()}))
            << "no result banner after the first roll. " << caller.Report();
      }
      if (*next == 0) return kWon;
      if (*next == 1) return kLost;
    }
    ADD_FAILURE() << "the game did not end in " << kMaxRolls << " rolls";
    return {};
  }

  BbsTree tree_;
  PtyRunner runner_;
};

// The game screen at the first turn of the day's first game.
void ExpectGameScreen(const TermEmulator& screen) {
  EXPECT_EQ(screen.Text(2, 2, 7), " Sysop ");
  EXPECT_EQ(screen.Text(4, 2, 6), "  YOU ");
  EXPECT_TRUE(screen.Contains("Die Values"));
  EXPECT_EQ(screen.Text(2, 64, 15), " Zorvik Slambo ");
  EXPECT_EQ(screen.Text(15, 55, 15), "[C/R] Roll Dice");
  const std::string batter = "Batter: " + TextLines("TOVRAK.ROS").front() + " ";
  EXPECT_EQ(screen.Text(13, 29, static_cast<int>(batter.size())), batter);
}

TEST_F(GameE2eTest, PlaysAWholeGameThenASecondUpToTheDaysLimit) {
  if (!PtyRunner::FaketimeAvailable()) GTEST_SKIP() << "a whole game needs faketime to pass its pauses quickly";
  runner_.Start(tree_.DoorCommand(WriteConfig("2")));
  Caller caller(runner_, InputEncoding::kCp437);
  ASSERT_NO_FATAL_FAILURE(ReadInstructions(caller));
  ExpectGameScreen(caller.screen());
  if (HasFailure()) std::cout << caller.Report();

  // The first game, rolled to its end.
  const std::string_view end = RollToTheEnd(caller);
  ASSERT_FALSE(end.empty());
  ASSERT_TRUE(caller.Await(kAnotherGame)) << "no another-game prompt. " << caller.Report();
  EXPECT_EQ(caller.screen().Text(14, 29, static_cast<int>(end.size())), end) << caller.Report();
  EXPECT_EQ(caller.screen().Text(22, 29, static_cast<int>(kAnotherGame.size())), kAnotherGame);

  // The second game reuses the screen: the scoreboard is not drawn again,
  // and the title panel counts the first game.
  ASSERT_TRUE(caller.Answer("Y", kTurn)) << "no second game. " << caller.Report();
  EXPECT_FALSE(caller.since_key().Contains("Sysop")) << "the screen was drawn afresh. " << caller.Report();
  EXPECT_EQ(caller.screen().Text(2, 2, 7), " Sysop ");
  EXPECT_EQ(caller.screen().Text(8, 61, 2), " 2");
  const bool won = end == kWon;
  EXPECT_EQ(caller.screen().Text(11, 64, 10), won ? "  1      0" : "  0      1") << caller.Report();

  // Quit at once: no runs of the caller's yet, so never ahead. The day's
  // second game was its last.
  ASSERT_TRUE(caller.Answer("/", kQuitPrompt)) << "no quit prompt. " << caller.Report();
  EXPECT_EQ(caller.screen().Text(22, 35, 13), " Quit? <y/N> ");
  const std::optional<std::size_t> after_quit = caller.AnswerAny("Y", {kAnyKey, kAnotherGame});
  ASSERT_EQ(after_quit, 0u) << "no press-any-key after the day's last game. " << caller.Report();
  EXPECT_TRUE(EverDrawn(caller.OutputSinceKey(), 29, {{22, kNotAhead}})) << caller.Report();
  EXPECT_FALSE(caller.since_key().Contains(kAnotherGame));
  ASSERT_TRUE(caller.Answer("\r", kLastPage)) << "no game-limit screen. " << caller.Report();
  EXPECT_TRUE(caller.since_key().Contains(kLimit)) << caller.Report();
  ASSERT_TRUE(ContinueToFarewell(caller, "\r", kReloads));

  const PtyExit run = caller.Finish();
  EXPECT_TRUE(run.exited && run.exit_code == 0) << HowItEnded(run);
  EXPECT_TRUE(caller.screen().Contains(kThanks)) << caller.Report();
  // The clock runs ten times as fast: a few game minutes pass.
  tree_.ExpectDropFileWrittenBack(BbsTree::ExpectedDropFile(), 15);
}

// The caller's terminal leaves its cursor where it was on a clear (the xterm
// rule), so each page of the instructions starts at row 1 only when the door
// puts the cursor there itself; it then fills rows 1 to 21, the prompt on row
// 23. The last page holds the file's last lines and the last prompt: no page
// is left empty but for a prompt.
TEST_F(GameE2eTest, EachPageOfTheInstructionsStartsAtTheTopRow) {
  const std::vector<std::string> text = RawLines("TOVRAK.INS");
  constexpr std::size_t kPageLines = 21;
  ASSERT_GT(text.size(), kPageLines);
  runner_.Start(tree_.DoorCommand(WriteConfig("3")));
  Caller caller(runner_, InputEncoding::kCp437);
  ASSERT_TRUE(caller.Await(kInstructionsPrompt)) << "no instructions prompt. " << caller.Report();
  std::string_view key = "Y";
  for (std::size_t first = 0; first < text.size(); first += kPageLines) {
    SCOPED_TRACE("page " + std::to_string(first / kPageLines + 1));
    const std::optional<std::size_t> prompt = caller.AnswerAny(key, {kMorePages, kLastPage});
    ASSERT_TRUE(prompt.has_value()) << caller.Report();
    const TermEmulator& screen = caller.since_key();
    const std::size_t shown = std::min(kPageLines, text.size() - first);
    for (std::size_t row = 1; row <= shown; ++row) {
      EXPECT_EQ(Trim(screen.Row(static_cast<int>(row))), Trim(text[first + row - 1]))
          << "row " << row << ". " << caller.Report();
    }
    const bool last = first + kPageLines >= text.size();
    EXPECT_EQ(*prompt, last ? 1u : 0u) << caller.Report();
    if (!last) {
      EXPECT_EQ(Trim(screen.Row(static_cast<int>(kPageLines) + 2)), kMorePages) << caller.Report();
    }
    key = "\r";
  }
  EXPECT_TRUE(caller.Answer("\r", kTurn)) << "no game after the last page. " << caller.Report();
}

// A roster that cannot give nine batters ends the run with a fault before
// any game, and the host's drop file stays as it was.
class RosterFaultE2eTest : public GameE2eTest {
 protected:
  void ExpectFault(const std::string& error_prefix) {
    runner_.Start(tree_.DoorCommand(WriteConfig("3")));
    const PtyExit run = runner_.Wait();
    EXPECT_TRUE(run.exited && run.exit_code != 0) << HowItEnded(run);
    ExpectOneFaultLine(tree_.DoorDir() / "QUORVA.ERR", error_prefix);
    EXPECT_EQ(tree_.NodeFiles(), std::vector<std::string>{"door.sys"});
    EXPECT_EQ(ReadFile(tree_.DropFile()), tree_.host_drop_file());
  }
};

TEST_F(RosterFaultE2eTest, AMissingRosterIsFault53) {
  fs::remove(tree_.DoorDir() / "TOVRAK.ROS");
  ExpectFault(R"(Quorvane: ERROR #  53  in Line \d+  ON )");
}

TEST_F(RosterFaultE2eTest, ARosterOfEightLinesIsFault62) {
  std::vector<std::string> roster = CrLfLines(ReadFile(tree_.DoorDir() / "TOVRAK.ROS"));
  roster.resize(8);
  WriteFile(tree_.DoorDir() / "TOVRAK.ROS", JoinCrLf(roster));
  ExpectFault(R"(Quorvane: ERROR #  62  in Line \d+  ON )");
}

}  // namespace
}  // namespace tovrak::e2e
