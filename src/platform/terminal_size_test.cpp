/*
 * Tests the parsing of a whole size report, the streaming filter that takes reports out of
 * keyboard input, and querying and setting a size on a pseudo-terminal pair. Each filter case
 * feeds its reads in turn to one fresh filter and joins what comes out. It then checks the report
 * found, and what Flush gives back for bytes still held at the end.
 */
#include "platform/terminal_size.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "testing/scoped_pty.h"

namespace tovrak::platform {
namespace {

TEST(TerminalSizeTest, ParseSizeReport) {
  struct Case {
    std::string_view sequence;
    std::optional<TerminalSize> size;
  };
  // Each dimension takes at most four digits, so 9999 passes and 10000 does not: Number stops
  // after four digits, sees a fifth and returns -1. A zero dimension, a missing number or a
  // missing final 't' is no report either.
  const Case cases[] = {
      {"\x1b[8;25;80t", TerminalSize{25, 80}},
      {"\x1b[8;1;1t", TerminalSize{1, 1}},
      {"\x1b[8;9999;9999t", TerminalSize{9999, 9999}},
      {"\x1b[8;10000;80t", std::nullopt},  // too many digits
      {"\x1b[8;0;80t", std::nullopt},
      {"\x1b[8;25;t", std::nullopt},
      {"\x1b[8;25t", std::nullopt},
      {"\x1b[8;25;80", std::nullopt},
      {"\x1b[8;25;80tx", std::nullopt},
      {"\x1b[4;25;80t", std::nullopt},  // a size in pixels
  };
  // substr(1) drops the leading ESC, so a failure prints its case without the control byte.
  for (const Case& c : cases) EXPECT_EQ(ParseSizeReport(c.sequence), c.size) << c.sequence.substr(1);
}

// Reports are taken out wherever they fall among the reads; everything else
// passes unchanged and in order, an ESC held back only until it is known.
TEST(TerminalSizeTest, FilterTakesReportsOutOfAStream) {
  struct Case {
    std::vector<std::string_view> reads;
    std::string passed;
    std::string held;
    std::optional<TerminalSize> size;
  };
  // For "\x1b\x1b[8;25;80t", the first ESC is held. The second makes the held bytes "\x1b\x1b",
  // which no report begins with. The first ESC is passed on, and the second stays held to start
  // the report.
  const Case cases[] = {
      {{"ls\r"}, "ls\r", "", std::nullopt},
      {{"a\x1b[8;40;120tb"}, "ab", "", TerminalSize{40, 120}},
      {{"a\x1b[8;4", "0;12", "0tb"}, "ab", "", TerminalSize{40, 120}},
      {{"\x1b[A\x1b[8;2x"}, "\x1b[A\x1b[8;2x", "", std::nullopt},
      {{"\x1b\x1b[8;25;80t"}, "\x1b", "", TerminalSize{25, 80}},
      {{"vi\x1b"}, "vi", "\x1b", std::nullopt},  // a lone ESC: Flush gives it back
      {{"x\x1b[8;25;80"}, "x", "\x1b[8;25;80", std::nullopt},
  };
  for (const Case& c : cases) {
    SizeReportFilter filter;
    std::optional<TerminalSize> size;
    std::string passed;
    for (const std::string_view read : c.reads) passed += filter.Feed(read, size);
    EXPECT_EQ(passed, c.passed) << c.reads.front().substr(1);
    EXPECT_EQ(size, c.size) << c.reads.front().substr(1);
    // Holding must agree with what Flush returns, and Flush must leave nothing held.
    EXPECT_EQ(filter.Holding(), !c.held.empty());
    EXPECT_EQ(filter.Flush(), c.held);
    EXPECT_FALSE(filter.Holding());
  }
}

TEST(TerminalSizeTest, QueryAndSetATerminalsSize) {
  const testing::ScopedPty pty;
  ASSERT_TRUE(pty.ok());
  EXPECT_EQ(QueryTerminalSize(pty.slave()), std::nullopt);  // 0x0: not known
  // The size set through the master is what the slave then reports.
  SetTerminalSize(pty.master(), {30, 100});
  EXPECT_EQ(QueryTerminalSize(pty.slave()), (TerminalSize{30, 100}));
  // Both -1 and a pipe make the ioctl fail, so neither has a size.
  EXPECT_EQ(QueryTerminalSize(-1), std::nullopt);
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  EXPECT_EQ(QueryTerminalSize(pipeEnds[0]), std::nullopt);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
}

}  // namespace
}  // namespace tovrak::platform
