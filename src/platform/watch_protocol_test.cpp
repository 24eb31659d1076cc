/*
 * Checks the watch protocol's text forms: socket file names to node numbers and back, the OK
 * status answer and its parser, refusals and the size report.
 */
#include "platform/watch_protocol.h"

#include <gtest/gtest.h>

namespace tovrak::platform {
namespace {

TEST(WatchProtocolTest, SocketNameOfANode) {
  EXPECT_EQ(WatchSocketName(3), "node-3.sock");
  EXPECT_EQ(WatchSocketNode("node-12.sock"), 12);
  // Rejected: an empty number, trailing characters, a minus sign, non-digits, a missing suffix and
  // an unrelated file.
  for (const char* other : {"node-.sock", "node-3.sock~", "node--1.sock", "node-x.sock", "node-3", "tovrak.log"}) {
    EXPECT_EQ(WatchSocketNode(other), std::nullopt) << other;
  }
}

TEST(WatchProtocolTest, StatusAnswerRoundTrip) {
  const std::string line = StatusAnswer({4, 57, "Joe Q. Caller"});
  EXPECT_EQ(line, "OK 4 57 Joe Q. Caller");
  const std::optional<NodeStatus> status = ParseStatusAnswer(line);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->node, 4);
  EXPECT_EQ(status->minutesLeft, 57);
  EXPECT_EQ(status->caller, "Joe Q. Caller");
  // The caller's name may hold spaces, but every field before it must be present, numeric and not
  // negative; a NO refusal never parses as a status.
  for (const char* bad : {"", "OK", "OK 4", "OK x 5 Joe", "NO user 1001 may not watch this node", "OK 4 -5 Joe"}) {
    EXPECT_EQ(ParseStatusAnswer(bad), std::nullopt) << bad;
  }
}

TEST(WatchProtocolTest, RefusalAndSizeReport) {
  EXPECT_EQ(Refusal("unknown request"), "NO unknown request");
  EXPECT_EQ(SizeReport(50, 132), "\x1b[8;50;132t");
}

}  // namespace
}  // namespace tovrak::platform
