// One configuration for every node of a host that names the drop file and
// the node on the door's command line (`--dropfile=PATH --node=N`) and sets
// no environment the door knows: two nodes run the real door at the same
// time, each for its own caller, with the environment naming a node that
// does not exist.
#include "bbs_tree.h"
#include "caller.h"
#include "prompts.h"
#include "pty_runner.h"
#include "term_emulator.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kReloads = "Please wait while The Dugout BBS reloads.";
constexpr std::array<std::string_view, 2> kCallers = {"Dana Reyes", "Lee Park"};
constexpr std::size_t kNodeLine = 4;
constexpr std::size_t kNameLine = 10;

// The host's drop file of `node` (1 or 2), its node and caller set.
std::vector<std::string> ForNode(std::vector<std::string> lines, int node) {
  lines.at(kNodeLine - 1) = std::to_string(node);
  lines.at(kNameLine - 1) = std::string(kCallers.at(static_cast<std::size_t>(node - 1)));
  return lines;
}

struct Step {
  std::string_view key;
  std::string_view next;
};

TEST(NodeOptionsE2eTest, OneConfigurationServesTwoNodesAtOnce) {
  ASSERT_TRUE(fs::exists(TOVRAK_BINARY)) << TOVRAK_BINARY << " has not been built";
  BbsTree tree;
  fs::create_directory(tree.NodeDir(2));
  for (int node : {1, 2}) WriteFile(tree.DropFile(node), JoinCrLf(ForNode(CrLfLines(tree.host_drop_file()), node)));
  // Line 1 names the drop file through %PCBNODE%, which the environment would fill with node 3.
  const fs::path config = BbsTree::WriteConfig(tree.DoorDir(), tree.ConfigLines());

  std::array<PtyRunner, 2> runners;
  for (int node : {1, 2}) {
    PtyCommand command = tree.DoorCommand(config);
    command.env = {"PCBNODE=3"};
    command.args.push_back("--dropfile=" + (tree.NodeDir(node) / "DOOR.SYS").string());
    command.args.push_back("--node=" + std::to_string(node));
    runners.at(static_cast<std::size_t>(node - 1)).Start(command);
  }
  std::array<Caller, 2> callers = {Caller(runners[0], InputEncoding::kCp437),
                                   Caller(runners[1], InputEncoding::kCp437)};

  // Both callers step through a short game side by side.
  for (Caller& caller : callers) ASSERT_TRUE(caller.Await(kInstructionsPrompt)) << caller.Report();
  constexpr Step kSteps[] = {{"N", kTurn}, {"\r", kTurn}, {"/", kQuitPrompt}, {"Y", kAnotherGame}};
  for (const Step& step : kSteps) {
    for (Caller& caller : callers) ASSERT_TRUE(caller.Answer(step.key, step.next)) << caller.Report();
  }
  for (Caller& caller : callers) {
    ContinueToFarewell(caller, "N", kReloads);
    const PtyExit run = caller.Finish();
    EXPECT_TRUE(run.exited && run.exit_code == 0) << HowItEnded(run);
  }

  // Each node wrote back its own drop file; the player file knows both callers.
  for (int node : {1, 2}) {
    SCOPED_TRACE(node);
    tree.ExpectDropFileWrittenBack(ForNode(BbsTree::ExpectedDropFile(), node), 2, "\r\n", node);
  }
  const std::string players = ReadFile(tree.DoorDir() / "TOVRAK.USR");
  for (std::string_view name : {"DANA REYES", "LEE PARK"}) {
    EXPECT_NE(players.find(name), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace tovrak::e2e
