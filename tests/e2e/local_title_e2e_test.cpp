// Runs the door as `tovrak LOCAL` on a pseudo-terminal in a scratch working
// directory, declines the instructions, quits the first game and leaves, and
// checks the title screen it draws and that it leaves the terminal as it
// found it.
#include "bbs_tree.h"
#include "caller.h"
#include "pty_runner.h"
#include "term_emulator.h"
#include "terminal_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <termios.h>

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kGoodbye = "Returning you to DOS";
// The local screen places the prompt's words one by one; the title is what
// came before its second word.
constexpr std::string_view kAfterTitle = "Instructions?";
constexpr std::string_view kBanner = " Z E F R A N T   D O O R   S O F T W A R E ";

// Start column of text centred on the 80-column screen.
int CentredColumn(std::string_view text) {
  const int w = TermEmulator::kCols - static_cast<int>(text.size());
  return w > 1 ? w / 2 : 1;
}

void ExpectCentred(const TermEmulator& screen, int row, std::string_view text) {
  EXPECT_EQ(screen.Text(row, CentredColumn(text), static_cast<int>(text.size())), text)
      << "row " << row << ": [" << screen.Row(row) << "]";
}

void ExpectCell(const TermEmulator& screen, int row, int col, char32_t ch) {
  EXPECT_EQ(screen.At(row, col), ch) << "at " << row << "," << col << " on row [" << screen.Row(row) << "]";
}

void ExpectTitleTexts(const TermEmulator& screen) {
  ExpectCentred(screen, 1, kBanner);
  ExpectCentred(screen, 3, "Presents");
  ExpectCentred(screen, 7, "ZORVIK SLAMBO");
  ExpectCentred(screen, 11, "Inter-BBS:  InActive");
  ExpectCentred(screen, 16, "Vers:  3.1  09/14/99   Content Rating: G");
}

// Rows 5..9, columns 26..52: a blank frame around a shaded inside that holds the name.
void ExpectLogoBox(const TermEmulator& screen) {
  constexpr std::string_view kName = "ZORVIK SLAMBO";
  const int name_first = CentredColumn(kName);
  const int name_last = name_first + static_cast<int>(kName.size()) - 1;
  for (int row = 5; row <= 9; ++row) {
    for (int col = 26; col <= 52; ++col) {
      const bool frame = row == 5 || row == 9 || col == 26 || col == 52;
      const bool name = row == 7 && col >= name_first && col <= name_last;
      if (frame) {
        ExpectCell(screen, row, col, U' ');
      } else if (!name) {
        ExpectCell(screen, row, col, U'\u2591');
      }
    }
  }
}

// Rows 13..18, columns 10..69: a double-line box.
void ExpectVersionBox(const TermEmulator& screen) {
  ExpectCell(screen, 13, 10, U'\u2554');
  ExpectCell(screen, 13, 69, U'\u2557');
  ExpectCell(screen, 18, 10, U'\u255A');
  ExpectCell(screen, 18, 69, U'\u255D');
  for (int col = 11; col <= 68; ++col) ExpectCell(screen, 13, col, U'\u2550');
  for (int row = 14; row <= 17; ++row) {
    ExpectCell(screen, row, 10, U'\u2551');
    ExpectCell(screen, row, 69, U'\u2551');
  }
}

void ExpectTitleColours(const TermEmulator& screen) {
  // Row 1 is white (bright) on blue, at both ends of its text and inside.
  const int first = CentredColumn(kBanner);
  for (int col : {first, first + 1, first + static_cast<int>(kBanner.size()) - 1}) {
    EXPECT_EQ(screen.StyleAt(1, col), (CellStyle{7, 4, true, false})) << "row 1, column " << col;
  }
  // "Presents" is yellow (bright brown).
  const CellStyle presents = screen.StyleAt(3, CentredColumn("Presents"));
  EXPECT_EQ(presents.fg, 3);
  EXPECT_TRUE(presents.bold);
}

std::string AroundOffset(std::string_view output, std::size_t offset) {
  const std::size_t from = offset < 16 ? 0 : offset - 16;
  return testing::PrintToString(std::string(output.substr(from, 32)));
}

TEST(LocalTitleE2eTest, ShowsTheTitleAndLeavesTheTerminalAsItWas) {
  ASSERT_TRUE(fs::exists(TOVRAK_BINARY)) << TOVRAK_BINARY << " has not been built";
  const BbsTree tree;  // its door directory holds the shipped data files
  PtyRunner runner;
  const termios before = SetCookedMode(runner.slave_fd());

  runner.Start(PtyCommand{TOVRAK_BINARY, {"LOCAL"}, {"TERM=xterm"}, tree.DoorDir().string(), true});
  Caller caller(runner, InputEncoding::kUtf8);
  const PtyExit run = DeclineQuitAndLeave(caller, kGoodbye);
  const TermEmulator title = ScreenBefore(run.output, kAfterTitle);
  ASSERT_FALSE(run.timed_out) << "the door did not exit; its title:\n" << title.Dump();
  ASSERT_TRUE(run.exited) << "the door died of signal " << run.signal;
  EXPECT_EQ(run.exit_code, 0);

  // Everything written is UTF-8: no raw CP437 bytes slip through.
  const std::size_t bad = FirstInvalidUtf8(run.output);
  EXPECT_EQ(bad, std::string::npos) << "invalid UTF-8 near " << AroundOffset(run.output, bad);

  ExpectTitleTexts(title);
  ExpectLogoBox(title);
  ExpectVersionBox(title);
  ExpectTitleColours(title);

  EXPECT_TRUE(caller.screen().Contains(kGoodbye)) << "no goodbye on the final screen";
  EXPECT_TRUE(caller.screen().cursor_visible()) << "the cursor was left hidden";

  termios after{};
  ASSERT_EQ(tcgetattr(runner.slave_fd(), &after), 0);
  ExpectSameSettings(before, after);

  if (HasFailure()) std::cout << "The title screen:\n" << title.Dump();
}

}  // namespace
}  // namespace tovrak::e2e
