// The published sites after real door runs in the league of three members
// and a hub: a member's pages show its TOVRAK.ISC, the hub's pages its
// hub.dat, as a browser builds them; a second run with nothing changed
// rewrites nothing, and two runs at once leave a whole site.
#include "dom_table.h"
#include "door_visit.h"
#include "headless_chromium.h"
#include "league_binkd.h"
#include "league_world.h"
#include "png_pixels.h"
#include "prompts.h"
#include "exchange/hub_store.h"
#include "formats/league/standing_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;

// Configuration line G5, TopPlayersAnsPath: the league's ANSI bulletin.
constexpr std::size_t kAnsiBulletinLine = 4 + 4;

std::string Trimmed(const std::string& field) { return field.substr(0, field.find_last_not_of(' ') + 1); }

class LeagueSiteE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(BinkdProgram().empty()) << "binkd is not installed (Debian package binkd)";
    ASSERT_FALSE(ChromiumProgram().empty()) << "chromium is not installed (Debian package chromium)";
    world_.StartServers();
  }

  static void PlayAndLose(const LeagueBbs& bbs, const std::string& name) {
    Visit visit(bbs.tree, bbs.door_config, name, bbs.Farewell());
    ASSERT_TRUE(visit.ToFirstTurn());
    visit.QuitAndLeave();
  }

  fs::path Site(const std::string& name) { return world_.hub().tree.root() / "www" / name; }
  fs::path Work() { return world_.hub().tree.root() / "chromium"; }

  // Alpha writes its standings bulletin; Ann (Alpha) and Ben (Bravo) lose a
  // game, Cal (Charlie) wins one; one exchange round.
  void PlayARound() {
    LeagueBbs& alpha = world_.member(0);
    std::vector<std::string> lines = CrLfLines(ReadFile(alpha.door_config));
    lines.at(kAnsiBulletinLine) = (alpha.tree.DoorDir() / "STANDING.ANS").string();
    BbsTree::WriteConfig(alpha.tree.DoorDir(), lines);
    ASSERT_NO_FATAL_FAILURE(PlayAndLose(alpha, "Ann Alpha"));
    ASSERT_NO_FATAL_FAILURE(PlayAndLose(world_.member(1), "Ben Bravo"));
    {
      LeagueBbs& charlie = world_.member(2);
      Visit cal(charlie.tree, charlie.door_config, "Cal Charlie", charlie.Farewell(), {"TOVRAK_TEST_SEED=1"});
      ASSERT_TRUE(cal.ToFirstTurn());
      ASSERT_EQ(cal.RollOutAndLeave(), kWon);
    }
    ASSERT_TRUE(world_.Round());
  }

  static void ExpectRan(const PtyExit& run, const std::string& what) {
    EXPECT_TRUE(run.exited && run.exit_code == 0) << what << ": " << run.output;
  }

  LeagueWorld world_{{"Alpha BBS", "Bravo BBS", "Charlie BBS"}};
};

// The hub's store per member: players, games won and lost.
std::map<std::string, std::vector<std::string>> HubTotals(const fs::path& workDir) {
  std::map<std::string, std::vector<std::string>> totals;
  for (const auto& [address, source] : exchange::LoadHubStore(workDir).standings) {
    int won = 0;
    int lost = 0;
    std::string bbs;
    exchange::ForEachRecord(source, [&](std::string_view record) {
      const Standing standing = DecodeStanding({reinterpret_cast<const uint8_t*>(record.data()), record.size()});
      won += standing.won;
      lost += standing.lost;
      bbs = Trimmed(standing.playerBbs);
    });
    totals[bbs] = {bbs, exchange::ToString(address), std::to_string(source.count), std::to_string(won),
                   std::to_string(lost)};
  }
  return totals;
}

// The rows of a screenshot that show the colour `ground`, and whether any of
// them also shows `text`.
std::pair<int, bool> RowsOn(const PngPixels& pixels, Rgb ground, Rgb text) {
  int rows = 0;
  bool textOnGround = false;
  for (int y = 0; y < pixels.height; ++y) {
    bool found = false;
    for (int x = 0; x < pixels.width; ++x) found = found || pixels.At(x, y) == ground;
    for (int x = 0; found && x < pixels.width; ++x) textOnGround = textOnGround || pixels.At(x, y) == text;
    rows += found ? 1 : 0;
  }
  return {rows, textOnGround};
}

