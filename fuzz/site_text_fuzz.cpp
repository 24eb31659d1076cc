// What the web site shows from files: a bulletin drawn by the ANSI
// interpreter as HTML, and a field as HTML text and as a JSON string, with
// any bytes. Invariants: no crash or sanitizer report; the bulletin's HTML has
// no markup but its own spans (every '<' starts one of them) and no control
// byte but its line ends; an escaped field has no character that could end
// its text or its attribute; a JSON string has no raw quote, backslash
// escape left open, or control byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_expect.h"
#include "publish/ansi_html.h"
#include "publish/web_text.h"

namespace {

using tovrak::fuzz::Expect;

// The length of the page's own tag that starts at `at`, or 0.
size_t OwnMarkupAt(std::string_view html, size_t at) {
  for (const std::string_view tag : {"<span class=\"", "</span>", "<div class=\"screen\"><pre>", "</pre></div>"}) {
    if (html.substr(at, tag.size()) == tag) return tag.size();
  }
  return 0;
}

void CheckBulletin(std::string_view bytes) {
  const std::string html = tovrak::publish::CanvasHtml(tovrak::publish::DrawBulletin(bytes));
  for (size_t at = 0; at < html.size(); ++at) {
    const auto ch = static_cast<unsigned char>(html[at]);
    if (ch == '<') {
      const size_t tag = OwnMarkupAt(html, at);
      Expect(tag > 0, "only the page's own markup");
      at += tag - 1;
    }
    Expect(ch >= 32 || ch == '\n', "no control byte");
  }
}

void CheckField(std::string_view bytes) {
  for (const char ch : tovrak::publish::HtmlText(bytes)) {
    Expect(ch != '<' && ch != '>' && ch != '"' && ch != '\'', "field escaped for HTML");
    Expect(static_cast<unsigned char>(ch) >= 32, "no control byte in a field");
  }
  const std::string json = tovrak::publish::JsonString(bytes);
  Expect(json.size() >= 2 && json.front() == '"' && json.back() == '"', "JSON string quoted");
  for (size_t at = 1; at + 1 < json.size(); ++at) {
    Expect(json[at] != '"' && json[at] != '<' && static_cast<unsigned char>(json[at]) >= 32, "JSON string escaped");
    if (json[at] == '\\') ++at;  // the escaped character
    Expect(at + 1 < json.size(), "no escape left open");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckBulletin(bytes);
  CheckField(bytes.substr(0, 256));
  return 0;
}
