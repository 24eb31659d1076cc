// Text made safe for the place it goes on a web page. Text from the door's
// files is CP437: bytes above 127 become their Unicode glyphs, and control
// bytes (0 to 31, 127) a blank, as every field the door shows. HTML text,
// quoted attribute values and SVG (XML) all take HtmlText.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tovrak::publish {

// A CP437 field as UTF-8, control bytes blanked, trailing blanks dropped.
std::string FieldUtf8(std::string_view cp437);
// A CP437 field escaped for HTML text, attribute values and SVG.
std::string HtmlText(std::string_view cp437);
// A CP437 field as a JSON string literal, quotes included; "<", ">" and "&"
// are written as \u escapes so the text is safe inside a page as well.
std::string JsonString(std::string_view cp437);
// One cell of a terminal screen: its CP437 glyph (0 to 31 included, as the
// PC shows them), escaped for HTML text.
std::string HtmlGlyph(uint8_t cp437);
// Escapes UTF-8 text for HTML text and attribute values.
std::string EscapeHtml(std::string_view utf8);

}  // namespace tovrak::publish
