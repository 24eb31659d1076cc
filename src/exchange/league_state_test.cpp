#include "exchange/league_state.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "testing/temp_dir.h"

namespace tovrak::exchange {
namespace {

TEST(LeagueStateTest, SavesAndLoadsEveryPeer) {
  const testing::TempWorkDir dir;
  const LeagueState fresh = LoadLeagueState(dir.PathTo("work"));
  EXPECT_EQ(fresh.nextSequence, 1U);
  EXPECT_EQ(fresh.nextMessageNumber, 1U);
  EXPECT_TRUE(fresh.peers.empty());
  LeagueState state;
  state.nextSequence = 42;
  state.nextMessageNumber = 4000000000U;
  state.peers[{1, 100, 1, 0}] = {7, 1796000000, 41, -3};
  state.peers[{2, 5, 6, 7}] = {1, 2, 3, 4};
  SaveLeagueState(dir.PathTo("work"), state);
  const LeagueState loaded = LoadLeagueState(dir.PathTo("work"));
  EXPECT_EQ(loaded.nextSequence, 42U);
  EXPECT_EQ(loaded.nextMessageNumber, 4000000000U);
  ASSERT_EQ(loaded.peers.size(), 2U);
  const PeerState& hub = loaded.peers.at({1, 100, 1, 0});
  EXPECT_EQ(hub.lastApplied, 7U);
  EXPECT_EQ(hub.lastReceivedAt, 1796000000);
  EXPECT_EQ(hub.lastSent, 41U);
  EXPECT_EQ(hub.lastSentAt, -3);
  EXPECT_EQ(loaded.peers.at({2, 5, 6, 7}).lastSentAt, 4);
}

TEST(LeagueStateTest, ADamagedStateIsNeverGuessed) {
  for (const char* text : {"next-sequence x\n", "peer 1:1/1 1 2 3\n", "peer nowhere 1 2 3 4\n", "colour 3\n",
                           "next-message 3 4\n"}) {
    const testing::TempWorkDir dir;
    dir.Write("league.state", text);
    EXPECT_THROW(LoadLeagueState(dir.Path()), std::runtime_error) << text;
  }
}

}  // namespace
}  // namespace tovrak::exchange
