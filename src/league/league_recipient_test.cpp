#include "league/league_recipient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/message_center_fixture.h"
#include "core/league_name.h"
#include "formats/league/standing_record.h"
#include "messages/message_center.h"
#include "formats/records/player_record.h"

namespace tovrak {
namespace {

using testing::Padded;

class LeagueRecipientTest : public testing::MessageCenterTest {};

// League on: players of any BBS are offered in file order until one is
// accepted ("N" passes over one, ENTER accepts); the player file is not used.
TEST_F(LeagueRecipientTest, ChosenAmongBbses) {
  s.options.interBbsEnabled = true;
  std::string league;
  auto add = [&league](const std::vector<uint8_t>& bytes) { league.append(bytes.begin(), bytes.end()); };
  add(NewScoreToBeatRecord());
  PlayerRecord ann;
  ann.playerName = Padded("ANN LEE", 30);
  add(NewStanding(ann, "BBS ONE"));
  add(NewStanding(ann, "BBS TWO"));
  add(NewStanding(ann, "BBS THREE"));
  dir.Write(kStandingsFileName, league);
  s.Type("S" "ann lee\r" "N" "\r" "hi\r" "there\r" "S" "S" "mary jones\r\r" "Q");
  game.waitingCount = RunMessageCenter(game.session, game.keys, game.options, game.waitingCount, s.Recipients());
  const auto messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].toName, Padded("ANN LEE", 25));
  EXPECT_EQ(messages[0].toBbs, Padded("BBS TWO", 35));
  EXPECT_TRUE(Sent("Not a Current Player")) << "MARY JONES is in the player file only";
}

// Two players of one BBS whose names share their first 25 characters: the
// caller types as much as the field takes and is offered each under his own
// league name; the message reaches the one chosen only, and names its sender
// by his league name, so that a reply reaches him too.
TEST_F(LeagueRecipientTest, PlayersSharing25CharactersEachGetTheirOwnMail) {
  const std::string haugh = "BARTHOLOMEW FEATHERSTONEHAUGH";
  const std::string haxx = "BARTHOLOMEW FEATHERSTONEHAXX";
  s.options.interBbsEnabled = true;
  s.options.playerName = Padded(haugh, 30);
  std::string league;
  auto add = [&league](const std::vector<uint8_t>& bytes) { league.append(bytes.begin(), bytes.end()); };
  add(NewScoreToBeatRecord());
  for (const std::string& name : {haugh, haxx}) {
    PlayerRecord player;
    player.playerName = Padded(name, 30);
    add(NewStanding(player, "HOME BBS"));
  }
  dir.Write(kStandingsFileName, league);
  // The field ends by itself at its 25th character.
  s.Type("S" "bartholomew featherstoneh" "N" "\r" "hi\r" "there\r" "S" "Q");
  game.waitingCount = RunMessageCenter(game.session, game.keys, game.options, game.waitingCount, s.Recipients());
  const auto messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].toName, Padded(LeagueName(haxx), 25));
  EXPECT_EQ(messages[0].fromName, Padded(LeagueName(haugh), 25));
  EXPECT_EQ(messages[0].toBbs, Padded("HOME BBS", 35));

  GameOptions reader = s.options;
  EXPECT_EQ(CountWaitingMessages(game.session.out, game.session.run, reader), 0) << "the sender";
  reader.playerName = Padded(haxx, 30);
  EXPECT_EQ(CountWaitingMessages(game.session.out, game.session.run, reader), 1) << "the recipient";
}

}  // namespace
}  // namespace tovrak
