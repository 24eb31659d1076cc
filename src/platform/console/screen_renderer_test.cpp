#include "platform/console/screen_renderer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console/ansi_parser.h"
#include "platform/console/screen_executor.h"
#include "testing/dirty_cells.h"

namespace tovrak::platform {
namespace {

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

class ScreenRendererTest : public ::testing::Test {
 protected:
  ScreenRendererTest() { renderer_.Render(screen_); }  // the cursor is known from here on

  void Feed(const std::string& bytes) { parser_.Feed(bytes); }

  VirtualScreen screen_;
  ScreenExecutor executor_{screen_};
  AnsiParser parser_{executor_};
  ScreenRenderer renderer_;
};

TEST(SgrForAttrTest, PlainColoursWithBoldAndBlink) {
  const struct {
    uint8_t attr;
    const char* sgr;
  } cases[] = {
      {0x07, "\x1b[0;37;40m"},   {0x0F, "\x1b[0;1;37;40m"}, {0x08, "\x1b[0;1;30;40m"},
      {0x1E, "\x1b[0;1;33;44m"}, {0x83, "\x1b[0;5;36;40m"}, {0x4C, "\x1b[0;1;31;41m"},
      {0xF5, "\x1b[0;5;35;47m"}, {0x32, "\x1b[0;32;46m"},   {0x00, "\x1b[0;30;40m"},
  };
  for (const auto& c : cases) EXPECT_EQ(SgrForAttr(c.attr), c.sgr) << int{c.attr};
}

TEST_F(ScreenRendererTest, NothingChangedRendersNothing) {
  EXPECT_EQ(renderer_.Render(screen_), "");
  // A cell rewritten with what the terminal already shows is not drawn again.
  screen_.Set(1, 5, Cell{' ', 0x07});
  EXPECT_EQ(renderer_.Render(screen_), "");
}

TEST_F(ScreenRendererTest, DrawsOnlyChangedCellsOnce) {
  Feed("\x1b[3;5H\x1b[1;33;44mAB\x1b[0m\x1b[10;1H");
  EXPECT_EQ(renderer_.Render(screen_),
            "\x1b[3;5H\x1b[0;1;33;44mAB"  // one move and one colour for the run
            "\x1b[10;1H");
  EXPECT_FALSE(testing::AnyDirty(screen_));
  EXPECT_EQ(renderer_.Render(screen_), "");

  // Same colour elsewhere: a move, no colour; the cursor already follows.
  Feed("\x1b[1;33;44m\x1b[3;8HC");
  EXPECT_EQ(renderer_.Render(screen_), "\x1b[3;8HC");
  // A new colour on the cell just after: no move.
  screen_.Set(3, 9, Cell{'D', 0x07});
  EXPECT_EQ(renderer_.Render(screen_), "\x1b[0;37;40mD\x1b[3;9H");
}

TEST_F(ScreenRendererTest, CursorOnlyChanges) {
  screen_.MoveCursor(7, 20);
  EXPECT_EQ(renderer_.Render(screen_), "\x1b[7;20H");
  screen_.SetCursorVisible(false);
  EXPECT_EQ(renderer_.Render(screen_), "\x1b[?25l");
  EXPECT_EQ(renderer_.Render(screen_), "");
  screen_.SetCursorVisible(true);
  EXPECT_EQ(renderer_.Render(screen_), "\x1b[?25h");
}

TEST_F(ScreenRendererTest, BoxCharactersBecomeUtf8) {
  Feed("\xc9\xcd\xbb\r\n\xba\x01\xba");
  const std::string out = renderer_.Render(screen_);
  EXPECT_NE(out.find("╔═╗"), std::string::npos) << out;
  EXPECT_NE(out.find("║☺║"), std::string::npos) << out;
}

TEST_F(ScreenRendererTest, FullScreenNeverEmitsNewlines) {
  screen_.SetWindow(1, 25);
  for (int i = 0; i < 25 * 80; ++i) Feed("x");
  EXPECT_EQ(screen_.CursorRow(), 25);
  EXPECT_EQ(screen_.CursorCol(), 80);
  const std::string out = renderer_.Render(screen_);
  EXPECT_EQ(Count(out, "x"), 2000u);
  EXPECT_EQ(out.find_first_of("\r\n"), std::string::npos);
  // Rows 2 to 25 start with a move, since the terminal's column after 80 is
  // not known; so does the cursor at the end.
  EXPECT_EQ(Count(out, "H"), 24u + 1u);
  EXPECT_NE(out.find("\x1b[25;1Hx"), std::string::npos);
}

TEST_F(ScreenRendererTest, ResetForgetsTheTerminal) {
  Feed("\x1b[2;2HA");
  renderer_.Render(screen_);
  EXPECT_EQ(renderer_.Reset(), "\x1b[0m\x1b[2J\x1b[H");
  // Nothing written since: nothing drawn but the cursor.
  EXPECT_EQ(renderer_.Render(screen_), "\x1b[2;3H");
  // The same cell written again is drawn now, and a blank cell is not.
  Feed("\x1b[2;2HA\x1b[5;5H ");
  EXPECT_EQ(renderer_.Render(screen_), "\x1b[2;2H\x1b[0;37;40mA\x1b[5;6H");
}

TEST_F(ScreenRendererTest, RedrawAllDrawsEveryCell) {
  Feed("\x1b[1;33;44mHello\x1b[?25l");
  renderer_.Render(screen_);
  const std::string out = renderer_.RedrawAll(screen_);
  EXPECT_EQ(out.rfind("\x1b[1;1H\x1b[0;1;33;44mHello\x1b[0;37;40m ", 0), 0u) << out;
  EXPECT_EQ(Count(out, " "), 2000u - 5u);
  EXPECT_EQ(out.substr(out.size() - 6), "\x1b[?25l");
  EXPECT_FALSE(testing::AnyDirty(screen_));
  EXPECT_EQ(renderer_.Render(screen_), "");
}

}  // namespace
}  // namespace tovrak::platform
