/*
 * Tests RecordsRefusal on hub standings packets built from fixtures. Each case edits a fresh
 * packet and expects the exact refusal text, or "" when the records may be taken. Edited changes
 * one field by decoding and re-encoding over the original bytes. The second test shows that a
 * wrong percentage is rewritten from the counts rather than refused.
 */
#include "exchange/record_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "exchange/hub_accept.h"
#include "formats/league/standing_record.h"
#include "platform/files/record_image.h"
#include "testing/import_fixture.h"

namespace tovrak::exchange {
namespace {

std::string Edited(std::string record, const std::function<void(Standing&)>& edit) {
  std::vector<uint8_t> bytes(record.begin(), record.end());
  Standing standing = DecodeStanding(bytes);
  edit(standing);
  EncodeStandingInto(standing, bytes);
  return {bytes.begin(), bytes.end()};
}

// Each refusal names the player and the field, or record 1's score.
TEST(RecordChecksTest, RefusalsNameThePlayerAndTheField) {
  // A record that passes every check (won 3, lost 1). The cases push edited copies of it.
  const std::string sound = testing::StandingOf(testing::kOtherBbs, "SAM", 3, 1);
  struct Case {
    std::function<void(Packet&)> make;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {[](Packet&) {}, ""},
      {[&](Packet& p) { p.standings.push_back(Edited(sound, [](Standing& s) { s.won = -1; })); },
       "player \"SAM\": won is -1, not 0 to 32767"},
      {[&](Packet& p) { p.standings.push_back(Edited(sound, [](Standing& s) { s.lost = -32768; })); },
       "player \"SAM\": lost is -32768, not 0 to 32767"},
      {[&](Packet& p) { p.standings.push_back(Edited(sound, [](Standing& s) { s.score = INFINITY; })); },
       "player \"SAM\": the score is inf, not 0 to 1"},
      {[&](Packet& p) { p.standings = {sound, Edited(sound, [](Standing& s) { s.won = 9; })}; },
       "player \"SAM\" of \"Batter Up BBS\" is listed twice"},
      // The same name on two BBSes is two players; a BBS's players come together.
      {[&](Packet& p) { p.standings = {sound, testing::StandingOf(testing::kMemberBbs, "SAM")}; }, ""},
      {[&](Packet& p) {
         // Batter Up, then the member BBS, then Batter Up again: the third record is the one
         // refused.
         p.standings = {sound, testing::StandingOf(testing::kMemberBbs, "AL"), testing::StandingOf(testing::kOtherBbs, "BO")};
       },
       "the players of \"Batter Up BBS\" are not together"},
      {[](Packet& p) {
         std::vector<uint8_t> top(p.scoreToBeat->begin(), p.scoreToBeat->end());
         // Puts NaN where record 1 keeps its score, as the expected text reading "nan" shows.
         platform::PutDouble(top, 60, std::nan(""));
         p.scoreToBeat->assign(top.begin(), top.end());
       },
       "record 1's score is nan, not a count of games"},
  };
  for (const Case& c : cases) {
    // Every case starts from a new packet, so no case depends on one before it.
    Packet packet = testing::HubPacket(PacketKind::kHubStandings, 1);
    // Only the standings are cleared. HubPacket's record 1 stays, and the first case shows it
    // passes.
    packet.standings.clear();
    c.make(packet);
    EXPECT_EQ(RecordsRefusal(packet), c.reason);
  }
}

TEST(RecordChecksTest, PercentageFollowsTheCounts) {
  Packet packet = testing::HubPacket(PacketKind::kHubStandings, 1);
  // Won 2, lost 1 makes 2/3, which is written as .667. The stored "NaN" is replaced, not refused.
  packet.standings = {Edited(testing::StandingOf(testing::kOtherBbs, "SAM", 2, 1), [](Standing& s) { s.winPct = "NaN"; })};
  ASSERT_EQ(RecordsRefusal(packet), "");
  // The expected text has a space before .667, as WinPctText writes it.
  EXPECT_EQ(DecodeStanding(RecordBytes(packet.standings[0])).winPct, " .667");
}

}  // namespace
}  // namespace tovrak::exchange
