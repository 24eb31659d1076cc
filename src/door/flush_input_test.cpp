#include <gtest/gtest.h>

#include "door/input_line.h"
#include "testing/input_door.h"
#include "testing/pty_door.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

// 1: the caller's waiting bytes go; 2: the sysop's waiting keys; else both.
TEST(FlushInputTest, ModeChoosesWhatIsDiscarded) {
  struct Case {
    int mode;
    bool callerKept;
    bool localKept;
  };
  for (const Case& c : {Case{1, false, true}, Case{2, true, false}, Case{0, false, false}, Case{3, false, false}}) {
    testing::TestDoor t;
    testing::PtyDoor keyboard(t, testing::PtyDoor::Use::kKeyboard);
    if (!keyboard.Ready()) GTEST_SKIP() << "no pseudo-terminal for the sysop's keyboard";
    Door& door = keyboard.door();
    t.SendCallerBytes("cc");
    ASSERT_TRUE(keyboard.Type("kk"));
    FlushInput(door, c.mode);
    EXPECT_EQ(door.serial.SerialReadByte() == 'c', c.callerKept) << c.mode;
    EXPECT_EQ(door.console.PollKey() == "k", c.localKept) << c.mode;
  }
}

}  // namespace
}  // namespace tovrak
