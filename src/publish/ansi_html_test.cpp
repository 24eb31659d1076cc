/*
 * Draws small bulletins and checks the canvas row by row through RowText, or the HTML that
 * CanvasHtml makes of it, for height, cursor moves, colours, escaping, the row limit and the empty
 * case.
 */
#include "publish/ansi_html.h"

#include <gtest/gtest.h>

#include <string>

namespace tovrak::publish {
namespace {

// The row's characters with trailing spaces cut; an all-blank row gives "" since find_last_not_of
// returns npos and npos + 1 wraps to 0.
std::string RowText(const platform::VirtualScreen& canvas, int row) {
  std::string text;
  for (int col = 1; col <= platform::VirtualScreen::kCols; ++col) text += static_cast<char>(canvas.At(row, col).ch);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(AnsiHtml, CanvasIsAsTallAsTheBulletin) {
  std::string bulletin;
  for (int line = 1; line <= 30; ++line) bulletin += "line " + std::to_string(line) + "\r\n";
  // 30 lines ending CR LF make 31 counted lines; the trailing Ctrl-Z is dropped.
  const platform::VirtualScreen canvas = DrawBulletin(bulletin + "\x1a");
  EXPECT_EQ(RowText(canvas, 1), "line 1");  // nothing scrolled away
  EXPECT_EQ(RowText(canvas, 30), "line 30");
  EXPECT_EQ(ShownRows(canvas), 30);  // the empty line after the last CR LF is left off
}

TEST(AnsiHtml, CursorMovesAndClearsAsOnTheTerminal) {
  // The junk before the clear is wiped, and the later cursor move to row 1 overwrites from the
  // top.
  const platform::VirtualScreen canvas = DrawBulletin("junk\x1b[2J\x1b[3;5Hthree\r\n\x1b[1;1Hone\r\n\r\n\r\n");
  EXPECT_EQ(RowText(canvas, 1), "one");
  EXPECT_EQ(RowText(canvas, 3), "    three");
}

TEST(AnsiHtml, ColoursBlinkAndGlyphs) {
  // ANSI 33 is the PC's colour 6 (brown, yellow when bright).
  const std::string html = CanvasHtml(DrawBulletin("\x1b[1;37;41mHi\x1b[0;5;33m\xdb<b>\x1b[0m\r\n"));
  // Bold white on red is f15 b4; bright white is 15 and red is background 4.
  EXPECT_NE(html.find("<span class=\"f15 b4\">Hi</span>"), std::string::npos) << html;
  // 0xDB draws as a full block and the markup in the text comes out escaped, in one span with
  // blink.
  EXPECT_NE(html.find("<span class=\"f6 b0 k\">█&lt;b&gt;</span>"), std::string::npos) << html;
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_NE(html.find("<span class=\"f7 b0\">"), std::string::npos);  // the rest of the row in the default colour
}

TEST(AnsiHtml, EndlessBulletinIsCut) {
  // 100000 LFs run far past the limit, so the canvas stops at kMostBulletinRows rows and "bottom"
  // is never drawn.
  const platform::VirtualScreen canvas = DrawBulletin("top\r\n" + std::string(100000, '\n') + "bottom");
  EXPECT_EQ(canvas.Rows(), kMostBulletinRows);
  EXPECT_EQ(RowText(canvas, 1), "top");
  // Only "top" shows; every cut row below it is blank.
  EXPECT_EQ(ShownRows(canvas), 1);
}

TEST(AnsiHtml, EmptyBulletinIsOneBlankRow) {
  const std::string html = CanvasHtml(DrawBulletin(""));
  // One row of 80 spaces in the default attribute, f7 b0.
  EXPECT_EQ(html, "<div class=\"screen\"><pre><span class=\"f7 b0\">" + std::string(80, ' ') + "</span>\n</pre></div>");
}

}  // namespace
}  // namespace tovrak::publish
