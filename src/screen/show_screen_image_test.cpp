/*
 * Tests ShowScreenImage against the test door's virtual screen and the bytes sent to the caller.
 * Each cell must keep its character and attribute, and cells of equal colour must go out as one
 * run. Rows past 23 must not be drawn, and a screen saved with SaveScreen must come back the same.
 */
#include <gtest/gtest.h>

#include "screen/display_text.h"
#include "screen/screen_image.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

class ShowScreenImageTest : public ::testing::Test {
 protected:
  testing::TestDoor t;
  Output& out = t.session().out;
};

ScreenImage BlankImage() {
  ScreenImage image;
  image.fill(0x0720);
  return image;
}

TEST_F(ShowScreenImageTest, DrawsCellsInTheirColours) {
  ScreenImage image = BlankImage();
  image[0] = 0x4F41;                            // A, bright white on red
  image[1] = static_cast<int16_t>(0xCF42);      // B, the same blinking
  image[22 * 80 + 79] = 0x1E5A;                 // Z at row 23, column 80
  // Index 23 * 80 is row 24, column 1, which lies past the 23 drawn rows, so its X must not
  // appear.
  image[23 * 80] = 0x4F58;                      // row 24 is not drawn
  ShowScreenImage(out, image);
  EXPECT_EQ(t.screen().At(1, 1).ch, 'A');
  EXPECT_EQ(t.screen().At(1, 1).attr, 0x4F);
  EXPECT_EQ(t.screen().At(1, 2).attr, 0xCF);
  EXPECT_EQ(t.screen().At(23, 80).ch, 'Z');
  EXPECT_EQ(t.screen().At(23, 80).attr, 0x1E);
  EXPECT_NE(t.screen().At(24, 1).ch, 'X');
  const std::string sent = t.TakeCallerBytes();
  EXPECT_NE(sent.find("\x1b[1;1f\x1b[1;37;41mA\x1b[0m"), std::string::npos);
  // B differs from A only by blink, so it breaks the run and is sent by itself at row 1, column 2.
  EXPECT_NE(sent.find("\x1b[1;2f\x1b[1;37;41m\x1b[5;37;41mB\x1b[0m"), std::string::npos);
}

TEST_F(ShowScreenImageTest, GroupsCellsOfEqualColourIntoRuns) {
  ScreenImage image = BlankImage();
  ShowScreenImage(out, image);
  const std::string sent = t.TakeCallerBytes();
  // One run per row: each row's 80 blanks come in one piece.
  EXPECT_NE(sent.find("\x1b[0;37;40m" + std::string(80, ' ') + "\x1b[0m"), std::string::npos);
  size_t runs = 0;
  // Each of the 23 drawn rows is one blank run, so the blank colour codes appear exactly 23 times.
  for (size_t at = sent.find("\x1b[0;37;40m"); at != std::string::npos; at = sent.find("\x1b[0;37;40m", at + 1)) ++runs;
  EXPECT_EQ(runs, 23u);
}

TEST_F(ShowScreenImageTest, SavedScreenComesBackTheSame) {
  DisplayText(out, "Saved text", {.fg = 14, .bg = 2, .row = 4, .col = 7});
  DisplayText(out, "blink", {.fg = 12, .blink = true, .row = 20, .col = 70});
  const ScreenImage image = SaveScreen(out);
  ClearScreen(out, 0);
  ShowScreenImage(out, image);
  EXPECT_EQ(t.ScreenText(4, 7, 16), "Saved text");
  // Foreground 14 on background 2 packs to 2 * 16 + 14 = 0x2E. Blinking 12 on background 0 packs
  // to 0x80 + 12 = 0x8C.
  EXPECT_EQ(t.ScreenAttr(4, 7), 0x2E);
  EXPECT_EQ(t.ScreenText(20, 70, 74), "blink");
  EXPECT_EQ(t.ScreenAttr(20, 70), 0x8C);
}

}  // namespace
}  // namespace tovrak
