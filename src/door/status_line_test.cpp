/*
 * Checks ComputeMinutes and StatusLine, and also the KeyCode, SecondsOfDay and Delay helpers. Each
 * test builds a TestDoor, sets or advances its clock, and fills the session's CallerInfo. It then
 * calls StatusLine and reads the minute fields, or the text and colour of rows 24 and 25 on the
 * virtual screen. The minute tests cover a door run that crosses midnight, a call made before
 * midnight, and remaining time held at zero. The drawing tests check the PCBoard and DOOR.SYS
 * layouts, the number formats, the level change, and that window, colour and cursor go back to the
 * text area.
 */
#include "door/status_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "door/sysop_keys.h"
#include "door/time_ops.h"
#include "screen/display_text.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

// The test clock's Advance and SleptMs work in milliseconds, so one minute is 60000.
constexpr int64_t kMinute = 60 * 1000;

// An 80-column row of blanks with each text placed from its column.
std::string Row(const std::vector<std::pair<int, std::string>>& texts) {
  std::string row(80, ' ');
  // Columns are 1-based, so a text at column 34 starts at string index 33. It overwrites exactly
  // its own length of blanks.
  for (const auto& [col, text] : texts) row.replace(static_cast<size_t>(col - 1), text.size(), text);
  return row;
}

// A caller at 21:00 who called at 01:00 (1200 minutes ago) with 45 minutes left.
void CallerAtNine(testing::TestDoor& t) {
  Session& session = t.session();
  t.clock().SetWallTime({2026, 3, 14, 21, 0, 0});
  session.run.time.MarkStart();
  CallerInfo& info = session.run.info;
  info.callTimeMinute = 60;
  info.callTimeText = "01:00";
  info.minutesGranted = 45;
  info.lastCallDate = "03-10-26";
  info.securityLevel = 110;
  info.uploads = 5;
  info.downloads = 17;
  session.run.doorName = "TOVRAK";
  session.run.versionText = " v1.0";
  session.out.CurRow = 7;
  session.out.CurCol = 12;
}

// Start is 23:55, so StartMinute is 1435. Ten minutes later the clock reads 00:05, and nowMinute
// is 1445 rather than 5. Used is 1445 - 1435 = 10, on call is 1445 - 1420 = 25, and remaining is
// 60 - 10 = 50.
TEST(StatusLineTest, MinutesAcrossMidnight) {
  testing::TestDoor t;
  Session& session = t.session();
  t.clock().SetWallTime({2026, 3, 31, 23, 55, 30});
  session.run.time.MarkStart();
  session.run.info.minutesGranted = 60;
  session.run.info.callTimeMinute = 23 * 60 + 40;
  EXPECT_EQ(session.run.time.StartMinute(), 23 * 60 + 55);

  t.clock().Advance(10 * kMinute);  // 00:05:30 the next day
  StatusLine(session);
  EXPECT_EQ(session.run.info.nowMinute, 24 * 60 + 5);
  EXPECT_EQ(session.run.info.minutesUsed, 10);
  EXPECT_EQ(session.run.info.minutesOnCall, 25);
  EXPECT_EQ(session.run.info.minutesRemaining, 50);
}

// A positive sysopTimeAdjust takes minutes away. Here 10 - 7 - 4 = -1, which is shown as 0. With
// -5 the result is 10 - 7 + 5 = 8.
TEST(StatusLineTest, RemainingNeverBelowZero) {
  testing::TestDoor t;
  Session& session = t.session();
  session.run.time.MarkStart();
  session.run.info.minutesGranted = 10;
  session.run.info.sysopTimeAdjust = 4;
  t.clock().Advance(7 * kMinute);
  StatusLine(session);
  EXPECT_EQ(session.run.info.minutesRemaining, 0);
  session.run.info.sysopTimeAdjust = -5;  // the sysop gave five minutes
  StatusLine(session);
  EXPECT_EQ(session.run.info.minutesRemaining, 8);
}

// The call minute, 1430, is later in the day than the door's start at minute 5, so the call counts
// as the day before: 5 + 1440 - 1430 = 15.
TEST(StatusLineTest, CallBeforeMidnightDoorAfter) {
  testing::TestDoor t;
  Session& session = t.session();
  t.clock().SetWallTime({2026, 4, 1, 0, 5, 0});
  session.run.time.MarkStart();
  session.run.info.callTimeMinute = 23 * 60 + 50;
  StatusLine(session);
  EXPECT_EQ(session.run.info.minutesOnCall, 15);
}

