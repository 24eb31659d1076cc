/*
 * Tests SaveScreen on a console of its own, with cells set straight into its virtual screen. It
 * checks how each cell packs into a 16-bit word and where that word lands in the 2000-entry image.
 * Only the local screen is read, so the serial port's factory yields an empty pointer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/clock.h"
#include "platform/console/console.h"
#include "platform/line/serial_port.h"
#include "screen/output.h"
#include "screen/screen_image.h"
#include "testing/run_events_spy.h"

namespace tovrak {
namespace {

class SaveScreenTest : public ::testing::Test {
 protected:
  platform::VirtualScreen& Screen() { return console.Screen(); }

  platform::FakeClock clock;
  platform::Console console{clock};
  platform::SerialPort serial{[] { return std::unique_ptr<platform::CallerLine>(); }};
  bool ansiOn = false;
  bool colourOn = false;
  testing::RunEventsSpy run;
  Output out{console, serial, ansiOn, colourOn, run};
};

// Basic: a fresh screen is grey blanks in every cell.
TEST_F(SaveScreenTest, BlankScreen) {
  const ScreenImage image = SaveScreen(out);
  // 0x0720 is attribute 0x07 over character 0x20, a space.
  for (int16_t cell : image) ASSERT_EQ(cell, 0x0720);
}

// Cells land in row order, character low, attribute high; blinking ones are negative.
TEST_F(SaveScreenTest, CellsInRowOrder) {
  struct Case {
    int row;
    int col;
    platform::Cell cell;
    int index;
    int16_t word;
  };
  // The index is (row - 1) * 80 + (col - 1), so row 12, column 40 gives 919. A blinking attribute
  // makes the word negative: 0xCFDB is 53211, minus 65536 gives -12325, and 0xFFFF is -1.
  const Case cases[] = {
      {1, 1, {'A', 0x07}, 0, 0x0741},
      {1, 80, {'B', 0x1E}, 79, 0x1E42},
      {2, 1, {'C', 0x4F}, 80, 0x4F43},
      {25, 80, {0, 0x00}, 1999, 0x0000},
      {12, 40, {219, 0xCF}, 11 * 80 + 39, static_cast<int16_t>(-12325)},  // 0xCFDB
      {25, 1, {255, 0xFF}, 1920, -1},
  };
  for (const auto& c : cases) Screen().Set(c.row, c.col, c.cell);
  const ScreenImage image = SaveScreen(out);
  for (const auto& c : cases) EXPECT_EQ(image[c.index], c.word) << c.row << "," << c.col;
  // Cell 1 is never set, so it keeps the blank word.
  EXPECT_EQ(image[1], 0x0720);
}

}  // namespace
}  // namespace tovrak
