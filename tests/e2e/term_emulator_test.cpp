#include "term_emulator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tovrak::e2e {
namespace {

std::vector<std::string> Screen(const TermEmulator& term) {
  std::vector<std::string> rows;
  for (int r = 1; r <= TermEmulator::kRows; ++r) rows.push_back(term.Row(r));
  return rows;
}

TEST(TermEmulatorTest, PlacesUtf8TextAtTheCursor) {
  TermEmulator term;
  term.Feed("\x1b[2;3Hab\u2591\u00e9\U0001F600");
  EXPECT_EQ(term.At(2, 3), U'a');
  EXPECT_EQ(term.At(2, 5), U'\u2591');
  EXPECT_EQ(term.Text(2, 3, 5), "ab\u2591\u00e9\U0001F600");
  EXPECT_EQ(term.Row(1), std::string(80, ' '));
  EXPECT_EQ(term.cursor_col(), 8);
  term.Feed("  \x1b[1;1H\x1b[2J");
  EXPECT_EQ(term.marks_written(), 5u);  // blanks and controls leave no mark
}

TEST(TermEmulatorTest, MovesTheCursor) {
  struct Case {
    const char* input;
    int row;
    int col;
  };
  const Case cases[] = {
      // Addressing, with parameters left out and out of range:
      {"\x1b[10;10H\x1b[H", 1, 1},
      {"\x1b[5H", 5, 1},
      {"\x1b[;7H", 1, 7},
      {"\x1b[0;0f", 1, 1},
      {"\x1b[99;99H", 25, 80},
      // Relative moves stop at the edges:
      {"\x1b[10;20H\x1b[3A", 7, 20},
      {"\x1b[10;20H\x1b[B", 11, 20},
      {"\x1b[10;20H\x1b[5C", 10, 25},
      {"\x1b[10;20H\x1b[50D", 10, 1},
      {"\x1b[2;2H\x1b[9A", 1, 2},
      // Save and restore, both spellings:
      {"\x1b[5;6H\x1b[s\x1b[H\x1b[u", 5, 6},
      {"\x1b[7;8H\x1b" "7\x1b[H\x1b" "8", 7, 8},
      // Controls:
      {"\x1b[3;10H\r", 3, 1},
      {"\x1b[3;10H\n", 4, 10},
      {"\x1b[3;10H\b", 3, 9},
      {"\x1b[3;1H\b", 3, 1},
      {"\x1b[3;3H\t", 3, 9},
  };
  for (const Case& c : cases) {
    TermEmulator term;
    term.Feed(c.input);
    EXPECT_EQ(term.cursor_row(), c.row) << testing::PrintToString(c.input);
    EXPECT_EQ(term.cursor_col(), c.col) << testing::PrintToString(c.input);
  }
}

TEST(TermEmulatorTest, Erases) {
  TermEmulator term;
  term.Feed("\x1b[1;1Habcdef\x1b[2;1Hghijkl");
  term.Feed("\x1b[1;3H\x1b[K");
  EXPECT_EQ(term.Text(1, 1, 4), "ab  ");
  term.Feed("\x1b[2;3H\x1b[1K");
  EXPECT_EQ(term.Text(2, 1, 4), "   j");
  term.Feed("\x1b[44m\x1b[2J");
  EXPECT_EQ(term.Row(2), std::string(80, ' '));
  EXPECT_EQ(term.StyleAt(25, 80).bg, 4);  // erased cells take the background colour
  EXPECT_EQ(term.cursor_row(), 2);        // ED leaves the cursor alone
}

TEST(TermEmulatorTest, SelectsGraphicRendition) {
  struct Case {
    const char* input;
    CellStyle style;
  };
  const Case cases[] = {
      {"\x1b[1;37;44mX", {7, 4, true, false}},
      {"\x1b[0;5;33;40mX", {3, 0, false, true}},
      {"\x1b[1;31;45m\x1b[0mX", {}},
      {"\x1b[1;32m\x1b[mX", {}},
      {"\x1b[1;5;36m\x1b[22;25mX", {6, 0, false, false}},
      {"\x1b[41m\x1b[93mX", {3, 1, true, false}},
      {"\x1b[38;5;200;32mX", {2, 0, false, false}},
  };
  for (const Case& c : cases) {
    TermEmulator term;
    term.Feed(c.input);
    EXPECT_EQ(term.StyleAt(1, 1), c.style) << testing::PrintToString(c.input);
  }
}

TEST(TermEmulatorTest, WrapsAndScrollsAtTheEdges) {
  TermEmulator term;
  term.Feed("\x1b[1;1Htop\x1b[25;1H");
  term.Feed(std::string(80, 'x'));
  EXPECT_EQ(term.cursor_row(), 25);  // the last column does not wrap by itself
  EXPECT_EQ(term.Row(1).substr(0, 3), "top");
  term.Feed("y");
  EXPECT_EQ(term.Row(24), std::string(80, 'x'));
  EXPECT_EQ(term.At(25, 1), U'y');
  EXPECT_EQ(term.At(1, 1), U' ');
}

TEST(TermEmulatorTest, IgnoresWhatItDoesNotKnow) {
  TermEmulator term;
  term.Feed("\x1b[?1049h\x1b]0;title\x07\x1b]2;t\x1b\\\x1b(B\x1b[2 q\x1b[5ia\x07" "b");
  EXPECT_EQ(term.Text(1, 1, 3), "ab ");
  // Broken UTF-8 shows as U+FFFD and does not swallow the next character.
  term.Feed("\xff\xe2\x96" "c\xc0\x80");
  EXPECT_EQ(term.Text(1, 3, 5), "\uFFFD\uFFFDc\uFFFD\uFFFD");
}

TEST(TermEmulatorTest, TracksCursorVisibility) {
  TermEmulator term;
  term.Feed("\x1b[?25l");
  EXPECT_FALSE(term.cursor_visible());
  term.Feed("\x1b[?25h");
  EXPECT_TRUE(term.cursor_visible());
  EXPECT_EQ(term.Row(1), std::string(80, ' '));
}

TEST(TermEmulatorTest, GivesTheSameScreenHoweverInputIsSplit) {
  const std::string input =
      "\x1b[2J\x1b[1;18H\x1b[1;37;44m Z E F \x1b[0m\x1b[6;27H\u2591\u2551\U0001F600"
      "\x1b]0;x\x07\x1b[s\x1b[3;5H\x1b[1;33mPresents\x1b[u!\x1b[?25l";
  TermEmulator whole;
  whole.Feed(input);
  for (std::size_t cut = 1; cut < input.size(); ++cut) {
    TermEmulator split;
    split.Feed(input.substr(0, cut));
    split.Feed(input.substr(cut));
    ASSERT_EQ(Screen(split), Screen(whole)) << "split at byte " << cut;
    ASSERT_EQ(split.StyleAt(1, 18), whole.StyleAt(1, 18)) << "split at byte " << cut;
    ASSERT_EQ(split.cursor_col(), whole.cursor_col()) << "split at byte " << cut;
  }
  EXPECT_EQ(whole.Text(6, 27, 4), "\u2591\u2551\U0001F600!");
}

TEST(TermEmulatorTest, ReadsCp437WhenAsked) {
  TermEmulator term(InputEncoding::kCp437);
  // The frame and shade bytes a door draws with, letters, and the table's ends:
  term.Feed("\x1b[2;1H\xc9\xcd\xbb\xba\xc8\xbc\xb0\xb1\xb2\xdb");
  EXPECT_EQ(term.Text(2, 1, 10), "\u2554\u2550\u2557\u2551\u255A\u255D\u2591\u2592\u2593\u2588");
  term.Feed("\x1b[3;1H\x80\x81\x9b\xa8\xe1\xe3\xf8\xfe\xff" "A");
  EXPECT_EQ(term.Text(3, 1, 10), "\u00C7\u00FC\u00A2\u00BF\u00DF\u03C0\u00B0\u25A0\u00A0A");
  // UTF-8 sent to a CP437 terminal shows as three characters, not one.
  term.Feed("\x1b[4;1H\xe2\x95\x94");
  EXPECT_EQ(term.Text(4, 1, 4), "\u0393\u00F2\u00F6 ");
  // A reset keeps the encoding.
  term.Feed("\x1b" "c\xb0");
  EXPECT_EQ(term.At(1, 1), U'\u2591');
}

TEST(TermEmulatorTest, ShowsTheScreenBeforeAMarker) {
  const std::string output = "\x1b[2;3Htitle\x1b[1;33m\x1b[2J\x1b[5;1HThanks\x1b[2J";
  const TermEmulator before = ScreenBefore(output, "Thanks");
  EXPECT_EQ(before.Text(2, 3, 5), "title");  // the clear after it is left out
  // No marker: all of it up to its last visible character, so the last clear is left out.
  const TermEmulator all = ScreenBefore(output, "absent");
  EXPECT_TRUE(all.Contains("Thanks"));
  EXPECT_FALSE(all.Contains("title"));
  // CP437 bytes count as visible characters too.
  const TermEmulator cp437 = ScreenBefore("\xc9\xbb\x1b[2Jend", "end", InputEncoding::kCp437);
  EXPECT_EQ(cp437.Text(1, 1, 2), "\u2554\u2557");
  EXPECT_TRUE(cp437.Contains("\u2554\u2557"));
  EXPECT_FALSE(cp437.Contains("end"));
}

TEST(TermEmulatorTest, RejectsCellsOffTheScreen) {
  TermEmulator term;
  EXPECT_THROW(term.At(0, 1), std::out_of_range);
  EXPECT_THROW(term.At(26, 1), std::out_of_range);
  EXPECT_THROW(term.StyleAt(1, 81), std::out_of_range);
  EXPECT_THROW(term.Text(1, 79, 3), std::out_of_range);
}

TEST(Utf8CheckTest, FindsTheFirstInvalidSequence) {
  struct Case {
    std::string bytes;
    std::size_t offset;
  };
  const std::size_t kValid = std::string::npos;
  const std::vector<Case> cases = {
      // Valid:
      {"", kValid},
      {"plain \x1b[1;37;44m text", kValid},
      {"\u2591\u2554\u00e9\U0001F600\U0010FFFF", kValid},
      // Invalid:
      {"ok\xb0", 2},              // a raw CP437 shade byte
      {"\x80", 0},                // stray continuation
      {"\xc0\x80", 0},            // overlong NUL
      {"\xe0\x80\xaf", 0},        // overlong slash
      {"a\xed\xa0\x80", 1},       // surrogate
      {"\xf4\x90\x80\x80", 0},    // past U+10FFFF
      {"ab\xe2\x96", 2},          // cut off at the end
      {"\xe2\x96x", 0},           // continuation missing
      {"\xf5\x80\x80\x80", 0},    // lead byte never valid
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstInvalidUtf8(c.bytes), c.offset) << testing::PrintToString(c.bytes);
  }
}

}  // namespace
}  // namespace tovrak::e2e