// Drawing: the rows cell by cell, for a PCBoard and a DOOR.SYS caller.
TEST(StatusLineTest, PcboardCallerRows) {
  testing::TestDoor t;
  CallerAtNine(t);
  Session& session = t.session();
  CallerInfo& info = session.run.info;
  info.dropFileKind = DropFileKind::kPcboardSys;
  info.nodeNumber = 3;
  info.connectText = "14400";
  info.errorCorrected = true;
  info.userName = "JOHN DOE";
  info.sysopNext = "X";
  info.timesOn = 1234;
  session.in.helpShown = true;
  StatusLine(session);

  // On row 24 a node number below 10 gets a trailing blank. The "E" follows the connect speed for
  // an error-corrected link. The PCBoard next-call flag "X" sits between the minutes on call and
  // the call time.
  EXPECT_EQ(t.ScreenText(24), Row({{1, "3 (14400E) JOHN DOE"}, {34, "TOVRAK v1.0"}, {70, "1200X01:00"}}));
  EXPECT_EQ(t.ScreenText(25), Row({{1, "G (03-10-26)  Sec(0)=110"},
                                   {27, "Times On=1,234  Up:Dn=5:17"},
                                   {60, "HOME=Help"},
                                   {71, " 45"},
                                   {75, "21:00"}}));
  EXPECT_EQ(t.ScreenAttr(24, 1), 0x4E);  // the node number and its blank in yellow on red
  EXPECT_EQ(t.ScreenAttr(24, 2), 0x4E);
  EXPECT_EQ(t.ScreenAttr(24, 3), 0x70);
  EXPECT_EQ(t.ScreenAttr(24, 74), 0xF0);  // the next-call flag blinks
  for (int col : {1, 40, 80}) EXPECT_EQ(t.ScreenAttr(25, col), 0x70);
  // Drawing the status line takes the place of the key help, so helpShown is cleared.
  EXPECT_FALSE(session.in.helpShown);

  // The window, colour and cursor are given back to the text area.
  const platform::VirtualScreen& screen = t.screen();
  // CloseStatusRows has narrowed the window back to rows 1 to 23, set colour 0x0F and put the
  // visible cursor back at CurRow, CurCol.
  EXPECT_EQ(screen.WindowTop(), 1);
  EXPECT_EQ(screen.WindowBottom(), 23);
  EXPECT_EQ(screen.Attr(), 0x0F);
  EXPECT_EQ(screen.CursorRow(), 7);
  EXPECT_EQ(screen.CursorCol(), 12);
  EXPECT_TRUE(screen.CursorVisible());
}

TEST(StatusLineTest, DoorSysCallerRows) {
  testing::TestDoor t;
  CallerAtNine(t);
  Session& session = t.session();
  CallerInfo& info = session.run.info;
  info.dropFileKind = DropFileKind::kDoorSys;
  info.nodeNumber = 12;
  info.connectText = "38400";
  info.errorCorrected = true;
  session.out.localArgument = true;  // no caller on line: no "E"
  info.userName = "Bartholomew Q. Winterbottom";  // the title moves past it
  info.sysopNext = "X";  // not shown for DOOR.SYS
  info.ansiOn = false;
  info.timesOn = 7;
  info.callTimeMinute = 21 * 60 - 5;
  info.callTimeText = "20:55";
  StatusLine(session);

  // A two-digit node needs no padding blank. There is no next-call flag. Five minutes on call
  // (21:00 - 20:55) right-align as "  5" from column 71.
  EXPECT_EQ(t.ScreenText(24), Row({{1, "12(38400) Bartholomew Q. Winterbottom"}, {40, "TOVRAK v1.0"}, {71, "  5"},
                                   {75, "20:55"}}));
  EXPECT_EQ(t.ScreenText(25), Row({{1, "A (03-10-26)  Sec(0)=110"},
                                   {27, "Times On= 7   Up:Dn=5:17"},
                                   {60, "HOME=Help"},
                                   {71, " 45"},
                                   {75, "21:00"}}));
  EXPECT_EQ(t.ScreenAttr(24, 3), 0x70);
  EXPECT_EQ(t.ScreenAttr(24, 74), 0x70);
}

// A clear of the screen draws the rows again with the minutes of now.
TEST(StatusLineTest, ClearScreenRedrawsTheRows) {
  // After five minutes the clear redraws the rows with 45 - 5 = 40 minutes left and the clock at
  // 21:05.
  testing::TestDoor t;
  CallerAtNine(t);
  StatusLine(t.session());
  t.clock().Advance(5 * kMinute);
  ClearScreen(t.session().out, 0);
  EXPECT_EQ(t.ScreenText(25, 71, 80), " 40 21:05 ");
}

