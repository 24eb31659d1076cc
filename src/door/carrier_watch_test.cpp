#include "door/carrier_watch.h"

#include <gtest/gtest.h>

#include "screen/display_text.h"
#include "door/door_exit.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

class CarrierWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallCarrierWatch(door);
    door.run.info.dropFileKind = DropFileKind::kGtUser;  // a drop file that is never written back
  }
  testing::TestDoor t;
  Door& door = t.door();
};

// Carrier watch: a write that finds the caller gone ends the run, with the
// message on the local screen.
TEST_F(CarrierWatchTest, LostCarrierDuringOutputEndsTheRun) {
  t.HangUp();
  EXPECT_THROW(
      {
        for (int i = 0; i < 100; ++i) DisplayText(door.out, std::string(2000, 'x'), {.row = 1, .col = 1});
      },
      DoorExit);
  EXPECT_EQ(t.ScreenText(10, 20, 35), "Carrier lost ...");
  EXPECT_EQ(t.ScreenText(10, 36, 52), " Loading Test BBS");
  EXPECT_EQ(t.ScreenAttr(10, 20), 0x0C);
  EXPECT_EQ(t.ScreenAttr(10, 37), 0x0B);
  // Nothing more is sent once the line is gone.
  EXPECT_FALSE(door.out.HasCaller());
}

TEST_F(CarrierWatchTest, LostCarrierWithTheLocalDisplayOffShowsNothing) {
  door.run.info.localScreenOn = false;
  DisplayText(door.out, "kept", {.row = 10, .col = 20});
  t.HangUp();
  EXPECT_THROW(CarrierLost(door), DoorExit);
  EXPECT_EQ(t.ScreenText(10, 20, 23), "kept");
}

}  // namespace
}  // namespace tovrak
