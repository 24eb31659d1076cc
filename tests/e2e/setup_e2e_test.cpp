// `tovrak --setup=DIR` run from the build tree: it fills DIR from the shipped
// files, and the door then plays a local game there with the configuration it
// wrote.
#include "bbs_tree.h"
#include "caller.h"
#include "pty_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;

// Runs the built door with only a --setup argument and waits for it to end, returning how it ended
// and what it printed.
PtyExit RunSetup(const fs::path& dir) {
  PtyRunner runner;
  runner.Start(PtyCommand{TOVRAK_BINARY, {"--setup=" + dir.string()}, {}, "", false});
  return runner.Wait();
}

TEST(SetupE2eTest, MadeDirectoryPlaysALocalGameAndARerunKeepsIt) {
  const BbsTree tree;
  const fs::path dir = tree.root() / "srv" / "doors" / "tovrak";

  const PtyExit setup = RunSetup(dir);
  ASSERT_TRUE(setup.exited && setup.exit_code == 0) << HowItEnded(setup) << "\n" << setup.output;
  // Setup prints "made" and two spaces before each file it writes; the rerun below looks for
  // "kept" instead.
  for (const std::string name : {"TOVRAK.ROS", "TOVRAK.INS", "tovrak.cfg"}) {
    EXPECT_NE(setup.output.find("made  " + name), std::string::npos) << setup.output;
  }
  EXPECT_EQ(ReadFile(dir / "TOVRAK.ROS"), ReadFile(fs::path(TOVRAK_DATA_DIR) / "TOVRAK.ROS"));
  const std::vector<std::string> config = CrLfLines(ReadFile(dir / "tovrak.cfg"));
  ASSERT_EQ(config.size(), BbsTree::kConfigLines);
  // The first config line names a per-node drop file, with %PCBNODE% left as written rather than
  // expanded.
  EXPECT_EQ(config[0], (dir / "node%PCBNODE%" / "DOOR.SYS").string());

  PtyRunner game;
  game.Start(PtyCommand{TOVRAK_BINARY, {(dir / "tovrak.cfg").string(), "LOCAL"}, {"TERM=xterm"}, dir.string(), true});
  Caller caller(game, InputEncoding::kUtf8);
  const PtyExit run = DeclineQuitAndLeave(caller, "Returning you to DOS");
  ASSERT_TRUE(run.exited && run.exit_code == 0) << HowItEnded(run);
  // A quit game is counted in TOVRAK.USR, so this file shows that the door really played from the
  // written configuration.
  EXPECT_TRUE(fs::exists(dir / "TOVRAK.USR")) << "the quit game was not recorded";

  // Replaces only the first line: the substr skips config[0] and its CR LF, hence size + 2 (a
  // 40-character line gives substr(42)), and keeps every other byte.
  const std::string edited = "/bbs/Node1/door.sys\r\n" + ReadFile(dir / "tovrak.cfg").substr(config[0].size() + 2);
  WriteFile(dir / "tovrak.cfg", edited);
  const PtyExit again = RunSetup(dir);
  ASSERT_TRUE(again.exited && again.exit_code == 0) << HowItEnded(again) << "\n" << again.output;
  EXPECT_NE(again.output.find("kept  tovrak.cfg"), std::string::npos) << again.output;
  // Setup must leave an existing configuration byte for byte as the sysop edited it.
  EXPECT_EQ(ReadFile(dir / "tovrak.cfg"), edited);
}

}  // namespace
}  // namespace tovrak::e2e
