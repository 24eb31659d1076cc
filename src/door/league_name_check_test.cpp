/*
 * Runs four cases, each in a fresh temporary working directory so that one case's TOVRAK.LOG line
 * cannot count for the next.
 */
#include "door/league_name_check.h"

#include <gtest/gtest.h>

#include "testing/temp_dir.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

TEST(LeagueNameCheckTest, AnEmptyBbsNameTurnsTheLeagueOffForTheRun) {
  struct Case {
    const char* bbsName;
    bool interBbs;
    bool leagueAfter;
  };
  for (const Case& c : {Case{"", true, false}, Case{"   ", true, false}, Case{"The Dugout", true, true},
                        Case{"", false, false}}) {
    const testing::TempWorkDir dir;  // the working directory, where TOVRAK.LOG goes
    testing::TestDoor t;
    t.session().run.info.bbsName = c.bbsName;
    GameOptions options;
    options.interBbsEnabled = c.interBbs;
    CheckLeagueBbsName(t.session().run, options);
    EXPECT_EQ(options.interBbsEnabled, c.leagueAfter) << "\"" << c.bbsName << "\"";
    // A line is expected only when the check switched the league off; a league that was already
    // off stays off without a word.
    const bool told = dir.Read("TOVRAK.LOG").find("configuration line 2") != std::string::npos;
    EXPECT_EQ(told, c.interBbs && !c.leagueAfter) << "\"" << c.bbsName << "\"";
  }
}

}  // namespace
}  // namespace tovrak