// Number formats of the times-on count and the minute fields.
TEST(StatusLineTest, NumberFormats) {
  testing::TestDoor t;
  CallerAtNine(t);
  Session& session = t.session();
  struct Case {
    int32_t timesOn;
    std::string shown;
  };
  // Counts below 10 get a blank on each side, 10 to 999 print bare, and larger counts get comma
  // thousands separators. The read starts at column 27 and ends with the "  U" that follows the
  // count.
  for (const Case& c : {Case{0, " 0 "}, Case{9, " 9 "}, Case{10, "10"}, Case{999, "999"}, Case{1000, "1,000"},
                        Case{54321, "54,321"}}) {
    session.run.info.timesOn = c.timesOn;
    StatusLine(session);
    EXPECT_EQ(t.ScreenText(25, 27, 36 + static_cast<int>(c.shown.size()) + 2),
              "Times On=" + c.shown + "  U")
        << c.timesOn;
  }

  // Minutes: "###" from column 71, "####" from 70, five digits from 69.
  struct Minutes {
    int16_t granted;
    std::string shown;  // columns 69 to 74
  };
  for (const Minutes& m : {Minutes{7, "    7 "}, Minutes{999, "  999 "}, Minutes{1200, " 1200 "},
                           Minutes{20000, "20000 "}}) {
    session.run.info.minutesGranted = m.granted;
    StatusLine(session);
    EXPECT_EQ(t.ScreenText(25, 69, 74), m.shown) << m.granted;
  }
}

// The sysop's net change of the level stands in "Sec(...)".
TEST(StatusLineTest, LevelChangeShown) {
  testing::TestDoor t;
  CallerAtNine(t);
  Session& session = t.session();
  // A positive change shows with "+", a negative one with "-", and zero as plain "0", as in the
  // other tests.
  for (const auto& [change, shown] : std::vector<std::pair<int, std::string>>{{2, "Sec(+2)=112"}, {-1, "Sec(-1)=109"}}) {
    session.run.levelAdjust = change;
    session.run.info.securityLevel = 110 + change;
    StatusLine(session);
    EXPECT_EQ(t.ScreenText(25, 15, 14 + static_cast<int>(shown.size())), shown);
  }
}

// With the local display off nothing is drawn, but the minutes are counted.
TEST(StatusLineTest, DisplayOffDrawsNothing) {
  // 45 - 3 = 42 minutes are still computed. Nothing is drawn, so the help flag is left alone.
  testing::TestDoor t;
  CallerAtNine(t);
  Session& session = t.session();
  session.run.info.localScreenOn = false;
  session.in.helpShown = true;
  t.clock().Advance(3 * kMinute);
  StatusLine(session);
  EXPECT_EQ(session.run.info.minutesRemaining, 42);
  EXPECT_EQ(t.ScreenText(24), std::string(80, ' '));
  EXPECT_TRUE(session.in.helpShown);
}

TEST(TimeOpsTest, SecondsOfDayAndKeyCode) {
  testing::TestDoor t;
  Session& session = t.session();
  t.clock().SetWallTime({2026, 4, 1, 13, 5, 9});
  // 13:05:09 is 47109 seconds after midnight.
  EXPECT_EQ(session.run.time.SecondsOfDay(), 13 * 3600 + 5 * 60 + 9);

  struct Case {
    std::string key;
    int code;
  };
  const int up = static_cast<int>(SysopKeyCode::kUpArrow);
  // An empty key gives 0, and a single byte gives its own code, so "A" is 65 and ESC is 27. A
  // two-byte key starting with NUL gives its second byte times 256, as the SysopKeyCode values are
  // built.
  for (const Case& c : {Case{"", 0}, Case{"A", 65}, Case{std::string("\0H", 2), up}, Case{"\x1b", 27}}) {
    KeyCode(session.in, c.key);
    EXPECT_EQ(session.in.lastKeyCode, c.code);
  }
}

// Delay sleeps whole seconds on the test clock: 0 sleeps nothing, and 3 sleeps 3000 ms.
TEST(TimeOpsTest, DelayWaitsWholeSeconds) {
  testing::TestDoor t;
  Session& session = t.session();
  Delay(session, 0);
  EXPECT_EQ(t.clock().SleptMs(), 0);
  Delay(session, 3);
  EXPECT_EQ(t.clock().SleptMs(), 3000);
}

}  // namespace
}  // namespace tovrak
