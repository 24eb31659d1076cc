// A new member joins a running league by the league guide's steps alone:
// `tovrak --setup` on its door directory, the door's switches by line
// number, the shipped sample configuration filled in, a key from `new-key`,
// and the hub's two lines for it. The round after, every BBS has its players
// and it has the whole league.
#include "league_binkd.h"
#include "league_visits.h"
#include "league_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;

// `file`'s lines with each line starting with a key of `values` replaced
// by that key and its value, as a sysop edits the sample.
void FillIn(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& values) {
  std::istringstream lines(ReadFile(file));
  std::ostringstream out;
  for (std::string line; std::getline(lines, line);) {
    for (const auto& [key, value] : values) {
      if (line.starts_with(key + " ")) line = key.substr(key.starts_with("#") ? 1 : 0) + " " + value;
    }
    out << line << '\n';
  }
  WriteFile(file, out.str());
}

// The lines of `file` without those naming `address`.
void Without(const fs::path& file, const std::string& address) {
  std::istringstream lines(ReadFile(file));
  std::ostringstream out;
  for (std::string line; std::getline(lines, line);) {
    if (line.find(" " + address + " ") == std::string::npos) out << line << '\n';
  }
  WriteFile(file, out.str());
}

PtyExit RunProgram(const std::string& program, const std::vector<std::string>& args) {
  PtyRunner runner;
  runner.Start({.program = program, .args = args});
  return runner.Wait();
}

TEST(LeagueJoinE2eTest, ANewMemberJoinsARunningLeagueByTheGuide) {
  ASSERT_FALSE(BinkdProgram().empty()) << "binkd is not installed (Debian package binkd)";
  LeagueWorld world({"Alpha BBS", "Bravo BBS", "Charlie BBS"});
  world.StartServers();
  LeagueBbs& charlie = world.member(2);
  Without(world.hub().league_config, charlie.address);  // the league runs without Charlie
  fs::remove(charlie.league_config);
  ASSERT_NO_FATAL_FAILURE(PlayAndLose(world.member(0), "Ann Alpha"));
  ASSERT_NO_FATAL_FAILURE(PlayAndLose(world.member(1), "Ben Bravo"));
  ASSERT_TRUE(world.Round(2));

  // 1. The door directory by --setup: the league's samples land in league/.
  const fs::path door = charlie.tree.DoorDir();
  const PtyExit setup = RunProgram(TOVRAK_BINARY, {"--setup=" + door.string()});
  ASSERT_TRUE(setup.exited && setup.exit_code == 0) << setup.output;
  EXPECT_NE(setup.output.find("set line 32 of"), std::string::npos) << setup.output;
  // The door's switches, by the guide's line numbers: 2 the BBS, 32 the league.
  std::istringstream config(ReadFile(charlie.door_config));
  std::vector<std::string> lines;
  for (std::string line; std::getline(config, line);) lines.push_back(line.substr(0, line.find('\r')));
  ASSERT_GE(lines.size(), 32u);
  EXPECT_EQ(lines[1], "Charlie BBS");
  EXPECT_EQ(lines[31], "1");
  // 2. binkd is the world's (its node lines are there). 3. A key.
  const PtyExit key = RunProgram(TOVRAK_LEAGUE_BINARY, {"new-key"});
  ASSERT_EQ(key.exit_code, 0);
  const std::string hex = key.output.substr(0, 64);
  // 4. The sample, filled in; the hub's two lines for the new member.
  const fs::path sample = door / "league" / "tovrak-league.cfg";
  ASSERT_TRUE(fs::exists(sample));
  FillIn(sample, {{"BbsName", charlie.name}, {"LeagueCode", LeagueWorld::kLeagueCode}, {"Address", charlie.address},
                  {"Hub", world.hub().address}, {"DoorDir", door.string()},
                  {"Inbound", charlie.binkd->Inbound().string()}, {"Outbound", charlie.binkd->Outbound().string()},
                  {"#Key", hex}});
  charlie.league_config = sample;
  WriteFile(world.hub().league_config, ReadFile(world.hub().league_config) + "Member " + charlie.address + " " +
                                           charlie.password + " " + charlie.name + "\nMemberKey " +
                                           charlie.address + " " + hex + "\n");
  const PtyExit status = world.League(charlie, "status");
  ASSERT_EQ(status.exit_code, 0) << status.output;

  // 5. Its schedule runs with the others'.
  ASSERT_NO_FATAL_FAILURE(PlayAndLose(charlie, "Cal Charlie"));
  ASSERT_TRUE(world.Round());
  ASSERT_TRUE(world.Round());
  const std::map<std::pair<std::string, std::string>, std::pair<int, int>> league = {
      {{"Alpha BBS", "ANN ALPHA"}, {0, 1}}, {{"Bravo BBS", "BEN BRAVO"}, {0, 1}}, {{"Charlie BBS", "CAL CHARLIE"}, {0, 1}}};
  for (std::size_t i = 0; i < world.members(); ++i) {
    EXPECT_EQ(ReadStandings(world.member(i).tree.DoorDir()).players, league) << world.member(i).name;
  }
}

}  // namespace
}  // namespace tovrak::e2e
