#include "door/sysop_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "screen/display_text.h"
#include "door/run_end.h"
#include "door/input_line.h"
#include "door/status_line.h"
#include "door/time_ops.h"
#include "platform/console/keyboard.h"
#include "testing/input_door.h"
#include "testing/pty_door.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

// What an xterm sends for the sysop's keys.
constexpr const char* kUp = "\x1b[A";
constexpr const char* kDown = "\x1b[B";
constexpr const char* kRight = "\x1b[C";
constexpr const char* kLeft = "\x1b[D";
constexpr const char* kHome = "\x1b[H";
constexpr const char* kF3 = "\x1bOR";
constexpr const char* kF4 = "\x1bOS";
constexpr const char* kF7 = "\x1b[18~";
constexpr const char* kF8 = "\x1b[19~";
constexpr const char* kF9 = "\x1b[20~";
constexpr const char* kAltX = "\x1bx";
constexpr const char* kAltN = "\x1bn";

class SysopKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!sysop.Ready()) GTEST_SKIP() << "no pseudo-terminal for the sysop's console";
    session.run.info.minutesGranted = 45;
    session.run.info.securityLevel = 110;
    session.run.info.nodeNumber = 1;
  }
  // Types `keys` on the sysop's keyboard, then "q" to end the waiting prompt.
  void Press(const std::string& keys) {
    ASSERT_TRUE(sysop.Type(keys + "q"));
    const InputResult input = InputLine(session, {.maxLen = 1, .autoReturn = true, .echo = false});
    ASSERT_EQ(input.text, "q");
  }
  std::string Cells(int row, int from, int to) {
    std::string text;
    for (int col = from; col <= to; ++col) text += static_cast<char>(sysop.screen().At(row, col).ch);
    return text;
  }

  testing::TestDoor t;
  testing::PtyDoor sysop{t, testing::PtyDoor::Use::kSysopConsole};
  Session& session = sysop.session();
};

// Time and level: each key redraws the status line at once.
// What the sysop's terminal sends for each key reads as the key's named code,
// and each named code has its row of the table.
TEST(SysopKeyCodesTest, EachKeyReadsAsItsNamedCode) {
  struct Case {
    const char* sent;
    SysopKeyCode code;
  };
  const Case cases[] = {
      {kUp, SysopKeyCode::kUpArrow},  {kDown, SysopKeyCode::kDownArrow}, {kRight, SysopKeyCode::kRightArrow},
      {kLeft, SysopKeyCode::kLeftArrow}, {kHome, SysopKeyCode::kHome},   {kF3, SysopKeyCode::kF3},
      {kF4, SysopKeyCode::kF4},       {"\x1b[15~", SysopKeyCode::kF5},  {kF7, SysopKeyCode::kF7},
      {kF8, SysopKeyCode::kF8},       {kF9, SysopKeyCode::kF9},         {"\x1b[21~", SysopKeyCode::kF10},
      {kAltX, SysopKeyCode::kAltX},   {kAltN, SysopKeyCode::kAltN},
  };
  testing::TestDoor t;
  for (const Case& c : cases) {
    platform::KeyDecoder decoder;
    std::vector<std::string> keys;
    for (const char* byte = c.sent; *byte != '\0'; ++byte) decoder.Feed(static_cast<uint8_t>(*byte), keys);
    ASSERT_EQ(keys.size(), 1u) << c.sent + 1;
    KeyCode(t.session().in, keys[0]);
    EXPECT_EQ(t.session().in.lastKeyCode, static_cast<int>(c.code)) << c.sent + 1;
    EXPECT_EQ(SysopKeyOf(c.code).code, c.code) << c.sent + 1;
  }
  EXPECT_EQ(SysopKeyTable().size(), std::size(cases));
}

TEST_F(SysopKeysTest, TimeAndLevel) {
  struct Case {
    std::string keys;
    int adjust;
    int level;
    std::string remaining;  // row 25, columns 71 to 73
    std::string security;   // row 25 from column 15
  };
  const std::string up3 = std::string(kUp) + kUp + kUp;
  for (const Case& c : {Case{up3, -15, 110, " 60", "Sec(0)=110"},
                        Case{kDown, -10, 110, " 55", "Sec(0)=110"},
                        Case{std::string(kRight) + kRight, -10, 112, " 55", "Sec(+2)=112"},
                        Case{std::string(kLeft) + kLeft + kLeft, -10, 109, " 55", "Sec(-1)=109"}}) {
    Press(c.keys);
    EXPECT_EQ(session.run.info.sysopTimeAdjust, c.adjust) << c.keys;
    EXPECT_EQ(session.run.info.securityLevel, c.level) << c.keys;
    EXPECT_EQ(session.run.info.minutesRemaining, 45 - c.adjust) << c.keys;
    EXPECT_EQ(Cells(25, 71, 73), c.remaining) << c.keys;
    EXPECT_EQ(Cells(25, 15, 14 + static_cast<int>(c.security.size())), c.security) << c.keys;
  }
}

