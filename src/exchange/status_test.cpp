/*
 * Checks LeagueStatusText for a hub with two members and one address the configuration lacks, plus
 * packets placed in out, the inbound and bad. Each expected piece is searched for anywhere in the
 * text, so the order and other lines are not tested. UtcZone makes the stamps the same wherever
 * the test runs. Last, the configuration is seen from a member with no members configured and an
 * empty state.
 */
#include "exchange/status.h"

#include <gtest/gtest.h>

#include <ctime>

#include "exchange/outbound.h"
#include "testing/scoped_env.h"
#include "testing/temp_dir.h"

namespace tovrak::exchange {
namespace {

// Dates in UTC while it lives; the zone as it was afterwards.
class UtcZone {
 public:
  // Members are built before the body, so TZ is already UTC when tzset reads it.
  UtcZone() { tzset(); }

 private:
  // It is declared before tz_, so it is destroyed after it and tzset rereads the restored zone.
  struct ReadZoneAgain {
    ~ReadZoneAgain() { tzset(); }
  } afterwards_;  // destroyed after tz_ has put TZ back
  testing::ScopedEnv tz_{"TZ", "UTC"};
};

TEST(LeagueStatusTest, ShowsEveryPeerAndThePacketsWaiting) {
  const UtcZone utc;
  const testing::TempWorkDir dir;
  LeagueConfig config;
  config.bbsName = "Hub Central";
  config.leagueCode = "01";
  config.address = config.hub = {1, 100, 1, 0};
  config.inbound = dir.PathTo("in");
  config.outbound = dir.PathTo("outbound");
  config.workDir = dir.PathTo("league");
  config.members = {{{1, 100, 2, 0}, "pw", "The Dugout"}, {{1, 100, 3, 0}, "pw", "Far Away"}};
  LeagueState state;
  state.epoch = 0xABCDEF;
  state.nextSequence = 12;
  // lastSentAt is an hour after lastReceivedAt, so the expected text shows 01:53 against 00:53.
  state.peers[{1, 100, 2, 0}] = {.lastApplied = 4, .lastReceivedAt = 1796000000, .lastSent = 11, .lastSentAt = 1796003600,
                                 .epoch = 0xBEEF, .epochStartedAt = 1796000000, .retiredEpochs = {7},
                                 .speaksVersion2 = true};
  // This address is not in the configuration, so it is listed last under "(not in the
  // configuration)".
  state.peers[{9, 9, 9, 0}] = {.lastApplied = 1, .lastReceivedAt = 0};
  dir.Write("league/out/round-11.tlp", "x");
  dir.Write("league/out/round-10.tlp", "x");
  // Only round-11 is named in a flow file, so it shows as waiting and round-10 as sent.
  AddToFlowFile(FlowFilePath(config.outbound, 1, {1, 100, 2, 0}), dir.PathTo("league/out/round-11.tlp"), false);
  dir.Write("in/1-100-3-0-0000000002-1.tlp", "x");
  dir.Write("in/bad/1-100-3-0-0000000001-1.tlp", "x");

  const std::string text = LeagueStatusText(config, state);
  for (const std::string& expected : std::vector<std::string>
       {"League 01, Hub Central (1:100/1), the hub\n", "Next packet: #12 in epoch 0000000000abcdef\n",
        "1:100/2            The Dugout                          sent #11 at 2026-11-30 01:53; received #4 at 2026-11-30 00:53\n"
        "                     signs, epoch 000000000000beef since 2026-11-30 00:53; started again 1 time\n",
        "1:100/3            Far Away                            sent never; received never\n"
        "                     unsigned packets so far\n",
        "9:9/9              (not in the configuration)",
        "Packets written (" + dir.PathTo("league/out") + "): 2\n  round-10.tlp  sent\n  round-11.tlp  waiting for the mailer\n",
        "Received, not yet taken in (" + dir.PathTo("in") + "): 1\n  1-100-3-0-0000000002-1.tlp\n",
        "Bad packets (" + dir.PathTo("in/bad") + "): 1\n  1-100-3-0-0000000001-1.tlp\n"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin:\n" << text;
  }
  // From member 1:100/2 the hub is the only peer, and the empty state gives "sent never".
  config.address = {1, 100, 2, 0};
  config.members.clear();
  EXPECT_NE(LeagueStatusText(config, {}).find("1:100/1            the hub                             sent never"),
            std::string::npos);
}

}  // namespace
}  // namespace tovrak::exchange
