/*
 * Tests FlushInput's three choices on a fresh door per case. Two bytes wait on the caller's line
 * and two keys on a pseudo-terminal keyboard, and reading one of each afterwards shows which side
 * was emptied.
 */
#include <gtest/gtest.h>

#include "door/input_line.h"
#include "testing/input_door.h"
#include "testing/pty_door.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

// The caller's waiting bytes go, the sysop's waiting keys, or both.
TEST(FlushInputTest, ChoiceOfWhatIsDiscarded) {
  struct Case {
    Flush what;
    bool callerKept;
    bool localKept;
  };
  for (const Case& c : {Case{Flush::kCallerLine, false, true}, Case{Flush::kSysopKeys, true, false},
                        Case{Flush::kBoth, false, false}}) {
    testing::TestDoor t;
    testing::PtyDoor keyboard(t, testing::PtyDoor::Use::kKeyboard);
    if (!keyboard.Ready()) GTEST_SKIP() << "no pseudo-terminal for the sysop's keyboard";
    Session& session = keyboard.session();
    t.SendCallerBytes("cc");
    ASSERT_TRUE(keyboard.Type("kk"));
    // If only a single byte were sent on each side, a flush that took just one byte would look the
    // same as a full flush.
    FlushInput(session.in, session.out, c.what);
    EXPECT_EQ(session.in.line.SerialReadByte() == 'c', c.callerKept) << static_cast<int>(c.what);
    EXPECT_EQ(session.in.console.PollKey() == "k", c.localKept) << static_cast<int>(c.what);
  }
}

}  // namespace
}  // namespace tovrak
