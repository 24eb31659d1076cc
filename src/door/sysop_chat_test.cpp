#include "door/sysop_chat.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/display_text.h"
#include "door/input_line.h"
#include "door/sysop_keys.h"
#include "door/time_ops.h"
#include "testing/pty_door.h"
#include "testing/test_door.h"
#include "testing/sysop_keys_by.h"

namespace tovrak {
namespace {

constexpr const char* kF1 = "\x1bOP";  // a key the door does nothing with
constexpr const char* kF9 = "\x1b[20~";
constexpr const char* kF10 = "\x1b[21~";
const std::string kF1Key("\0;", 2);
const std::string kF10Key("\0D", 2);

// The caller's bytes without their escape sequences: the text as it reads.
std::string PlainText(const std::string& bytes) {
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\x1b') {
      text += bytes[i];
      continue;
    }
    while (i + 1 < bytes.size() && !(bytes[i + 1] >= '@' && bytes[i + 1] <= '~' && bytes[i + 1] != '[')) ++i;
    ++i;  // the final byte
  }
  return text;
}

class SysopChatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!sysop.Ready()) GTEST_SKIP() << "no pseudo-terminal for the sysop's console";
    t.clock().SetWallTime({2026, 3, 31, 23, 58, 30});
    session.run.time.MarkStart();
    // The caller answers once the chat has begun; the sysop's ESC comes
    // four and a half minutes later, past midnight.
    session.in.sysopKeys = &sysopKeys;
    sysopKeys.act = [this](Session& d, const std::string& key) {
      if (key == kF10Key && !d.in.InChat) t.SendCallerBytes(callerLine);
      if (key == "\x1b") t.clock().Advance(270 * 1000);
      SysopKey(d, key);
    };
  }
  std::string Cells(int row, int from, int to) {
    std::string text;
    for (int col = from; col <= to; ++col) text += static_cast<char>(sysop.screen().At(row, col).ch);
    return text;
  }
  // The sysop presses F10, waits while the caller's line comes in (two keys
  // that do nothing keep step with it), types a line, ESC, Enter at the
  // prompt, and "q" at the interrupted prompt.
  void Chat(int32_t timeOut = 0) {
    ASSERT_TRUE(sysop.Type(std::string(kF10) + kF1 + kF1 + "hi\r\x1b\rq"));
    const InputResult input = InputLine(session, {.maxLen = 1, .timeOut = timeOut, .autoReturn = true, .echo = false});
    ASSERT_EQ(input.text, "q");
  }

  testing::TestDoor t;
  testing::PtyDoor sysop{t, testing::PtyDoor::Use::kSysopConsole};
  Session& session = sysop.session();
  testing::SysopKeysBy sysopKeys;
  std::string callerLine = "yo\r";
};

TEST_F(SysopChatTest, RoundTripAcrossMidnightGivesTheMinutesBack) {
  DisplayText(session.out, "INTERRUPTED", {.row = 5, .col = 10});
  session.out.CurRow = 8;
  session.out.CurCol = 4;
  t.TakeCallerBytes();
  sysop.TakeTerminalBytes();

  Chat();
  const std::string caller = PlainText(t.TakeCallerBytes());
  EXPECT_NE(caller.find("Sysop CHAT active at 23:58"), std::string::npos);
  EXPECT_NE(caller.find("hi"), std::string::npos);  // the sysop's line reached the caller
  EXPECT_NE(caller.find("Sysop CHAT ended at 00:03"), std::string::npos);
  EXPECT_NE(sysop.TakeTerminalBytes().find("yo"), std::string::npos);  // and the caller's the sysop
  EXPECT_EQ(session.run.info.sysopTimeAdjust, -5);
  EXPECT_FALSE(session.in.InChat);

  // The interrupted screen and prompt are back.
  EXPECT_EQ(Cells(5, 10, 20), "INTERRUPTED");
  EXPECT_EQ(Cells(3, 1, 2), "  ");
  EXPECT_EQ(session.out.CurRow, 9);  // back at row 8, then the line end of the answered prompt
}

// A chat with the local display off turns it on for the chat and off again.
TEST_F(SysopChatTest, DisplayOffComesBackOff) {
  session.run.info.localScreenOn = false;
  session.out.console.SetDisplayOn(false);
  Chat();
  EXPECT_FALSE(session.run.info.localScreenOn);
  EXPECT_FALSE(sysop.Shows("unseen"));
  EXPECT_NE(t.TakeCallerBytes().find("Sysop CHAT ended"), std::string::npos);
}

// F9 in a chat blanks the sysop's terminal for the rest of it. The display
// is on again as soon as the chat is over: the prompt that waits for the
// caller's Enter is drawn there.
TEST_F(SysopChatTest, DisplaySwitchedOffInTheChatComesBackOn) {
  ASSERT_TRUE(sysop.Type(std::string(kF10) + kF9 + kF1 + kF1 + "hi\r\x1b\rq"));
  const InputResult input = InputLine(session, {.maxLen = 1, .autoReturn = true, .echo = false});
  ASSERT_EQ(input.text, "q");
  EXPECT_TRUE(session.run.info.localScreenOn);
  EXPECT_NE(sysop.TakeTerminalBytes().find("Press"), std::string::npos);
  EXPECT_TRUE(sysop.Shows("seen"));
}

// A chat of ten minutes, with a silent spell of over five in it, ends
// neither the run at the idle limit nor the interrupted prompt at its
// two-minute time-out.
TEST_F(SysopChatTest, ChatTimeCountsTowardsNoLimit) {
  sysopKeys.act = [this](Session& d, const std::string& key) {
    if (key == kF10Key && !d.in.InChat) t.SendCallerBytes(callerLine);
    if (key == kF1Key && d.in.InChat) t.clock().Advance(310 * 1000);
    SysopKey(d, key);
  };
  Chat(120);
  EXPECT_NE(t.TakeCallerBytes().find("Sysop CHAT ended"), std::string::npos);
}

// F10 during a chat starts no second chat.
TEST_F(SysopChatTest, F10IgnoredInAChat) {
  session.in.InChat = true;
  ASSERT_TRUE(sysop.Type(std::string(kF10) + "q"));
  const InputResult input = InputLine(session, {.maxLen = 1, .autoReturn = true, .echo = false});
  EXPECT_EQ(input.text, "q");
  EXPECT_EQ(t.TakeCallerBytes().find("CHAT"), std::string::npos);
}

}  // namespace
}  // namespace tovrak
