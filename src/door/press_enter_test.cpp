#include <gtest/gtest.h>

#include <string>

#include "door/input_line.h"
#include "testing/input_door.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

class PressEnterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::PrepareForInput(session.run);
    session.out.CurRow = 5;
    session.out.CurCol = 10;
  }
  bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
  }

  testing::TestDoor t;
  Session& session = t.session();
};

// ANSI: the prompt centred on row 23, cleared afterwards, the position given back.
TEST_F(PressEnterTest, AnsiPromptOnTheBottomRow) {
  t.SendCallerBytes("xyz\r");
  PressEnter(session);
  EXPECT_EQ(session.in.line.SerialReadByte(), std::nullopt);  // the prompt took the keys up to Enter
  const std::string sent = t.TakeCallerBytes();
  // " Press (ENTER) to Continue " is 27 characters: from column 26.
  EXPECT_NE(sent.find("\x1b[23;26f"), std::string::npos) << sent;
  EXPECT_NE(sent.find("ENTER"), std::string::npos);
  // Typed keys are not shown, and the input ends without a line end.
  EXPECT_EQ(sent.find_first_of("xyz"), std::string::npos);
  EXPECT_EQ(sent.find("\r\n"), std::string::npos);
  EXPECT_FALSE(session.in.noFinalNewLine);
  EXPECT_EQ(t.ScreenText(23), std::string(80, ' '));
  EXPECT_EQ(session.out.CurRow, 5);
  EXPECT_EQ(session.out.CurCol, 10);
}

TEST_F(PressEnterTest, AtTheBottomRowALineEndComesFirst) {
  session.out.CurRow = 23;
  t.SendCallerBytes("\r");
  PressEnter(session);
  // At row 23 the caller's screen scrolls one line more.
  EXPECT_EQ(t.TakeCallerBytes().substr(0, 4), "\r\n\r\n");
  EXPECT_EQ(session.out.CurRow, 23);
  EXPECT_EQ(session.out.CurCol, 1);
}

TEST_F(PressEnterTest, PlainTerminalGetsALineBelowTheText) {
  session.run.info.ansiOn = false;
  t.SendCallerBytes("\r");
  PressEnter(session);
  EXPECT_EQ(t.TakeCallerBytes(), "\r\n" + std::string(27, ' ') + " Press (ENTER) to Continue ");
  EXPECT_EQ(session.out.CurRow, 6);
}

TEST_F(PressEnterTest, OrExitTakesOneHotKey) {
  t.SendCallerBytes("e\r");
  EXPECT_TRUE(PressEnterOrExit(session));
  const std::string sent = t.TakeCallerBytes();
  // " Press (ENTER) to Continue or (E) to Exit " is 42 characters: from column 19.
  EXPECT_NE(sent.find("\x1b[23;19f"), std::string::npos) << sent;
  EXPECT_EQ(sent.find('e', sent.find("Exit") + 4), std::string::npos);
  // Clearing the bottom row first moved the output position there.
  EXPECT_EQ(session.out.CurRow, 23);
  EXPECT_EQ(session.out.CurCol, 1);
  // The Enter after it waits for the next prompt.
  EXPECT_FALSE(PressEnterOrExit(session));
}

TEST_F(PressEnterTest, OrExitOnAPlainTerminal) {
  session.run.info.ansiOn = false;
  t.SendCallerBytes("\r");
  PressEnterOrExit(session);
  // The bottom row is cleared first, so the line end after the text scrolls.
  const std::string sent = t.TakeCallerBytes();
  EXPECT_TRUE(EndsWith(sent, std::string(20, ' ') + "Press (ENTER) to Continue or (E) to Exit\r\n\r\n")) << sent;
  EXPECT_EQ(session.out.CurRow, 23);
}

}  // namespace
}  // namespace tovrak
