// A caller whose terminal speaks UTF-8: the real door started with
// --charset=utf8 on the pane of a tmux server (80x25, UTF-8), as a host starts
// a native door on a pseudo-terminal for an SSH caller. What tmux shows is
// what the caller sees; what the caller types in UTF-8 is stored in CP437.
#include "bbs_tree.h"
#include "caller.h"
#include "prompts.h"
#include "pty_runner.h"
#include "term_emulator.h"
#include "tmux_pane.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxRolls = 40;
constexpr std::string_view kReloads = "Please wait while The Dugout BBS reloads.";

struct Spot {
  int row;
  int col;
};

// The fielders' heads on the diamond; each has a body below it, one column to the left.
constexpr Spot kFielders[] = {{16, 14}, {13, 19}, {10, 14}, {13, 9}, {7, 5}, {7, 24}};
// Where a runner stands on third, second and first.
constexpr Spot kBases[] = {{15, 5}, {8, 14}, {15, 23}};

std::string Repeat(std::string_view piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

bool RunnerOnBase(const TermEmulator& screen) {
  for (const Spot& base : kBases) {
    if (screen.At(base.row, base.col) == U'☻') return true;
  }
  return false;
}

class Utf8CallerE2eTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(TOVRAK_BINARY)) << TOVRAK_BINARY << " has not been built";
    if (!TmuxPane::Available()) GTEST_SKIP() << "tmux is not installed";
    if (!PtyRunner::FaketimeAvailable()) GTEST_SKIP() << "the rolls need faketime to pass their pauses quickly";
    std::vector<std::string> lines = tree_.ConfigLines();
    lines.at(4 + 1) = "9";   // games a day
    lines.at(4 + 32) = "Y";  // MessageCenter
    command_ = tree_.DoorCommand(BbsTree::WriteConfig(tree_.DoorDir(), lines));
    command_.args.push_back("--charset=utf8");
    command_.env.push_back("TOVRAK_TEST_SEED=3");
  }

  BbsTree tree_;
  PtyCommand command_;
};

TEST_F(Utf8CallerE2eTest, SeesBoxesAndRunnersAndTypesAccentedLetters) {
  const TmuxPane pane(command_, tree_.root() / "tmux.sock");
  ASSERT_TRUE(pane.Await(kInstructionsPrompt)) << pane.Screen().Dump();
  const TermEmulator title = pane.Screen();
  EXPECT_EQ(title.Text(6, 27, 25), Repeat("░", 25)) << title.Dump();
  EXPECT_EQ(title.Text(13, 10, 60), "╔" + Repeat("═", 58) + "╗") << title.Dump();

  // The diamond: grass, and the fielders' faces and bodies.
  ASSERT_TRUE(pane.Answer("N", kTurn)) << pane.Screen().Dump();
  const TermEmulator game = pane.Screen();
  EXPECT_EQ(game.Text(6, 1, 27), Repeat("░", 27)) << game.Dump();
  for (const Spot& head : kFielders) {
    EXPECT_EQ(game.At(head.row, head.col), U'☺') << head.row << "," << head.col << "\n" << game.Dump();
    EXPECT_EQ(game.Text(head.row + 1, head.col - 1, 3), "⌐│¬") << game.Dump();
  }

  // Rolled until a runner is on base.
  bool runner = false;
  for (int roll = 0; roll < kMaxRolls && !runner; ++roll) {
    ASSERT_TRUE(pane.Answer("\r", kTurn)) << pane.Screen().Dump();
    runner = RunnerOnBase(pane.Screen());
  }
  EXPECT_TRUE(runner) << "no runner in " << kMaxRolls << " rolls\n" << pane.Screen().Dump();

  // A message to the caller's own name, its text typed with accented letters.
  const std::string name = CrLfLines(tree_.host_drop_file()).at(9);
  ASSERT_TRUE(pane.Answer("M", kSendKey)) << pane.Screen().Dump();
  ASSERT_TRUE(pane.Answer("S", "To:")) << pane.Screen().Dump();
  ASSERT_TRUE(pane.Answer(name + "\r", "Subj:")) << pane.Screen().Dump();
  ASSERT_TRUE(pane.Answer("Café\r", kWordWrap)) << pane.Screen().Dump();
  ASSERT_TRUE(pane.Answer("Déjà vu à côté €5\r", kSaveOrAbort)) << pane.Screen().Dump();
  EXPECT_TRUE(pane.Screen().Contains("Déjà vu à côté ?5")) << pane.Screen().Dump();
  ASSERT_TRUE(pane.Answer("S", kSendKey)) << pane.Screen().Dump();
  const std::string stored = ReadFile(tree_.DoorDir() / "TOVRAK.MSG");
  EXPECT_NE(stored.find("D\x82j\x85 vu \x85 c\x93t\x82 ?5"), std::string::npos);

  ASSERT_TRUE(pane.Answer("Q", kTurn)) << pane.Screen().Dump();
  ASSERT_TRUE(pane.Answer("/", kQuitPrompt)) << pane.Screen().Dump();
  ASSERT_TRUE(pane.Answer("Y", kAnotherGame)) << pane.Screen().Dump();
  EXPECT_TRUE(pane.TypeUntilEnded("N\r")) << pane.Screen().Dump();
}

// TOVRAK_CHARSET chooses when the command line does not; a name it does not
// know leaves the caller on CP437, and the log says why.
TEST(CharsetSettingE2eTest, TheEnvironmentChoosesWhenTheCommandLineDoesNot) {
  ASSERT_TRUE(fs::exists(TOVRAK_BINARY)) << TOVRAK_BINARY << " has not been built";
  const struct {
    const char* setting;
    InputEncoding seen;
    bool logged;
  } cases[] = {{"UTF-8", InputEncoding::kUtf8, false}, {"latin1", InputEncoding::kCp437, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    BbsTree tree;
    PtyCommand command = tree.DoorCommand(BbsTree::WriteConfig(tree.DoorDir(), tree.ConfigLines()));
    command.env.push_back(std::string("TOVRAK_CHARSET=") + c.setting);
    PtyRunner runner;
    runner.Start(command);
    Caller caller(runner, c.seen);
    const PtyExit run = DeclineQuitAndLeave(caller, kReloads);
    EXPECT_TRUE(run.exited && run.exit_code == 0) << HowItEnded(run);
    const TermEmulator title = ScreenBefore(run.output, kInstructionsPrompt, c.seen);
    EXPECT_EQ(title.Text(13, 10, 60), "╔" + Repeat("═", 58) + "╗") << title.Dump();
    const fs::path log = tree.DoorDir() / "TOVRAK.LOG";
    const std::string logged = fs::exists(log) ? ReadFile(log) : "";
    EXPECT_EQ(logged.find("TOVRAK_CHARSET=latin1") != std::string::npos, c.logged) << logged;
  }
}

}  // namespace
}  // namespace tovrak::e2e
