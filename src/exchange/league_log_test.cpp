#include "exchange/league_log.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "testing/temp_dir.h"

namespace tovrak::exchange {
namespace {

// A node the mailer keeps busy ends the run with "try later" (75), which
// cron and a sysop's script can tell from a failure (1); both are logged.
TEST(LeagueLogTest, BusyMailerIsTryLaterOtherFailuresAreOne) {
  const testing::TempWorkDir dir;
  EXPECT_EQ(RunLogged(dir.Path(), "hub: stopped: ",
                      [] () -> int { throw std::system_error(EBUSY, std::generic_category(), "the mailer holds x.bsy"); }),
            kExitTryLater);
  EXPECT_EQ(RunLogged(dir.Path(), "export failed: ", [] () -> int { throw std::runtime_error("disk on fire"); }), 1);
  EXPECT_EQ(RunLogged(dir.Path(), "status: ", [] { return 0; }), 0);
  const std::string log = dir.Read("league.log");
  EXPECT_NE(log.find("hub: stopped: the mailer holds x.bsy"), std::string::npos) << log;
  EXPECT_NE(log.find("export failed: disk on fire"), std::string::npos) << log;
}

}  // namespace
}  // namespace tovrak::exchange
