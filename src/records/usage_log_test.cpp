#include "records/usage_log.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fault.h"
#include "door/run_end.h"
#include "testing/records_fixture.h"

namespace tovrak {
namespace {

class UsageLogTest : public testing::RecordsTest {
 protected:
  UsageLogTest() { s.options.usageLog = true; }

  // The run from its "(ON )" line to `end`, thrown from deep inside.
  template <typename End>
  void RunEndingIn(const End& end) {
    try {
      const UsageLogGuard usage(game.session.run, game.options, records);
      throw end;
    } catch (const End&) {
      return;
    }
  }
};

const std::string kOn = "(ON ) JOHN SMITH                    : 03-14-2026 13:05:09\r\n";
const std::string kOff = "(OFF) JOHN SMITH                    : 03-14-2026 13:05:09\r\n" + std::string(79, '-') + "\r\n";

TEST_F(UsageLogTest, UsageLogLines) {
  game.session.run.info.nodeNumber = 2;
  WriteUsageLog(game.session.run, game.options, records, "OFF");  // no "(OFF)" before an "(ON )"
  WriteUsageLog(game.session.run, game.options, records, "ON ");
  WriteUsageLog(game.session.run, game.options, records, "OFF");
  WriteUsageLog(game.session.run, game.options, records, "OFF");
  EXPECT_EQ(dir.Read("USAGE2"), kOn + kOff);
  s.options.usageLog = false;
  WriteUsageLog(game.session.run, game.options, records, "ON ");
  EXPECT_FALSE(dir.Exists("USAGE0"));
  EXPECT_EQ(dir.Read("USAGE2"), kOn + kOff);  // no line more
}

// A hang-up, the idle limit and the sysop's exit key end the run with a
// RunEnded from deep inside, a fault with a Fault: each leaves one "(OFF)".
TEST_F(UsageLogTest, EveryWayOutWritesTheOffLineOnce) {
  RunEndingIn(RunEnded{.exitCode = 0});
  EXPECT_EQ(dir.Read("USAGE0"), kOn + kOff);
  RunEndingIn(platform::Fault(platform::kFaultPathFileAccess, 0, "a fault"));
  EXPECT_EQ(dir.Read("USAGE0"), kOn + kOff + kOn + kOff);
  // The orderly end writes it itself before its RunEnded.
  RunEndingIn(RunEnded{.exitCode = 0});
  EXPECT_EQ(dir.Read("USAGE0"), kOn + kOff + kOn + kOff + kOn + kOff);
  try {
    const UsageLogGuard usage(game.session.run, game.options, records);
    WriteUsageLog(game.session.run, game.options, records, "OFF");
    throw RunEnded{};
  } catch (const RunEnded&) {
  }
  EXPECT_EQ(dir.Read("USAGE0"), kOn + kOff + kOn + kOff + kOn + kOff + kOn + kOff);
}

// The "(OFF)" line cannot be written: the fault that ended the run is the one
// reported, and the sysop finds the log's trouble in TOVRAK.LOG.
TEST_F(UsageLogTest, AnUnwritableLogDoesNotHideTheFault) {
  try {
    const UsageLogGuard usage(game.session.run, game.options, records);
    std::filesystem::remove(dir.PathTo("USAGE0"));
    std::filesystem::create_directory(dir.PathTo("USAGE0"));
    throw platform::Fault(platform::kFaultPathFileAccess, 7, "the original fault");
  } catch (const platform::Fault& fault) {
    EXPECT_EQ(fault.Place(), 7);
  }
  EXPECT_NE(dir.Read("TOVRAK.LOG").find("(OFF) line not written"), std::string::npos);
}

}  // namespace
}  // namespace tovrak
