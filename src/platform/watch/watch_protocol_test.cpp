/*
 * Checks each protocol helper against fixed strings, and checks the parsers against lines they
 * must refuse.
 */
#include "platform/watch/watch_protocol.h"

#include <gtest/gtest.h>

namespace tovrak::platform {
namespace {

TEST(WatchProtocolTest, SocketNameOfANode) {
  EXPECT_EQ(WatchSocketName(3), "node-3.sock");
  EXPECT_EQ(WatchSocketNode("node-12.sock"), 12);
  // Each name fails a different check: an empty number, a byte after the suffix, a sign, a letter,
  // no suffix, or no prefix.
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
  // "OK 4" runs out of words before the minutes, "NO" fails the first word, and "-5" is refused by
  // the sign check.
  for (const char* bad : {"", "OK", "OK 4", "OK x 5 Joe", "NO user 1001 may not watch this node", "OK 4 -5 Joe"}) {
    EXPECT_EQ(ParseStatusAnswer(bad), std::nullopt) << bad;
  }
}

TEST(WatchProtocolTest, RefusalAndSizeReport) {
  EXPECT_EQ(Refusal("unknown request"), "NO unknown request");
  EXPECT_EQ(SizeReport(50, 132), "\x1b[8;50;132t");
}

TEST(WatchProtocolTest, AttachRequestCarriesAPlainTermOnly) {
  EXPECT_EQ(AttachRequest("xterm-256color"), "ATTACH xterm-256color");
  EXPECT_EQ(ParseAttachRequest("ATTACH xterm-256color"), "xterm-256color");
  // Every unfit term leaves a bare ATTACH, and parsing it back yields "" rather than nullopt, so
  // the line is still an attach request.
  for (const char* unfit : {"", "x\x1b]2;t", "a b", "../../bin/sh", "xterm;id"}) {
    EXPECT_EQ(AttachRequest(unfit), "ATTACH") << unfit;
    EXPECT_EQ(ParseAttachRequest(std::string("ATTACH ") + unfit), "") << unfit;
  }
  EXPECT_EQ(ParseAttachRequest("ATTACH"), "");
  EXPECT_EQ(ParseAttachRequest("STATUS"), std::nullopt);
  EXPECT_EQ(ParseAttachRequest("ATTACHED"), std::nullopt);
}

// A door's name for its caller reaches the sysop's terminal with no control
// byte left: an OSC title or a colour sequence shows as blanks and text.
TEST(WatchProtocolTest, ShownTextBlanksControlBytes) {
  EXPECT_EQ(ShownText("\x1b]2;owned\x07Joe\x1b[31m\x7f"), " ]2;owned Joe [31m ");
  // 0x82 and 0x9b lie above 127, so they come out as multi-byte UTF-8 and are not blanked.
  EXPECT_EQ(ShownText("Caf\x82 \x9b"), "Caf\u00e9 \u00a2");
}

}  // namespace
}  // namespace tovrak::platform
