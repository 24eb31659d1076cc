/*
 * Table-driven check of ApplyPortRule. Each case sets portText and a connect rate of "38400". It
 * then expects the port number, the local switch, the connect text replaced by "LOCAL" only for a
 * local caller, and portText left as given.
 */
#include "dropfiles/port_rule.h"

#include <gtest/gtest.h>

namespace tovrak {
namespace {

struct PortCase {
  const char* portText;
  int16_t comPort;
  bool local;
};

TEST(PortRule, PortNumberOrLocal) {
  const PortCase cases[] = {
      // Ports 1 to 15:
      {"COM1:", 1, false},
      {"COM15:", 15, false},
      {"COM 3", 3, false},
      {"COM2.5:", 2, false},  // halves go to the even neighbour
      // Anything else is a local caller:
      {"COM0:", 0, true},
      {"COM16:", 0, true},
      {"COM-1:", 0, true},
      {"COMX:", 0, true},
      {"COM", 0, true},
      {"", 0, true},
  };
  for (const PortCase& c : cases) {
    SCOPED_TRACE(c.portText);
    CallerInfo info;
    info.portText = c.portText;
    // A rate that is not "LOCAL", so the check below can tell whether the rule overwrote it.
    info.connectText = "38400";
    ApplyPortRule(info);
    EXPECT_EQ(info.comPort, c.comPort);
    EXPECT_EQ(info.localMode, c.local);
    EXPECT_EQ(info.connectText, c.local ? "LOCAL" : "38400");
    EXPECT_EQ(info.portText, c.portText);
  }
}

}  // namespace
}  // namespace tovrak
