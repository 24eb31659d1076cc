#include <gtest/gtest.h>

#include <string>

#include "door/run_end.h"
#include "door/input_line.h"
#include "door/time_ops.h"
#include "testing/input_door.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

class CheckTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::PrepareForInput(session.run); }
  // CheckTime with the last key `idleSeconds` ago; true when it ended the run.
  bool EndsTheRun(int64_t idleSeconds) {
    session.in.idleClock = session.run.time.MonotonicSeconds() - idleSeconds;
    try {
      CheckTime(session);
    } catch (const RunEnded&) {
      return true;
    }
    return false;
  }

  testing::TestDoor t;
  Session& session = t.session();
};

TEST_F(CheckTimeTest, IdleLimitIs300Seconds) {
  EXPECT_FALSE(EndsTheRun(300));
  EXPECT_EQ(t.TakeCallerBytes(), "");
  EXPECT_TRUE(EndsTheRun(301));
  // "Keyboard timeout after 5.0 minutes . . ." is 40 characters: from column 20.
  EXPECT_EQ(t.ScreenText(3, 20, 59), "Keyboard timeout after 5.0 minutes . . .");
  EXPECT_EQ(t.ScreenAttr(3, 20), 0x0C);
  EXPECT_EQ(t.clock().SleptMs(), 3000);
  EXPECT_NE(t.TakeCallerBytes().find("Thank you for using"), std::string::npos);
}

// The minutes left are the run clock's answer at the check, whenever the
// status line was last drawn.
TEST_F(CheckTimeTest, FewerThanTwoMinutesLeftEndsTheRun) {
  session.run.info.minutesGranted = 3;
  session.run.info.sysopTimeAdjust = 1;
  EXPECT_FALSE(EndsTheRun(0));
  t.clock().Advance(60000);
  EXPECT_TRUE(EndsTheRun(0));
  // 33 characters: from column 23.
  EXPECT_EQ(t.ScreenText(2, 23, 55), "Sorry, but your time has expired!");
  EXPECT_EQ(t.ScreenAttr(2, 23), 0x0C);
  EXPECT_NE(t.TakeCallerBytes().find("Thank you for using"), std::string::npos);
}

TEST_F(CheckTimeTest, AnUnsetIdleClockStartsNow) {
  session.in.idleClock = 0;
  CheckTime(session);
  EXPECT_EQ(session.in.idleClock, session.run.time.MonotonicSeconds());
}

TEST_F(CheckTimeTest, PutsTheLocalCursorAtTheOutputPosition) {
  session.out.CurRow = 7;
  session.out.CurCol = 33;
  EXPECT_FALSE(EndsTheRun(0));
  EXPECT_EQ(t.screen().CursorRow(), 7);
  EXPECT_EQ(t.screen().CursorCol(), 33);
}

// The caller's line is looked at again at 50 to 55 and 110 to 115 idle seconds.
TEST_F(CheckTimeTest, LineCheckWindows) {
  struct Case {
    int64_t idle;
    bool checked;
  };
  for (const Case& c : {Case{49, false}, Case{50, true}, Case{55, true}, Case{56, false}, Case{109, false},
                        Case{110, true}, Case{115, true}, Case{116, false}}) {
    testing::TestDoor fresh;
    testing::PrepareForInput(fresh.session().run);
    fresh.HangUp();
    fresh.session().in.idleClock = fresh.session().run.time.MonotonicSeconds() - c.idle;
    bool ended = false;
    try {
      CheckTime(fresh.session());
    } catch (const RunEnded&) {
      ended = true;
    }
    EXPECT_EQ(ended, c.checked) << c.idle;
    EXPECT_EQ(fresh.ScreenText(10, 20, 35) == "Carrier lost ...", c.checked) << c.idle;
    // Never closed and re-opened, never a pause.
    EXPECT_EQ(fresh.clock().SleptMs(), 0) << c.idle;
  }
}

TEST_F(CheckTimeTest, NoLineCheckInALocalRun) {
  session.out.localArgument = true;
  t.HangUp();
  EXPECT_FALSE(EndsTheRun(52));
}

}  // namespace
}  // namespace tovrak
