/*
 * Tests InBlackout's inclusive and midnight-wrapping ranges, and CheckBlackout end to end: what
 * the caller sees, the usage log, and the lines in TOVRAK.LOG.
 */
#include "records/blackout.h"

#include <gtest/gtest.h>

#include "door/run_end.h"
#include "testing/records_fixture.h"
#include "records/usage_log.h"

namespace tovrak {
namespace {

TEST(BlackoutSlotTest, TimesInsideAPeriod) {
  struct Case {
    int start, end, now;
    bool inside;
  };
  // Each row is start, end, time and expected result: both ends count, and a start later than the
  // end wraps past midnight.
  const Case cases[] = {
      {1300, 1400, 1300, true}, {1300, 1400, 1400, true}, {1300, 1400, 1401, false}, {1300, 1400, 1259, false},
      {2200, 600, 2330, true},  {2200, 600, 0, true},     {2200, 600, 600, true},    {2200, 600, 601, false},
      {2200, 600, 2159, false}, {900, 900, 900, true},    {900, 900, 901, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InBlackout({c.start, c.end}, c.now), c.inside) << c.start << "/" << c.end << " at " << c.now;
  }
}

class CheckBlackoutTest : public testing::RecordsTest {
 protected:
  // Slots are parsed from raw text with ReadBlackoutSlot, so the slot reader is exercised along
  // with the check.
  void SetSlots(const std::array<std::string, 5>& slots) {
    for (size_t slot = 0; slot < slots.size(); ++slot) s.options.blackoutPeriods[slot] = ReadBlackoutSlot(slots[slot]);
  }
};

// The test clock says 13:05.
TEST_F(CheckBlackoutTest, ACallerInAPeriodIsTurnedAway) {
  // At 13:05 only 1300/1400 matches, yet the screen lists all three well-formed periods in slot
  // order. The "xxxx/yyyy" slots are not listed.
  SetSlots({"XXXX/YYYY", "2200/0600", "1300/1400", "xxxx/yyyy", "0700/0800"});
  s.options.usageLog = true;
  WriteUsageLog(game.session.run, game.options, records, "ON ");
  // Queues the Enter that PressEnter waits for, so TurnAway runs through to the exit.
  s.Type("\r");
  // Ending the run shows up as a thrown RunEnded.
  EXPECT_THROW(CheckBlackout(game.session, game.options, records), RunEnded);
  // The periods in force, without the empty slots.
  const std::string shown = "\x1b[8;26f\x1b[1;37;44mThis Door is Not Available\x1b[0m"
                            "\x1b[10;27f\x1b[1;37;44mBetween  22:00 and 06:00\x1b[0m"
                            "\x1b[11;27f\x1b[1;37;44m         13:00 and 14:00\x1b[0m"
                            "\x1b[12;27f\x1b[1;37;44m         07:00 and 08:00\x1b[0m"
                            "\x1b[16;28f\x1b[0;37;44mPlease Try Again Later";
  EXPECT_TRUE(Sent(shown)) << ::testing::PrintToString(s.Sent());
  EXPECT_TRUE(Sent("Thank you for using"));
  // The log's "OFF" follows its "ON ".
  const std::string log = dir.Read("USAGE0");
  EXPECT_EQ(log.substr(0, 5), "(ON )");
  // The usage log's "OFF" entry is written by the exit, after the "ON " entry set up above.
  EXPECT_NE(log.find("\r\n(OFF)"), std::string::npos);
}

TEST_F(CheckBlackoutTest, AcrossMidnightAndOutsideThePeriods) {
  struct Case {
    int hour, minute;
    bool refused;
  };
  SetSlots({"2200/0600", "XXXX/YYYY", "XXXX/YYYY", "XXXX/YYYY", "XXXX/YYYY"});
  // 23:00 is 2300 ≥ 2200 and 05:59 is 559 ≤ 600, so both are refused; 601 and 2159 fall outside.
  for (const Case& c : {Case{23, 0, true}, Case{5, 59, true}, Case{6, 1, false}, Case{21, 59, false}}) {
    // Each case gets a fresh game, so its clock and sent output are separate from the other cases.
    testing::ScriptedGame run;
    run.options.blackoutPeriods = s.options.blackoutPeriods;
    run.t.clock().SetWallTime({2026, 3, 14, c.hour, c.minute, 0});
    run.Type("\r");
    bool refused = false;
    try {
      CheckBlackout(run.session(), run.options, run.records);
    } catch (const RunEnded&) {
      refused = true;
    }
    EXPECT_EQ(refused, c.refused) << c.hour << ":" << c.minute;
    EXPECT_EQ(run.Sent().find("Not Available") != std::string::npos, c.refused);
  }
}

// A configuration of the old kind with a blank and a broken slot: both are
// ignored, the broken one noted once for the sysop.
TEST_F(CheckBlackoutTest, MalformedSlotsAreNotedAndIgnored) {
  // The blank slot and "XXXX/YYYY" are passed over silently. "13:00-14:00" has the wrong form and
  // "2500/2600" is out of range, so both are logged.
  SetSlots({"", "13:00-14:00", "XXXX/YYYY", "2500/2600", "XXXX/YYYY"});
  CheckBlackout(game.session, game.options, records);
  EXPECT_FALSE(Sent("Not Available"));
  const std::string log = dir.Read("TOVRAK.LOG");
  EXPECT_NE(log.find("Blackout2=\"13:00-14:00\""), std::string::npos) << log;
  EXPECT_NE(log.find("Blackout4=\"2500/2600\""), std::string::npos) << log;
  EXPECT_EQ(log.find("Blackout1"), std::string::npos) << log;
  // A single CR LF, at the very end, means both notes share one line.
  EXPECT_EQ(log.find("\r\n"), log.size() - 2) << "one line";
}

}  // namespace
}  // namespace tovrak