TEST_F(LeagueSiteE2eTest, PagesShowTheLeagueFilesNumbers) {
  ASSERT_NO_FATAL_FAILURE(PlayARound());
  LeagueBbs& alpha = world_.member(0);
  ExpectRan(world_.PublishDoor(alpha, Site("alpha")), "tovrak publish");
  ExpectRan(world_.League(world_.hub(), "publish", {Site("hub").string()}), "tovrak-league publish");

  // The member's standings: every player of its TOVRAK.ISC with his counts.
  const ChromiumPage member = DumpDom(Site("alpha") / "index.html", Work());
  ASSERT_TRUE(member.loaded) << member.log;
  std::map<std::pair<std::string, std::string>, std::pair<int, int>> shown;
  for (const auto& row : TableRows(member.dom, "players")) {
    ASSERT_EQ(row.size(), 6u);
    shown[{row[2], row[1]}] = {std::stoi(row[3]), std::stoi(row[4])};
  }
  const LeagueStandings standings = ReadStandings(alpha.tree.DoorDir());
  EXPECT_EQ(shown, standings.players);
  const ScoreToBeat score = DecodeScoreToBeat(standings.record1);
  EXPECT_NE(member.dom.find("Score to beat: <b>1</b> by " + Trimmed(score.holderName) + " of " + Trimmed(score.holderBbs)),
            std::string::npos) << member.dom;
  EXPECT_EQ(ConsoleLines(member.log), std::vector<std::string>{});

  // The hub's league page: each BBS's players, won and lost as hub.dat holds them.
  const ChromiumPage hub = DumpDom(Site("hub") / "index.html", Work());
  ASSERT_TRUE(hub.loaded) << hub.log;
  std::map<std::string, std::vector<std::string>> rows;
  for (const auto& row : TableRows(hub.dom, "members")) rows[row.at(0)] = row;
  EXPECT_EQ(rows, HubTotals(world_.hub().tree.DoorDir() / "league"));
  EXPECT_EQ(TableRows(hub.dom, "players").at(0).at(1), "CAL CHARLIE");
  const LaidOut phone = LaidOutWidth(Site("hub") / "index.html", 360, Work());
  EXPECT_GT(phone.client, 300);
  EXPECT_EQ(phone.scroll, phone.client);  // no scrolling sideways on a phone
}

TEST_F(LeagueSiteE2eTest, BulletinAsTheTerminalShowsItAndRunsAgainOrAtOnceKeepTheSiteWhole) {
  ASSERT_NO_FATAL_FAILURE(PlayARound());
  LeagueBbs& alpha = world_.member(0);
  ExpectRan(world_.PublishDoor(alpha, Site("alpha")), "tovrak publish");
  ExpectRan(world_.League(world_.hub(), "publish", {Site("hub").string()}), "tovrak-league publish");

  // The standings bulletin's title: one row of bright white on red.
  const fs::path png = Site("alpha").parent_path() / "bulletin.png";
  ASSERT_TRUE(Screenshot(Site("alpha") / "bulletin.html", png, 800, 300, Work()));
  const auto [redRows, whiteOnRed] = RowsOn(ReadPng(png), {0xaa, 0, 0}, {0xff, 0xff, 0xff});
  EXPECT_GE(redRows, 15);  // a text row is 20 pixels high
  EXPECT_LE(redRows, 25);
  EXPECT_TRUE(whiteOnRed);

  const auto written = fs::last_write_time(Site("hub") / "index.html");
  EXPECT_NE(world_.League(world_.hub(), "publish", {Site("hub").string()}).output.find(" 0 file(s) written"),
            std::string::npos);
  EXPECT_NE(world_.PublishDoor(alpha, Site("alpha")).output.find(" 0 file(s) written"), std::string::npos);
  EXPECT_EQ(fs::last_write_time(Site("hub") / "index.html"), written);

  // Two runs at once into a new folder leave the same whole site, and no
  // file of their own behind.
  const std::vector<std::string> args = {"--config=" + world_.hub().league_config.string(), "publish",
                                         Site("twice").string()};
  PtyRunner first;
  PtyRunner second;
  first.Start({.program = TOVRAK_LEAGUE_BINARY, .args = args});
  second.Start({.program = TOVRAK_LEAGUE_BINARY, .args = args});
  ExpectRan(first.Wait(), "the first of two publish runs");
  ExpectRan(second.Wait(), "the second of two publish runs");
  for (const fs::directory_entry& file : fs::directory_iterator(Site("hub"))) {
    EXPECT_EQ(ReadFile(Site("twice") / file.path().filename()), ReadFile(file.path())) << file.path().filename();
  }
  const auto count = [](const fs::path& dir) { return std::distance(fs::directory_iterator(dir), fs::directory_iterator()); };
  EXPECT_EQ(count(Site("twice")), count(Site("hub")));
}

}  // namespace
}  // namespace tovrak::e2e
