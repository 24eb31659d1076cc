/*
 * Tests StatusLine's minute arithmetic on a test clock, across midnight and with sysop time
 * adjustments, and the time helpers SecondsOfDay, KeyCode and Delay.
 */
#include "quorvax/status_line.h"

#include <gtest/gtest.h>

#include "quorvax/time_ops.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

constexpr int64_t kMinute = 60 * 1000;

TEST(StatusLineTest, MinutesAcrossMidnight) {
  testing::TestDoor t;
  Door& door = t.door();
  t.clock().SetWallTime({2026, 3, 31, 23, 55, 30});
  MarkDoorStart(door);
  door.info.minutesGranted = 60;
  door.info.callTimeMinute = 23 * 60 + 40;
  // The door starts at 23:55, minute 1435, which is 15 minutes after the call began at minute
  // 1420.
  EXPECT_EQ(door.info.doorStartMinute, 23 * 60 + 55);

  t.clock().Advance(10 * kMinute);  // 00:05:30 the next day
  StatusLine(door);
  // The minute keeps counting past 1440 instead of wrapping: 1435 + 10 = 1445. Used is 10, on-call
  // is 1445 - 1420 = 25, and remaining is 60 - 0 - 10 = 50.
  EXPECT_EQ(door.info.nowMinute, 24 * 60 + 5);
  EXPECT_EQ(door.info.minutesUsed, 10);
  EXPECT_EQ(door.info.minutesOnCall, 25);
  EXPECT_EQ(door.info.minutesRemaining, 50);
}

TEST(StatusLineTest, RemainingNeverBelowZero) {
  testing::TestDoor t;
  Door& door = t.door();
  MarkDoorStart(door);
  door.info.minutesGranted = 10;
  door.info.sysopTimeAdjust = 4;
  t.clock().Advance(7 * kMinute);
  StatusLine(door);
  // 10 - 4 - 7 = -1, which is clamped to 0.
  EXPECT_EQ(door.info.minutesRemaining, 0);
  door.info.sysopTimeAdjust = -5;  // the sysop gave five minutes
  StatusLine(door);
  // 10 - (-5) - 7 = 8.
  EXPECT_EQ(door.info.minutesRemaining, 8);
}

TEST(StatusLineTest, CallBeforeMidnightDoorAfter) {
  testing::TestDoor t;
  Door& door = t.door();
  t.clock().SetWallTime({2026, 4, 1, 0, 5, 0});
  MarkDoorStart(door);
  door.info.callTimeMinute = 23 * 60 + 50;
  StatusLine(door);
  // The call minute is later than the current minute, so the negative difference gets 1440 added,
  // leaving 15.
  EXPECT_EQ(door.info.minutesOnCall, 15);
}

TEST(TimeOpsTest, SecondsOfDayAndKeyCode) {
  testing::TestDoor t;
  Door& door = t.door();
  t.clock().SetWallTime({2026, 4, 1, 13, 5, 9});
  EXPECT_EQ(SecondsOfDay(door), 13 * 3600 + 5 * 60 + 9);

  struct Case {
    std::string key;
    int code;
  };
  // A NUL-led extended key puts its second byte in the high byte: 'H' is 0x48, giving 0x4800.
  for (const Case& c : {Case{"", 0}, Case{"A", 65}, Case{std::string("\0H", 2), 0x4800}, Case{"\x1b", 27}}) {
    KeyCode(door, c.key);
    EXPECT_EQ(door.lastKeyCode, c.code);
  }
}

TEST(TimeOpsTest, DelayWaitsWholeSeconds) {
  testing::TestDoor t;
  Door& door = t.door();
  Delay(door, 0);
  EXPECT_EQ(t.clock().SleptMs(), 0);
  Delay(door, 3);
  EXPECT_EQ(t.clock().SleptMs(), 3000);
}

}  // namespace
}  // namespace tovrak
