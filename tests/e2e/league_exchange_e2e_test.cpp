// A league of three member BBSes and a hub on one machine, each with its own
// binkd: the real door plays on each member, two exchange rounds carry the
// players and a message through the hub, and every member ends with the
// whole league while the recipient reads the message through the door.
#include "caller.h"
#include "door_visit.h"
#include "league_binkd.h"
#include "league_visits.h"
#include "league_world.h"
#include "formats/league/standing_record.h"
#include "prompts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kWaiting = "Message(s) Waiting";

std::string TrimmedField(const std::string& field) { return field.substr(0, field.find_last_not_of(' ') + 1); }

class LeagueExchangeE2eTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(BinkdProgram().empty()) << "binkd is not installed (Debian package binkd)";
    ASSERT_TRUE(fs::exists(TOVRAK_BINARY)) << TOVRAK_BINARY << " has not been built";
    world_.StartServers();
  }

  LeagueWorld world_{{"Alpha BBS", "Bravo BBS", "Charlie BBS"}};
};

TEST_F(LeagueExchangeE2eTest, PlayersAndAMessageReachEveryMemberThroughTheHub) {
  LeagueBbs& alpha = world_.member(0);
  LeagueBbs& bravo = world_.member(1);
  ASSERT_NO_FATAL_FAILURE(PlayAndLose(alpha, "Ann Alpha"));
  ASSERT_NO_FATAL_FAILURE(PlayAndLose(alpha, "Abe Alpha"));
  ASSERT_NO_FATAL_FAILURE(PlayAndLose(bravo, "Ben Bravo"));
  {
    // Cal plays a whole game with the dice fixed: he wins it, and holds the
    // league's score to beat.
    LeagueBbs& charlie = world_.member(2);
    Visit cal(charlie.tree, charlie.door_config, "Cal Charlie", charlie.Farewell(), {"TOVRAK_TEST_SEED=1"});
    ASSERT_TRUE(cal.ToFirstTurn());
    ASSERT_EQ(cal.RollOutAndLeave(), kWon);
  }
  ASSERT_TRUE(world_.Round());

  // Ben came to Alpha's standings with the first round: Ann can write to him.
  {
    Visit ann(alpha.tree, alpha.door_config, "Ann Alpha", alpha.Farewell());
    Caller& caller = ann.caller();
    ASSERT_TRUE(ann.ToFirstTurn());
    ASSERT_TRUE(Steps(caller, {{"M", kSendKey},
                               {"S", "To:"},
                               {"BEN BRAVO\r", "BEN BRAVO, Bravo BBS"},
                               {"Y", "Subj:"},
                               {"DOUBLEHEADER\r", kWordWrap},
                               {"See you at the plate, Ben.\r", kSaveOrAbort},
                               {"S", kSendKey},
                               {"Q", kTurn}}));
    ann.QuitAndLeave();  // Ann's second lost game
  }
  ASSERT_TRUE(world_.Round());

  const std::map<std::pair<std::string, std::string>, std::pair<int, int>> league = {
      {{"Alpha BBS", "ANN ALPHA"}, {0, 2}},
      {{"Alpha BBS", "ABE ALPHA"}, {0, 1}},
      {{"Bravo BBS", "BEN BRAVO"}, {0, 1}},
      {{"Charlie BBS", "CAL CHARLIE"}, {1, 0}},
  };
  // Record 1 is the hub's (a door's own file says league "00"), the same everywhere.
  const LeagueStandings first = ReadStandings(alpha.tree.DoorDir());
  const ScoreToBeat score = DecodeScoreToBeat(first.record1);
  EXPECT_EQ(score.league, LeagueWorld::kLeagueCode);
  EXPECT_EQ(TrimmedField(score.holderName), "CAL CHARLIE");
  EXPECT_EQ(TrimmedField(score.holderBbs), "Charlie BBS");
  EXPECT_EQ(score.score, 1.0);
  const std::string ten_best = ReadFile(alpha.tree.DoorDir() / "TOVRAK.T10");
  EXPECT_NE(ten_best.find("CAL CHARLIE"), std::string::npos) << ten_best;
  for (std::size_t i = 0; i < world_.members(); ++i) {
    const fs::path door = world_.member(i).tree.DoorDir();
    const LeagueStandings standings = ReadStandings(door);
    EXPECT_EQ(standings.players, league) << world_.member(i).name;
    EXPECT_EQ(standings.record1, first.record1) << world_.member(i).name;
    EXPECT_EQ(ReadFile(door / "TOVRAK.T10"), ten_best) << world_.member(i).name;
  }

  // The message waits for Ben on Bravo, and he reads it through the door.
  Visit ben(bravo.tree, bravo.door_config, "Ben Bravo", bravo.Farewell());
  Caller& caller = ben.caller();
  ASSERT_TRUE(ben.ToFirstTurn());
  EXPECT_TRUE(caller.screen().Contains(kWaiting)) << caller.Report();
  ASSERT_TRUE(Steps(caller, {{"M", kReadKey}, {"R", kReplyPrompt}}));
  EXPECT_TRUE(caller.since_key().Contains("  To: BEN BRAVO, Bravo BBS")) << caller.Report();
  EXPECT_TRUE(caller.since_key().Contains("From: ANN ALPHA, Alpha BBS")) << caller.Report();
  EXPECT_TRUE(caller.since_key().Contains("Subj: DOUBLEHEADER")) << caller.Report();
  EXPECT_EQ(caller.since_key().Text(7, 1, 26), "See you at the plate, Ben.") << caller.Report();
  ASSERT_TRUE(Steps(caller, {{"\r", kSendKey}, {"Q", kTurn}}));
  ben.QuitAndLeave();
}

