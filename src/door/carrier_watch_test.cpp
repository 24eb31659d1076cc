#include "door/carrier_watch.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "screen/display_text.h"
#include "door/run_end.h"
#include "door/input_line.h"
#include "door/key_reader.h"
#include "platform/signals.h"
#include "testing/input_door.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

class CarrierWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallCarrierWatch(session);
    session.run.info.dropFileKind = DropFileKind::kGtUser;  // a drop file that is never written back
  }
  testing::TestDoor t;
  Session& session = t.session();
};

// Carrier watch: a write that finds the caller gone ends the run, with the
// message on the local screen.
TEST_F(CarrierWatchTest, LostCarrierDuringOutputEndsTheRun) {
  t.HangUp();
  EXPECT_THROW(
      {
        for (int i = 0; i < 100; ++i) DisplayText(session.out, std::string(2000, 'x'), {.row = 1, .col = 1});
      },
      RunEnded);
  EXPECT_EQ(t.ScreenText(10, 20, 35), "Carrier lost ...");
  EXPECT_EQ(t.ScreenText(10, 36, 52), " Loading Test BBS");
  EXPECT_EQ(t.ScreenAttr(10, 20), 0x0C);
  EXPECT_EQ(t.ScreenAttr(10, 37), 0x0B);
  // Nothing more is sent once the line is gone.
  EXPECT_FALSE(session.out.HasCaller());
}

// A hang-up at any prompt ends the run as a lost carrier does, with its
// message; a hang-up signal does so in a local run too.
TEST_F(CarrierWatchTest, AHangUpAtAPromptEndsTheRun) {
  GameOptions options;
  KeyReader keys(options);
  const std::pair<const char*, std::function<void(Session&)>> prompts[] = {
      {"PressEnter", [](Session& d) { PressEnter(d); }},
      {"PressEnterOrExit", [](Session& d) { PressEnterOrExit(d); }},
      {"a key", [&keys](Session& d) { keys.Read(d); }},
  };
  for (const bool signal : {false, true}) {
    for (const auto& [name, prompt] : prompts) {
      testing::TestDoor fresh;
      Session& d = fresh.session();
      InstallCarrierWatch(d);
      d.run.info.dropFileKind = DropFileKind::kGtUser;
      testing::PrepareForInput(d.run);
      if (signal) {
        d.out.localArgument = true;
        platform::RaiseHangupForTest();
      } else {
        fresh.HangUp();
      }
      EXPECT_THROW(prompt(d), RunEnded) << name << signal;
      platform::ClearHangupForTest();
      EXPECT_EQ(fresh.ScreenText(10, 20, 35), "Carrier lost ...") << name << signal;
    }
  }
}

TEST_F(CarrierWatchTest, LostCarrierWithTheLocalDisplayOffShowsNothing) {
  session.run.info.localScreenOn = false;
  DisplayText(session.out, "kept", {.row = 10, .col = 20});
  t.HangUp();
  EXPECT_THROW(CarrierLost(session), RunEnded);
  EXPECT_EQ(t.ScreenText(10, 20, 23), "kept");
}

}  // namespace
}  // namespace tovrak
