#include "door/sysop_pause.h"

#include <gtest/gtest.h>

#include <string>

#include "door/input_line.h"
#include "door/time_ops.h"
#include "testing/input_door.h"
#include "testing/pty_door.h"
#include "testing/test_door.h"
#include "testing/sysop_keys_by.h"

namespace tovrak {
namespace {

constexpr const char* kF1 = "\x1bOP";
const std::string kF1Key("\0;", 2);

// A prompt with a two-minute time-out, interrupted by the sysop: the key's
// handler stands for a chat or a shell of 150 seconds (with a pause of 60
// seconds nested in it, as a shell from a chat) when F1 is pressed.
class SysopPauseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!keyboard.Ready()) GTEST_SKIP() << "no pseudo-terminal for the sysop's keyboard";
    session.in.sysopKeys = &sysopKeys;
    sysopKeys.act = [this](Session& d, const std::string& key) {
      if (key != kF1Key) return;
      const SysopPause outer(d.run, d.in);
      t.clock().Advance(90 * 1000);
      const SysopPause inner(d.run, d.in);
      t.clock().Advance(60 * 1000);
    };
  }
  InputResult Prompt() { return InputLine(session, {.maxLen = 1, .timeOut = 120, .autoReturn = true, .echo = false}); }

  testing::TestDoor t;
  testing::PtyDoor keyboard{t, testing::PtyDoor::Use::kKeyboard};
  Session& session = keyboard.session();
  testing::SysopKeysBy sysopKeys;
};

TEST_F(SysopPauseTest, PromptTimeOutLeavesThePauseOut) {
  ASSERT_TRUE(keyboard.Type(std::string(kF1) + "q"));
  EXPECT_EQ(Prompt().text, "q");
  EXPECT_EQ(session.run.sysopPauseSeconds, 150);  // the nested pause counted once
  EXPECT_EQ(session.run.sysopPauseDepth, 0);
}

// The time-out starts again after the pause, rather than stopping.
TEST_F(SysopPauseTest, PromptTimesOutTwoMinutesAfterThePause) {
  const int64_t start = session.run.time.MonotonicSeconds();
  ASSERT_TRUE(keyboard.Type(kF1));
  EXPECT_TRUE(Prompt().TimedOut());
  EXPECT_EQ(session.run.time.MonotonicSeconds() - start, 150 + 121);
}

// The idle clock starts when the pause ends.
TEST_F(SysopPauseTest, IdleClockRestartsAtTheEnd) {
  int64_t end = 0;
  {
    const SysopPause pause(session.run, session.in);
    t.clock().Advance(400 * 1000);
    end = session.run.time.MonotonicSeconds();
  }
  EXPECT_EQ(session.in.idleClock, end);
  EXPECT_EQ(session.run.sysopPauseSeconds, 400);
}

}  // namespace
}  // namespace tovrak