// Two players of Alpha whose names share their first 25 characters keep a
// league record each through the rounds, and each reads the message written
// to him: one from Bravo, one from the other of the two on Alpha.
TEST_F(LeagueExchangeE2eTest, NamesSharing25CharactersKeepTheirRecordsAndTheirMail) {
  LeagueBbs& alpha = world_.member(0);
  LeagueBbs& bravo = world_.member(1);
  const std::string haugh = "Bartholomew Featherstonehaugh";
  const std::string haxx = "Bartholomew Featherstonehaxx";
  // Their names in the files: 24 characters and a check letter each.
  const std::string haughStored = "BARTHOLOMEW FEATHERSTONEa";
  const std::string haxxStored = "BARTHOLOMEW FEATHERSTONEs";
  ASSERT_NO_FATAL_FAILURE(PlayAndLose(alpha, haugh));
  ASSERT_NO_FATAL_FAILURE(PlayAndLose(alpha, haxx));
  ASSERT_NO_FATAL_FAILURE(PlayAndLose(bravo, "Ben Bravo"));
  ASSERT_TRUE(world_.Round());

  // Each types as much of the name as the field takes and is offered both.
  const auto write = [](LeagueBbs& bbs, const std::string& from, bool toSecond, const std::string& subject) {
    Visit visit(bbs.tree, bbs.door_config, from, bbs.Farewell());
    Caller& caller = visit.caller();
    ASSERT_TRUE(visit.ToFirstTurn());
    ASSERT_TRUE(Steps(caller, {{"M", kSendKey},
                               {"S", "To:"},
                               // The field ends by itself at its 25th character.
                               {"BARTHOLOMEW FEATHERSTONEH", "BARTHOLOMEW FEATHERSTONEa, Alpha BBS"}}));
    if (toSecond) {
      ASSERT_TRUE(Steps(caller, {{"N", "BARTHOLOMEW FEATHERSTONEs, Alpha BBS"}}));
    }
    const std::string typed = subject + "\r";
    ASSERT_TRUE(Steps(caller, {{"Y", "Subj:"},
                               {typed, kWordWrap},
                               {"Hello.\r", kSaveOrAbort},
                               {"S", kSendKey},
                               {"Q", kTurn}}));
    visit.QuitAndLeave();
  };
  ASSERT_NO_FATAL_FAILURE(write(bravo, "Ben Bravo", true, "FOR HAXX"));
  ASSERT_NO_FATAL_FAILURE(write(alpha, haxx, false, "FOR HAUGH"));
  ASSERT_TRUE(world_.Round());

  const std::map<std::pair<std::string, std::string>, std::pair<int, int>> league = {
      {{"Alpha BBS", haughStored}, {0, 1}},
      {{"Alpha BBS", haxxStored}, {0, 2}},
      {{"Bravo BBS", "BEN BRAVO"}, {0, 2}},
  };
  for (std::size_t i = 0; i < world_.members(); ++i) {
    EXPECT_EQ(ReadStandings(world_.member(i).tree.DoorDir()).players, league) << world_.member(i).name;
  }

  const auto read = [&alpha](const std::string& name, const std::string& to, const std::string& from,
                             const std::string& subject) {
    Visit visit(alpha.tree, alpha.door_config, name, alpha.Farewell());
    Caller& caller = visit.caller();
    ASSERT_TRUE(visit.ToFirstTurn());
    EXPECT_TRUE(caller.screen().Contains(kWaiting)) << caller.Report();
    ASSERT_TRUE(Steps(caller, {{"M", kReadKey}, {"R", kReplyPrompt}}));
    EXPECT_TRUE(caller.since_key().Contains("  To: " + to + ", Alpha BBS")) << caller.Report();
    EXPECT_TRUE(caller.since_key().Contains("From: " + from)) << caller.Report();
    EXPECT_TRUE(caller.since_key().Contains("Subj: " + subject)) << caller.Report();
    ASSERT_TRUE(Steps(caller, {{"\r", kSendKey}, {"Q", kTurn}}));
    visit.QuitAndLeave();
  };
  ASSERT_NO_FATAL_FAILURE(read(haxx, haxxStored, "BEN BRAVO, Bravo BBS", "FOR HAXX"));
  ASSERT_NO_FATAL_FAILURE(read(haugh, haughStored, haxxStored + ", Alpha BBS", "FOR HAUGH"));
}

}  // namespace
}  // namespace tovrak::e2e