// Edges: the level stops at 0, the time where the minutes would overflow.
TEST_F(SysopKeysTest, TimeAndLevelLimits) {
  session.run.info.securityLevel = 0;
  Press(kLeft);
  EXPECT_EQ(session.run.info.securityLevel, 0);
  EXPECT_EQ(session.run.levelAdjust, 0);

  session.run.info.minutesGranted = 32760;
  Press(std::string(kUp) + kUp);
  EXPECT_EQ(session.run.info.sysopTimeAdjust, -5);
  EXPECT_EQ(session.run.info.minutesRemaining, 32765);
}

TEST_F(SysopKeysTest, HomeTwiceShowsHelpThenStatus) {
  session.run.info.dropFileKind = DropFileKind::kDoorSys;
  Press(kHome);
  EXPECT_TRUE(session.in.helpShown);
  EXPECT_EQ(Cells(24, 3, 20), " \x18 = Add Time     ");
  EXPECT_EQ(Cells(25, 1, 80),
            "  F3=Print[N]  F4=Page[N]  F5=Shell  F7=Alarm[N]  F8=Dump  F9=Display  F10=Chat ");
  Press(kHome);
  EXPECT_FALSE(session.in.helpShown);
  EXPECT_EQ(Cells(25, 60, 68), "HOME=Help");
}

// The help names each key as the table does: PCBoard drop files add the
// next-call flags to row 24.
TEST_F(SysopKeysTest, HelpRowsInFull) {
  struct Case {
    DropFileKind kind;
    std::string row24;  // from column 3
  };
  const Case cases[] = {
      {DropFileKind::kDoorSys, " \x18 = Add Time     \x19 = Subtract Time     \x1a = Add Level     \x1b = Subtract Level "},
      {DropFileKind::kPcboardSys, "ALT-N = NEXT   ALT-X = DOS    \x18 = Time+   \x19 = Time-   \x1a = Level+   \x1b = Level-"},
  };
  for (const Case& c : cases) {
    session.run.info.dropFileKind = c.kind;
    session.run.info.pageBellOn = true;
    Press(kHome);
    ASSERT_TRUE(session.in.helpShown);
    EXPECT_EQ(Cells(24, 3, 2 + static_cast<int>(c.row24.size())), c.row24);
    EXPECT_EQ(Cells(25, 1, 80),
              "  F3=Print[N]  F4=Page[Y]  F5=Shell  F7=Alarm[N]  F8=Dump  F9=Display  F10=Chat ");
    Press(kHome);
  }
}

// F3, F4, F7: the flag changes and the help shows its new value.
TEST_F(SysopKeysTest, FlagKeysShowTheHelp) {
  struct Case {
    const char* key;
    int col;
    bool CallerInfo::*flag;
  };
  for (const Case& c : {Case{kF3, 12, &CallerInfo::printerOn}, Case{kF4, 24, &CallerInfo::pageBellOn},
                        Case{kF7, 47, &CallerInfo::callerAlarmOn}}) {
    session.run.info.*c.flag = false;
    Press(c.key);
    EXPECT_TRUE(session.run.info.*c.flag);
    EXPECT_TRUE(session.in.helpShown);
    EXPECT_EQ(Cells(25, c.col - 1, c.col + 1), "[Y]");
    // Pressed again while the help shows: the help stays, with "N".
    Press(c.key);
    EXPECT_FALSE(session.run.info.*c.flag);
    EXPECT_TRUE(session.in.helpShown);
    EXPECT_EQ(Cells(25, c.col - 1, c.col + 1), "[N]");
  }
}

