#include <gtest/gtest.h>

#include <string>

#include "door/door_exit.h"
#include "door/input_line.h"
#include "door/time_ops.h"
#include "testing/input_door.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

class CheckTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::PrepareForInput(door.run); }
  // CheckTime with the last key `idleSeconds` ago; true when it ended the run.
  bool EndsTheRun(int64_t idleSeconds) {
    door.in.idleClock = door.run.time.MonotonicSeconds() - idleSeconds;
    try {
      CheckTime(door);
    } catch (const DoorExit&) {
      return true;
    }
    return false;
  }

  testing::TestDoor t;
  Door& door = t.door();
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
  door.run.info.minutesGranted = 3;
  door.run.info.sysopTimeAdjust = 1;
  EXPECT_FALSE(EndsTheRun(0));
  t.clock().Advance(60000);
  EXPECT_TRUE(EndsTheRun(0));
  // 33 characters: from column 23.
  EXPECT_EQ(t.ScreenText(2, 23, 55), "Sorry, but your time has expired!");
  EXPECT_EQ(t.ScreenAttr(2, 23), 0x0C);
  EXPECT_NE(t.TakeCallerBytes().find("Thank you for using"), std::string::npos);
}

TEST_F(CheckTimeTest, AnUnsetIdleClockStartsNow) {
  door.in.idleClock = 0;
  CheckTime(door);
  EXPECT_EQ(door.in.idleClock, door.run.time.MonotonicSeconds());
}

TEST_F(CheckTimeTest, PutsTheLocalCursorAtTheOutputPosition) {
  door.out.CurRow = 7;
  door.out.CurCol = 33;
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
    testing::PrepareForInput(fresh.door().run);
    fresh.HangUp();
    fresh.door().in.idleClock = fresh.door().run.time.MonotonicSeconds() - c.idle;
    bool ended = false;
    try {
      CheckTime(fresh.door());
    } catch (const DoorExit&) {
      ended = true;
    }
    EXPECT_EQ(ended, c.checked) << c.idle;
    EXPECT_EQ(fresh.ScreenText(10, 20, 35) == "Carrier lost ...", c.checked) << c.idle;
    // Never closed and re-opened, never a pause.
    EXPECT_EQ(fresh.clock().SleptMs(), 0) << c.idle;
  }
}

TEST_F(CheckTimeTest, NoLineCheckInALocalRun) {
  door.out.localArgument = true;
  t.HangUp();
  EXPECT_FALSE(EndsTheRun(52));
}

}  // namespace
}  // namespace tovrak
