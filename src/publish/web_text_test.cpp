/*
 * Feeds markup, control bytes and CP437 glyphs through HtmlText and JsonString side by side, and
 * checks that HtmlGlyph shows a control byte as a symbol.
 */
#include "publish/web_text.h"

#include <gtest/gtest.h>

namespace tovrak::publish {
namespace {

struct Case {
  std::string input;
  std::string html;
  std::string json;
};

TEST(WebText, HostileFieldsBecomeText) {
  // Each case gives the expected HTML and JSON for one input, so both escapers must agree on
  // blanking and trimming.
  const Case cases[] = {
      // Markup and attribute breakouts:
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;",
       R"("\u003cscript\u003ealert(1)\u003c/script\u003e")"},
      {"\"><img src=x onerror=alert(1)>", "&quot;&gt;&lt;img src=x onerror=alert(1)&gt;",
       R"("\"\u003e\u003cimg src=x onerror=alert(1)\u003e")"},
      {"a'b&c\\d", "a&#39;b&amp;c\\d", R"("a'b\u0026c\\d")"},
      // Control bytes are blanks; trailing blanks and controls go:
      {std::string("A\x1b[2J\x07\x00Z", 8), "A [2J  Z", R"("A [2J  Z")"},
      {"Name\r\n   ", "Name", R"("Name")"},
      // CP437 above 127 as its glyphs:
      {"\x8e\x94\xdb\xb0", "Äö█░", R"("Äö█░")"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HtmlText(c.input), c.html) << c.input;
    EXPECT_EQ(JsonString(c.input), c.json) << c.input;
  }
}

TEST(WebText, CellGlyphsShowControlSymbols) {
  // Unlike HtmlText, a control byte here becomes a glyph, not a blank.
  EXPECT_EQ(HtmlGlyph(0x01), "☺");
  EXPECT_EQ(HtmlGlyph('<'), "&lt;");
  EXPECT_EQ(HtmlGlyph(0xDB), "█");
  EXPECT_EQ(HtmlGlyph('A'), "A");
}

}  // namespace
}  // namespace tovrak::publish
