#include "platform/line/telnet_filter.h"

#include <gtest/gtest.h>

#include <string>

namespace tovrak::platform {
namespace {

using namespace std::string_literals;

struct FilterCase {
  const char* name;
  std::string received;
  std::string data;
};

// Telnet commands (IAC = 0xFF, SB = 0xFA, SE = 0xF0, WILL..DONT = 0xFB..0xFE).
const FilterCase kCases[] = {
    // Basic:
    {"plain text", "Hello, 1 2 3", "Hello, 1 2 3"},
    {"high CP437 bytes", "\x80\xB0\xDB\xFE", "\x80\xB0\xDB\xFE"},
    {"IAC IAC is one 0xFF", "a\xFF\xFF" "b", "a\xFF" "b"},
    // Negotiation:
    {"WILL WONT DO DONT", "\xFF\xFB\x01x\xFF\xFC\x03y\xFF\xFD\x18z\xFF\xFE\x1F", "xyz"},
    {"option byte 0xFF is not data", "\xFF\xFB\xFFq", "q"},
    {"two-byte commands", "\xFF\xF1n\xFF\xF9g\xFF\xF6t", "ngt"},
    {"stray SE", "\xFF\xF0s", "s"},
    // Subnegotiation:
    {"window size", "\xFF\xFA\x1F\x00\x50\x00\x19\xFF\xF0k"s, "k"},
    {"IAC IAC inside SB", "\xFF\xFA\x18\xFF\xFF\x01\xFF\xF0k", "k"},
    {"SE missing, next command ends SB", "\xFF\xFA\x18junk\xFF\xFB\x01k", "k"},
    // Line ends:
    {"CR NUL", "a\r\0b"s, "a\rb"},
    {"CR LF", "a\r\nb", "a\rb"},
    {"CR CR LF", "\r\r\n", "\r\r"},
    {"CR then other byte", "\rx\r\r", "\rx\r\r"},
    {"bare LF and NUL", "\n\0"s, "\n\0"s},
    {"CR then IAC IAC", "\r\xFF\xFF", "\r\xFF"},
    {"LF after CR and a command is data", "\r\xFF\xF1\n", "\r\n"},
};

// Whole buffers, then the same bytes one read at a time: the state carries
// over every boundary.
TEST(TelnetFilterTest, RemovesCommandsAndFoldsLineEnds) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TelnetFilter whole;
    std::string data;
    whole.Feed(c.received, data);
    EXPECT_EQ(data, c.data);

    TelnetFilter split;
    std::string pieces;
    for (const char byte : c.received) split.Feed(std::string(1, byte), pieces);
    EXPECT_EQ(pieces, c.data);
  }
}

// A filter keeps its state between feeds: data after a finished sequence comes
// through, data appended to what is there.
TEST(TelnetFilterTest, AppendsAcrossFeeds) {
  TelnetFilter filter;
  std::string data = "x";
  filter.Feed("\xFF\xFA\x18", data);
  filter.Feed("IBM", data);
  EXPECT_EQ(data, "x");
  filter.Feed("\xFF\xF0" "ok\r", data);
  filter.Feed("\n", data);
  EXPECT_EQ(data, "xok\r");
}

TEST(TelnetFilterTest, EscapeDoublesIac) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      {"\xFF", "\xFF\xFF"},
      {"a\xFF\xFF" "b", "a\xFF\xFF\xFF\xFF" "b"},
      {"\xFE\x00\xFF"s, "\xFE\x00\xFF\xFF"s},
  };
  for (const auto& [bytes, sent] : cases) {
    EXPECT_EQ(TelnetEscape(bytes), sent);
    TelnetFilter filter;
    std::string back;
    filter.Feed(sent, back);
    EXPECT_EQ(back, bytes);
  }
}

}  // namespace
}  // namespace tovrak::platform
