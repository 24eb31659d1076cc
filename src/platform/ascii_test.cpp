/*
 * Checks that only ASCII letters change case and that SameIgnoringCase matches only same-length
 * strings that differ in letter case.
 */
#include "platform/ascii.h"

#include <gtest/gtest.h>

namespace tovrak::platform {
namespace {

TEST(AsciiTest, OnlyAsciiLettersChangeCase) {
  const std::string mixed = "Zorvik 9-z @[`{ \x82\x9A\xE1";  // CP437 letters and the bytes beside A-Z, a-z
  EXPECT_EQ(ToUpper(mixed), "ZORVIK 9-Z @[`{ \x82\x9A\xE1");
  EXPECT_EQ(ToLower(mixed), "zorvik 9-z @[`{ \x82\x9A\xE1");
  EXPECT_EQ(ToUpper(""), "");
  EXPECT_EQ(AsciiUpper('a'), 'A');
  EXPECT_EQ(AsciiUpper('z'), 'Z');
  EXPECT_EQ(AsciiLower('A'), 'a');
  EXPECT_EQ(AsciiLower('Z'), 'z');
  EXPECT_EQ(AsciiUpper('\x81'), '\x81');
}

TEST(AsciiTest, SameIgnoringCase) {
  struct Case {
    std::string_view a, b;
    bool same;
  };
  // The cases include the bytes just outside each letter range, high bytes, and a trailing blank,
  // none of which may fold together.
  const Case cases[] = {
      {"Tovrak.USR", "TOVRAK.usr", true}, {"", "", true},          {"abc", "abcd", false},
      {"@", "`", false},                  {"[", "{", false},       {"\x81", "\x9A", false},
      {"fd:3", "FD:3", true},             {"Name ", "name", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SameIgnoringCase(c.a, c.b), c.same) << c.a << " / " << c.b;
}

}  // namespace
}  // namespace tovrak::platform
