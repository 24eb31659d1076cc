// The sample configurations installed with tovrak-league (share/tovrak/league)
// are read without a problem, and the member's sample is a member of the hub's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "exchange/league_config.h"

namespace tovrak::exchange {
namespace {

const std::filesystem::path kSamples = std::filesystem::path(TOVRAK_FIXTURES_DIR) / ".." / ".." / "data" / "league";

TEST(LeagueConfigSamplesTest, TheMemberAndTheHubSampleFormALeague) {
  const LeagueConfigResult member = ReadLeagueConfig(kSamples / "tovrak-league.cfg");
  const LeagueConfigResult hub = ReadLeagueConfig(kSamples / "tovrak-league-hub.cfg");
  ASSERT_EQ(member.error, "");
  ASSERT_EQ(hub.error, "");
  EXPECT_TRUE(member.config.members.empty());
  EXPECT_EQ(hub.config.address, hub.config.hub);
  EXPECT_EQ(member.config.hub, hub.config.address);
  EXPECT_EQ(member.config.leagueCode, hub.config.leagueCode);
  const auto& table = hub.config.members;
  const bool listed = std::any_of(table.begin(), table.end(), [&](const LeagueMember& entry) {
    return entry.address == member.config.address && entry.bbsName == member.config.bbsName;
  });
  EXPECT_TRUE(listed) << "the member sample is not in the hub sample's table";
}

}  // namespace
}  // namespace tovrak::exchange
