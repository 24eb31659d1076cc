/*
 * Tests the league state file. A full save and load round trip must keep every value, a missing
 * file must give a fresh random state, a first-version file must be upgraded with a new epoch, and
 * damaged files must be refused with std::runtime_error.
 */
#include "exchange/league_state.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "testing/temp_dir.h"

namespace tovrak::exchange {
namespace {

TEST(LeagueStateTest, SavesAndLoadsEveryPeer) {
  const testing::TempWorkDir dir;
  LeagueState state;
  // These values sit at the edges: a full 64-bit epoch in hex, a message number above the signed
  // 32-bit range, a negative time and an all-ones retired epoch.
  state.epoch = 0xFEDCBA9876543210;
  state.nextSequence = 42;
  state.nextMessageNumber = 4000000000U;
  state.peers[{1, 100, 1, 0}] = {.lastApplied = 7, .lastReceivedAt = 1796000000, .lastSent = 41, .lastSentAt = -3,
                                 .epoch = 0xABC, .epochStartedAt = 1796000001, .retiredEpochs = {5, 0xFFFFFFFFFFFFFFFF},
                                 .speaksVersion2 = true};
  // Aggregate order fills lastApplied, lastReceivedAt, lastSent and lastSentAt with 1 to 4; the
  // remaining fields keep their defaults.
  state.peers[{2, 5, 6, 7}] = {1, 2, 3, 4};
  SaveLeagueState(dir.PathTo("work"), state);
  const LeagueState loaded = LoadLeagueState(dir.PathTo("work"));
  EXPECT_EQ(loaded.epoch, 0xFEDCBA9876543210U);
  EXPECT_EQ(loaded.nextSequence, 42U);
  EXPECT_EQ(loaded.nextMessageNumber, 4000000000U);
  EXPECT_FALSE(loaded.fromVersion1);
  ASSERT_EQ(loaded.peers.size(), 2U);
  const PeerState& hub = loaded.peers.at({1, 100, 1, 0});
  EXPECT_EQ(hub.lastApplied, 7U);
  EXPECT_EQ(hub.lastReceivedAt, 1796000000);
  EXPECT_EQ(hub.lastSent, 41U);
  EXPECT_EQ(hub.lastSentAt, -3);
  EXPECT_EQ(hub.epoch, 0xABCU);
  EXPECT_EQ(hub.epochStartedAt, 1796000001);
  EXPECT_EQ(hub.retiredEpochs, (std::vector<uint64_t>{5, 0xFFFFFFFFFFFFFFFF}));
  EXPECT_TRUE(hub.speaksVersion2);
  EXPECT_EQ(loaded.peers.at({2, 5, 6, 7}).lastSentAt, 4);
  EXPECT_FALSE(loaded.peers.at({2, 5, 6, 7}).speaksVersion2);
}

TEST(LeagueStateTest, ANewStateStartsAnEpochAndMessageNumbersOfItsOwn) {
  const testing::TempWorkDir dir;
  // The work folder does not exist, so there is no state file and the load returns a new state.
  const LeagueState first = LoadLeagueState(dir.PathTo("work"));
  const LeagueState second = NewLeagueState();
  EXPECT_EQ(first.nextSequence, 1U);
  EXPECT_TRUE(first.peers.empty());
  EXPECT_NE(first.epoch, 0U);
  EXPECT_NE(first.nextMessageNumber, 0U);
  EXPECT_LE(first.nextMessageNumber, 0x7FFFFFFFU);
  EXPECT_NE(first.epoch, second.epoch);
  EXPECT_NE(first.nextMessageNumber, second.nextMessageNumber);
}

TEST(LeagueStateTest, AFirstVersionStateKeepsItsNumbersAndGetsAnEpoch) {
  const testing::TempWorkDir dir;
  // There is no format line, so the peer line carries only its first four values.
  dir.Write("league.state", "next-sequence 57\nnext-message 12\npeer 1:100/1 9 1796000000 56 1796000100\n");
  const LeagueState loaded = LoadLeagueState(dir.Path());
  EXPECT_TRUE(loaded.fromVersion1);
  EXPECT_NE(loaded.epoch, 0U);
  EXPECT_EQ(loaded.nextSequence, 57U);
  EXPECT_EQ(loaded.nextMessageNumber, 12U);
  const PeerState& hub = loaded.peers.at({1, 100, 1, 0});
  EXPECT_EQ(hub.lastApplied, 9U);
  EXPECT_EQ(hub.lastSent, 56U);
  EXPECT_EQ(hub.epoch, 0U);
  EXPECT_FALSE(hub.speaksVersion2);
}

TEST(LeagueStateTest, ADamagedStateIsNeverGuessed) {
  // Each case fails differently: a non-number, a peer line one value short, an unparsable address,
  // an unknown keyword, an extra word, an unknown format, a zero epoch, a retired epoch that is
  // not hex, and a format-2 peer line with only four values.
  for (const char* text : {"next-sequence x\n", "peer 1:1/1 1 2 3\n", "peer nowhere 1 2 3 4\n", "colour 3\n",
                           "next-message 3 4\n", "format 3\n", "format 2\nepoch 0\n", "format 2\nepoch 1\nretired 1:1/1 zz\n",
                           "format 2\nepoch 1\npeer 1:1/1 1 2 3 4\n"}) {
    const testing::TempWorkDir dir;
    dir.Write("league.state", text);
    EXPECT_THROW(LoadLeagueState(dir.Path()), std::runtime_error) << text;
  }
}

}  // namespace
}  // namespace tovrak::exchange
