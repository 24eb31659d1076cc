#include "screen/big_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/console/console.h"
#include "platform/line/serial_port.h"
#include "screen/output.h"
#include "screen/font8x8.h"
#include "testing/memory_line.h"
#include "testing/run_events_spy.h"

namespace tovrak {
namespace {

using platform::Cell;

constexpr Cell kBackground{'.', 0x17};
constexpr Cell kHash{'#', 0xCF};

class BigTextTest : public ::testing::Test {
 protected:
  BigTextTest() {
    serial.SerialOpen();
    for (int row = 1; row <= 25; ++row) {
      for (int col = 1; col <= 80; ++col) Screen().Set(row, col, kBackground);
    }
  }

  platform::VirtualScreen& Screen() { return console.Screen(); }
  Cell At(int row, int col) { return Screen().At(row, col); }

  // Cells that differ from the background.
  int ChangedCells() {
    int changed = 0;
    for (int row = 1; row <= 25; ++row) {
      for (int col = 1; col <= 80; ++col) changed += At(row, col) == kBackground ? 0 : 1;
    }
    return changed;
  }

  std::string keys;  // the caller types nothing
  std::string sent;
  platform::FakeClock clock;
  platform::Console console{clock};
  platform::SerialPort serial{
      [this] { return std::make_unique<testing::MemoryLine>(keys, sent, testing::MemoryLine::Purge::kDropsKeys); }};
  bool ansiOn = false;
  bool colourOn = false;
  testing::RunEventsSpy run;
  Output out{console, serial, ansiOn, colourOn, run};
};

// Basic: "ERROR!" drawn at row 8, column 20, each letter 8 columns wide.
TEST_F(BigTextTest, DrawsEachLetterInBlocks) {
  BigText(out, "ERROR!", "#", 8, 20, 0xCF);

  // E: a full bar on top, the stem alone below it, its spacing column untouched.
  for (int col = 20; col <= 26; ++col) EXPECT_EQ(At(8, col), kHash) << col;
  EXPECT_EQ(At(8, 27), kBackground);
  EXPECT_EQ(At(9, 20), kHash);
  EXPECT_EQ(At(9, 23), kBackground);
  EXPECT_EQ(At(15, 20), kBackground);  // the blank bottom row
  // The "!" is the sixth letter: columns 60 to 67.
  EXPECT_EQ(At(8, 59), kBackground);
  EXPECT_EQ(At(13, 62), kBackground);  // the gap above its dot

  // Every cell of the block follows the font; the rest of the screen is untouched.
  const std::string text = "ERROR!";
  int drawn = 0;
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    const auto& glyph = Glyph8x8(static_cast<uint8_t>(text[i]));
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool set = (glyph[y] & (0x80 >> x)) != 0;
        drawn += set ? 1 : 0;
        EXPECT_EQ(At(8 + y, 20 + 8 * i + x), set ? kHash : kBackground) << text[i] << " " << y << "," << x;
      }
    }
  }
  EXPECT_EQ(ChangedCells(), drawn);
  EXPECT_GT(drawn, 0);
}

// Block character: the first byte of blockChar, a full block when it is empty.
TEST_F(BigTextTest, BlockCharacter) {
  BigText(out, "E", "", 1, 1, 0x0E);
  EXPECT_EQ(At(1, 1), (Cell{219, 0x0E}));
  BigText(out, "E", "*+", 1, 1, 0x1F);
  EXPECT_EQ(At(1, 1), (Cell{'*', 0x1F}));
  BigText(out, "E", "\xB1", 1, 1, 0x170);  // only the attribute's low byte counts
  EXPECT_EQ(At(1, 1), (Cell{177, 0x70}));
}

// Edges: what falls off the screen is skipped, and nothing else moves.
TEST_F(BigTextTest, ClipsAtTheScreenEdges) {
  BigText(out, "EE", "#", 20, 75, 0xCF);  // E's top bar runs to column 81; rows 26 and 27 fall off
  for (int col = 75; col <= 80; ++col) EXPECT_EQ(At(20, col), kHash) << col;
  EXPECT_EQ(At(25, 75), kHash);           // the E's stem on the last row
  EXPECT_EQ(At(21, 1), kBackground);      // no wrap onto the next row
  EXPECT_EQ(At(1, 75), kBackground);      // nor round to the top
  EXPECT_EQ(ChangedCells(), 20);         // E's set cells in rows 0..5, columns 0..5

  BigText(out, "E", "#", 1, -3, 0xCF);  // only the glyph's right half shows
  EXPECT_EQ(At(1, 1), kHash);
  EXPECT_EQ(At(2, 1), kBackground);
}

TEST_F(BigTextTest, DrawsNothingOffScreenOrWhenEmpty) {
  BigText(out, "", "#", 1, 1, 0xCF);
  BigText(out, "ERROR!", "#", 26, 1, 0xCF);
  BigText(out, "ERROR!", "#", 1, 81, 0xCF);
  BigText(out, "ERROR!", "#", -8, 1, 0xCF);
  BigText(out, "ERROR!", "#", INT_MAX, INT_MAX, 0xCF);
  BigText(out, "ERROR!", "#", INT_MIN, INT_MIN, 0xCF);
  BigText(out, std::string(100000, 'W'), "#", 1, INT_MIN, 0xCF);
  EXPECT_EQ(ChangedCells(), 0);
}

// The banner is for the sysop only: the caller's line gets nothing.
TEST_F(BigTextTest, SendsNothingToTheCaller) {
  ASSERT_TRUE(serial.IsOpen());
  BigText(out, "ERROR!", "#", 8, 20, 0xCF);
  BigText(out, "ERROR!", "", 1, 1, 0x07);
  EXPECT_EQ(sent, "");
  serial.SerialWriteString("x");  // the line is really attached
  EXPECT_EQ(sent, "x");
}

}  // namespace
}  // namespace tovrak
