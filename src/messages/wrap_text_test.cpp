#include "messages/wrap_text.h"

#include <gtest/gtest.h>

namespace tovrak {
namespace {

std::string Line(const std::string& text) {
  std::string line = text;
  line.resize(80, ' ');
  return line;
}

// Basic: words keep the blank that follows them; runs of blanks become one.
TEST(WrapTextTest, Basic) {
  struct Case {
    std::string text;
    std::string line1;
  };
  const Case cases[] = {
      {"", ""},
      {"hello", "hello "},
      {"two  blanks", "two blanks "},
      {"many     blanks   here", "many blanks here "},
      {" leading", " leading "},  // a leading blank is a word of its own
  };
  for (const Case& c : cases) {
    const MessageLines lines = WrapText(c.text);
    EXPECT_EQ(lines[0], Line(c.line1)) << c.text;
    EXPECT_EQ(lines[1], Line("")) << c.text;
  }
}

// A word goes to the next line when the line would reach 80 characters.
TEST(WrapTextTest, WrapsBeforeColumnEighty) {
  const std::string first(74, 'a');  // 75 with its blank
  EXPECT_EQ(WrapText(first + " bcd")[0], Line(first + " bcd "));   // 79: stays
  EXPECT_EQ(WrapText(first + " bcde")[0], Line(first + " "));      // 80: moves
  EXPECT_EQ(WrapText(first + " bcde")[1], Line("bcde "));
}

TEST(WrapTextTest, LongWordFillsItsOwnLineCut) {
  const std::string word(100, 'x');
  const MessageLines lines = WrapText("ab " + word + " cd");
  EXPECT_EQ(lines[0], Line("ab "));
  EXPECT_EQ(lines[1], std::string(80, 'x'));
  EXPECT_EQ(lines[2], Line("cd "));
}

// Edge: text past the seventh line is cut off there.
TEST(WrapTextTest, CutsAfterSevenLines) {
  std::string text;
  for (int word = 0; word < 60; ++word) text += "word" + std::to_string(word % 10) + ".... ";  // 10 each
  const MessageLines lines = WrapText(text);
  // Seven words of ten characters fill a line; the eighth would reach 80.
  EXPECT_EQ(lines[0], Line("word0.... word1.... word2.... word3.... word4.... word5.... word6.... "));
  EXPECT_EQ(lines[6], Line("word2.... word3.... word4.... word5.... word6.... word7.... word8.... "));
  for (const std::string& line : lines) EXPECT_EQ(line.size(), 80u);
}

}  // namespace
}  // namespace tovrak
