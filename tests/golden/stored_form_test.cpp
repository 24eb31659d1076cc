// The stored form of the golden transcripts: each encoding gives back
// exactly the bytes it was given, refuses damaged text, and the writers
// and the diff read as they should.
#include "caller_screen_text.h"
#include "hex_dump.h"
#include "line_diff.h"
#include "stored_form.h"
#include "stream_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tovrak::golden {
namespace {

using namespace std::string_literals;

// Every byte value from 0 to 255 once, in order, so a round trip covers controls, ESC and the high
// half.
std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// Inputs at the edges of the stream form: lone and cut-off escapes, NULs, backslashes and quotes
// that look like the text's own syntax, each line ending, and a long run.
const std::string kTricky[] = {"",
                               "\x1B",
                               "text then ESC\x1B",
                               "\x1B[",
                               "\x1B[1;",
                               "\x1B[0 q",
                               "\x1B[?25l\x1B[1;33;44m",
                               "\x1B\x1B[2J",
                               "\x1B\\ and \x1B(B",
                               "\x1B\r\n",
                               "nul\0in the middle"s,
                               "\0"s,
                               "\xFF\xB3\xC4",
                               "\\ \\\\ \\x41 \\",
                               "ESC[2J as text, \"quoted\" CR LF",
                               "\"",
                               "a\r\nb\r\n\r\n",
                               "lone CR\rlone LF\nLF CR\n\r",
                               "\r\n\x1B[0m",
                               "tab\tbell\x07 backspace\x08 del\x7F",
                               std::string(10000, 'x') + "\r\n",
                               AllBytes()};

TEST(StreamText, GivesBackEveryByte) {
  for (const std::string& bytes : kTricky) {
    // On failure the encoded text is printed to show where a byte was lost.
    EXPECT_EQ(DecodeStream(EncodeStream(bytes)), bytes) << EncodeStream(bytes);
  }
}

TEST(StreamText, PutsOneItemOnALine) {
  // Each escape, quoted run with its ending, bare ending and trailing lone ESC gets its own line;
  // the backslash is doubled and \xB3 escaped.
  EXPECT_EQ(EncodeStream("\x1B[2J\x1B[1;33mHi \\o/\r\n\r\n\xB3 ESC\x1B"),
            "ESC[2J\nESC[1;33m\n\"Hi \\\\o/\" CR LF\nCR LF\n\"\\xB3 ESC\"\nESC\n");
}

TEST(StreamText, RefusesDamagedText) {
  // Each text breaks one rule: an unquoted word, a bad or short escape, an unknown or unspaced
  // ending, no final line break, no closing quote, a non-ASCII byte, or an empty line.
  for (const std::string text : {"Hi\n", "\"a\\q\"\n", "\"a\\x4\"\n", "\"a\" XX\n", "\"a\"CR\n", "ESC[2J", "\"abc\n",
                                 "\"\xC3\xA9\"\n", "CRLF\n", "\n"}) {
    EXPECT_THROW(DecodeStream(text), std::invalid_argument) << text;
  }
}

TEST(HexDump, GivesBackEveryByte) {
  // Lengths 1, 15, 16, 17 and 33 put the end on either side of a 16-byte row boundary.
  for (const std::string& bytes :
       {"a"s, std::string(15, '|'), std::string(16, '\0'), "0123456789abcdef!"s, std::string(33, '\xFF'), AllBytes()}) {
    EXPECT_EQ(DecodeHexDump(HexDump(bytes)), bytes) << HexDump(bytes);
  }
}

TEST(HexDump, ShowsOffsetHexAndText) {
  // Each row is an 8-digit hex offset, two groups of eight hex bytes, and the bytes as text with
  // non-printable ones as dots; a short last row is padded so its text column lines up.
  EXPECT_EQ(HexDump("\0\0ALICE SMITH\x01 |xyz"s),
            "00000000  00 00 41 4C 49 43 45 20  53 4D 49 54 48 01 20 7C  |..ALICE SMITH. ||\n"
            "00000010  78 79 7A                                          |xyz|\n");
}

TEST(HexDump, RefusesDamagedDumps) {
  const std::string dump = HexDump("0123456789abcdef0123");
  // The damage, in turn: a dropped last byte, a wrong offset, a non-hex digit, a changed text
  // column, swapped rows, and an empty line.
  for (const std::string& damaged :
       {dump.substr(0, dump.size() - 1), "00000001" + dump.substr(8), dump.substr(0, 10) + "3G" + dump.substr(12),
        dump.substr(0, 62) + "X" + dump.substr(63), dump.substr(dump.find('\n') + 1) + dump.substr(0, dump.find('\n') + 1),
        "\n"s}) {
    EXPECT_THROW(DecodeHexDump(damaged), std::invalid_argument) << damaged;
  }
}

TEST(HexDump, BinaryIsAByteOtherThanTextAndAnsi) {
  // Printable text, CR, LF, tab and ESC are not binary, while NUL, other controls, DEL and bytes
  // from 0x80 up are.
  EXPECT_FALSE(IsBinary(""));
  EXPECT_FALSE(IsBinary("DANA REYES\r\n\x1B[1;33m\tx\n"));
  for (const std::string& bytes : {"\0"s, "a\x01"s, "\x1A"s, "\x7F"s, "caf\xE9"s, "\xFF"s}) EXPECT_TRUE(IsBinary(bytes)) << bytes;
}

TEST(StoredForm, KeepsTheCallerAsStreamTextAndBinaryFilesAsDumps) {
  // A caller entry both at top level and in a visit directory, a plain entry, a binary and a text
  // file, a written file named like the caller's bytes (kept as it is), and a text file already
  // ending .hex (dumped anyway).
  const Transcript raw = {{"caller.ans", "\x1B[2JHi\r\n"},
                          {"visit2/caller.ans", "\xB3"},
                          {"end.txt", "ended with 0\n"},
                          {"files/door/TOVRAK.USR", "\0\x01"s},
                          {"files/Node1/door.sys", "COM0:\r\n"},
                          {"files/door/caller.ans", "text"},
                          {"files/door/NOTES.hex", "text"}};
  const Transcript stored = StoredForm(raw);
  // Dumped files gain one .hex, so NOTES.hex becomes NOTES.hex.hex and RawForm strips exactly one
  // suffix.
  const Transcript expected = {{"caller.stream.txt", "ESC[2J\n\"Hi\" CR LF\n"},
                               {"visit2/caller.stream.txt", "\"\\xB3\"\n"},
                               {"end.txt", "ended with 0\n"},
                               {"files/door/TOVRAK.USR.hex", HexDump("\0\x01"s)},
                               {"files/Node1/door.sys", "COM0:\r\n"},
                               {"files/door/caller.ans", "text"},
                               {"files/door/NOTES.hex.hex", HexDump("text")}};
  EXPECT_EQ(stored, expected);
  EXPECT_EQ(RawForm(stored), raw);
}

// Lines "line N" from `from` to `to`, with line `changed` replaced by `change`; a `changed` of 0
// replaces none.
std::string Numbered(int from, int to, int changed, const std::string& change) {
  std::string text;
  for (int line = from; line <= to; ++line) text += (line == changed ? change : "line " + std::to_string(line)) + "\n";
  return text;
}

TEST(LineDiff, ShowsTheChangedLinesWithContext) {
  EXPECT_EQ(LineDiff(Numbered(1, 20, 0, ""), Numbered(1, 20, 0, "")), "");
  EXPECT_EQ(LineDiff(Numbered(1, 20, 10, "ten\r"), Numbered(1, 20, 10, "TEN")),
            "@@ golden line 7, replayed line 7 @@\n line 7\n line 8\n line 9\n-ten\\x0D\n+TEN\n line 11\n line 12\n line 13\n");
  // The empty entry after the last line break is shown as context too.
  EXPECT_EQ(LineDiff("a\nb\n", "a\nx\nb\n"), "@@ golden line 1, replayed line 1 @@\n a\n+x\n b\n \n");
  // A text without its last line break lacks that empty entry, so it shows as a removed empty
  // line.
  EXPECT_EQ(LineDiff("a\n", "a"), "@@ golden line 1, replayed line 1 @@\n a\n-\n");
}

TEST(LineDiff, CutsALongDiff) {
  // The two sides share only the empty last entry, so 500 removed and 501 added lines would
  // follow; the diff must stop after 40.
  const std::string diff = LineDiff(Numbered(1, 500, 0, ""), Numbered(1000, 1500, 0, ""));
  EXPECT_NE(diff.find("... (cut"), std::string::npos);
  EXPECT_LT(diff.size(), 1000u);
}

TEST(CallerScreenText, ShowsRowsGlyphsAndChangedColours) {
  e2e::TermEmulator blank(e2e::InputEncoding::kCp437);
  e2e::TermEmulator screen(e2e::InputEncoding::kCp437);
  // "Hi" in bright yellow on blue, a space, CP437 byte 0xB3, then a red blinking X on row 3, two
  // spaces, and a line break that leaves the cursor at row 4, column 1.
  screen.Feed("\x1B[1;33;44mHi\x1B[0m \xB3\x1B[3;1H\x1B[5;31mX\x1B[0m  \r\n");
  const std::string text = CallerScreenText(screen, blank);
  // Byte 0xB3 comes out as a multibyte UTF-8 glyph, and rows end without trailing spaces.
  EXPECT_TRUE(text.starts_with("01|Hi \xE2\x94\x82\n02|\n03|X\n04|\n")) << text;
  // Colours are listed only for rows that differ from the blank screen, as column ranges.
  EXPECT_NE(text.find("\n25|\ncolours 01: 1-2 bright yellow on blue, 3-80 white\ncolours 03: 1 red blink, 2-80 white\n"
                      "cursor 4,1\n"),
            std::string::npos)
      << text;
  // Against itself the screen has no changed colours, which is written as a single line.
  EXPECT_NE(CallerScreenText(screen, screen).find("\ncolours as before\ncursor 4,1\n"), std::string::npos);
}

}  // namespace
}  // namespace tovrak::golden
