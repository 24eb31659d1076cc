#include "door/output_path.h"

#include <gtest/gtest.h>

#include "screen/display_text.h"
#include "door/door_exit.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

class OutputPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallCarrierWatch(door);
    door.info.dropFileKind = DropFileKind::kGtUser;  // a drop file that is never written back
  }
  testing::TestDoor t;
  Door& door = t.door();
};

// NewLines: the caller's screen scrolls once more at the bottom row.
TEST_F(OutputPathTest, NewLinesAtTheBottomRow) {
  door.CurRow = 22;
  door.CurCol = 40;
  NewLines(door, 3);
  EXPECT_EQ(t.TakeCallerBytes(), "\r\n" + std::string("\r\n\r\n") + "\r\n\r\n");
  EXPECT_EQ(door.CurRow, 23);
  EXPECT_EQ(door.CurCol, 1);
}

TEST_F(OutputPathTest, NewLinesBelowOneDoesNothing) {
  door.CurRow = 5;
  door.CurCol = 40;
  for (int count : {0, -2}) NewLines(door, count);
  EXPECT_EQ(t.TakeCallerBytes(), "");
  EXPECT_EQ(door.CurRow, 5);
  EXPECT_EQ(door.CurCol, 40);
}

TEST_F(OutputPathTest, NewLinesInALocalRunSendsNothing) {
  door.localArgument = true;
  NewLines(door, 2);
  EXPECT_EQ(t.TakeCallerBytes(), "");
  EXPECT_EQ(door.CurRow, 3);
}

// Carrier watch: a write that finds the caller gone ends the run, with the
// message on the local screen.
TEST_F(OutputPathTest, LostCarrierDuringOutputEndsTheRun) {
  t.HangUp();
  EXPECT_THROW(
      {
        for (int i = 0; i < 100; ++i) DisplayText(door, std::string(2000, 'x'), {.row = 1, .col = 1});
      },
      DoorExit);
  EXPECT_EQ(t.ScreenText(10, 20, 35), "Carrier lost ...");
  EXPECT_EQ(t.ScreenText(10, 36, 52), " Loading Test BBS");
  EXPECT_EQ(t.ScreenAttr(10, 20), 0x0C);
  EXPECT_EQ(t.ScreenAttr(10, 37), 0x0B);
  // Nothing more is sent once the line is gone.
  EXPECT_FALSE(door.HasCaller());
}

TEST_F(OutputPathTest, LostCarrierWithTheLocalDisplayOffShowsNothing) {
  door.info.localScreenOn = false;
  DisplayText(door, "kept", {.row = 10, .col = 20});
  t.HangUp();
  EXPECT_THROW(CarrierLost(door), DoorExit);
  EXPECT_EQ(t.ScreenText(10, 20, 23), "kept");
}

}  // namespace
}  // namespace tovrak