// Alt-X and Alt-N switch PCBoard's next-call flag; other drop files have none.
TEST_F(SysopKeysTest, NextCallFlags) {
  session.run.info.dropFileKind = DropFileKind::kPcboardSys;
  session.run.info.sysopNext = " ";
  Press(kAltX);
  EXPECT_EQ(session.run.info.sysopNext, "X");
  EXPECT_EQ(Cells(24, 74, 74), "X");
  Press(kAltN);
  EXPECT_EQ(session.run.info.sysopNext, "N");
  Press(kAltN);
  EXPECT_EQ(session.run.info.sysopNext, " ");
  Press(kHome);
  EXPECT_EQ(Cells(24, 3, 14), "ALT-N = NEXT");

  // DOOR.SYS: nothing changes, but the status line comes back.
  session.run.info.dropFileKind = DropFileKind::kDoorSys;
  ASSERT_TRUE(session.in.helpShown);
  Press(kAltX);
  EXPECT_EQ(session.run.info.sysopNext, " ");
  EXPECT_FALSE(session.in.helpShown);
  EXPECT_EQ(Cells(25, 60, 68), "HOME=Help");
}

TEST_F(SysopKeysTest, F8EndsTheRun) {
  ASSERT_TRUE(sysop.Type(kF8));
  EXPECT_THROW(InputLine(session, {.maxLen = 1, .autoReturn = true}), RunEnded);
}

// F9: the sysop's terminal goes blank and stays blank while the door writes
// on; switched on, it shows only what is written after, and fresh status
// rows. The caller and the virtual screen never notice.
TEST_F(SysopKeysTest, F9OffAndOnAgain) {
  DisplayText(session.out, "BEFORE", {.row = 5, .col = 10});
  StatusLine(session);
  t.TakeCallerBytes();
  sysop.TakeTerminalBytes();

  Press(kF9);
  EXPECT_FALSE(session.run.info.localScreenOn);
  EXPECT_EQ(Cells(5, 10, 15), "BEFORE");
  DisplayText(session.out, "HIDDEN", {.row = 6, .col = 10});
  EXPECT_EQ(Cells(6, 10, 15), "HIDDEN");
  const std::string whileOff = sysop.TakeTerminalBytes();
  EXPECT_EQ(whileOff.find("HIDDEN"), std::string::npos);
  EXPECT_NE(t.TakeCallerBytes().find("HIDDEN"), std::string::npos);

  Press(kF9);
  EXPECT_TRUE(session.run.info.localScreenOn);
  const std::string switchedOn = sysop.TakeTerminalBytes();
  EXPECT_NE(switchedOn.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(switchedOn.find("BEFORE"), std::string::npos);
  EXPECT_EQ(switchedOn.find("HIDDEN"), std::string::npos);
  EXPECT_NE(switchedOn.find("HOME=Help"), std::string::npos);
  const std::string callerGot = t.TakeCallerBytes();  // only the prompt's position and colour
  EXPECT_EQ(callerGot.find("2J"), std::string::npos);
  EXPECT_EQ(callerGot.find("HOME"), std::string::npos);
  EXPECT_EQ(Cells(5, 10, 15), "BEFORE");

  DisplayText(session.out, "AFTER", {.row = 7, .col = 10});
  EXPECT_NE(sysop.TakeTerminalBytes().find("AFTER"), std::string::npos);
}

// The sysop's key sequences on the caller's line are only text for the
// game, even when the drop file says the caller is local.
TEST(SysopKeysCallerTest, CallerLineNeverWorksSysopKeys) {
  for (const bool localMode : {false, true}) {
    testing::TestDoor t;
    Session& session = t.session();
    testing::PrepareForInput(session.run);
    InstallSysopKeys(session.in);
    session.run.info.localMode = localMode;
    session.run.info.dropFileKind = DropFileKind::kPcboardSys;
    session.run.info.sysopNext = " ";
    t.SendCallerBytes(std::string(kUp) + kUp + kUp + kRight + kHome + kF3 + kF9 + "\x1b[21~" + kAltX + kF8 + "\r");
    const InputResult input = InputLine(session, {});
    EXPECT_EQ(input.text, "[A[A[A[C[HOR[20~[21~x[19~");
    EXPECT_EQ(session.run.info.sysopTimeAdjust, 0);
    EXPECT_EQ(session.run.info.securityLevel, 0);
    EXPECT_FALSE(session.run.info.printerOn);
    EXPECT_TRUE(session.run.info.localScreenOn);
    EXPECT_EQ(session.run.info.sysopNext, " ");
    EXPECT_FALSE(session.in.helpShown);
    EXPECT_FALSE(session.in.InChat);
  }
}

}  // namespace
}  // namespace tovrak
