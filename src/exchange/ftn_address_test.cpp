/*
 * Checks ParseFtnAddress against a table of good and bad texts, and checks that ToString prints
 * the parsed addresses in their short form.
 */
#include "exchange/ftn_address.h"

#include <gtest/gtest.h>

namespace tovrak::exchange {
namespace {

TEST(FtnAddressTest, ParsesAndPrintsAddresses) {
  struct Case {
    const char* text;
    FtnAddress address;
    const char* printed;
  };
  // The cases cover the range bounds, a dropped @domain, and a ".0" point that prints without it.
  for (const Case& c : {Case{"1:100/2", {1, 100, 2, 0}, "1:100/2"},
                        Case{"2:5020/1042.7", {2, 5020, 1042, 7}, "2:5020/1042.7"},
                        Case{"1:100/2@fidonet", {1, 100, 2, 0}, "1:100/2"},
                        Case{"65535:0/65535.65535", {65535, 0, 65535, 65535}, "65535:0/65535.65535"},
                        Case{"1:100/2.0", {1, 100, 2, 0}, "1:100/2"}}) {
    SCOPED_TRACE(c.text);
    const auto parsed = ParseFtnAddress(c.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, c.address);
    EXPECT_EQ(ToString(*parsed), c.printed);
  }
}

TEST(FtnAddressTest, RefusesWhatIsNoAddress) {
  // Refused cases include an empty point after the dot, a value over 65535, zone 0, a sign,
  // surrounding text, and a second dot in the point.
  for (const char* text : {"", "1:100", "100/2", "0:100/2", "1:100/2.", "1:/2", "1:100/65536", "1:-1/2", "1:100/2x",
                           " 1:100/2", "1/100:2", "1:100/2.3.4", "a:b/c"}) {
    EXPECT_FALSE(ParseFtnAddress(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace tovrak::exchange
