/*
 * Turns CP437 fields from the door's files into UTF-8 and escapes the result for HTML or JSON.
 * FieldUtf8 first trims trailing blanks and control bytes. It then turns each remaining control
 * byte into a space and each byte above 127 into its glyph. HtmlText and JsonString build on
 * FieldUtf8. HtmlGlyph does not: it keeps control bytes as their PC glyphs for screen cells.
 */
#include "publish/web_text.h"

#include <cstdio>

#include "platform/cp437.h"

namespace tovrak::publish {

namespace {

bool IsControl(uint8_t byte) { return byte < 32 || byte == 127; }

void AppendEscapedHtml(std::string& out, char ch) {
  switch (ch) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    // Single quotes are escaped too, so the text stays inside attribute values quoted either way.
    case '\'': out += "&#39;"; break;
    default: out += ch;
  }
}

void AppendEscapedJson(std::string& out, char ch) {
  const auto byte = static_cast<unsigned char>(ch);
  if (ch == '"' || ch == '\\') {
    out += '\\';
    out += ch;
  } else if (byte < 32 || ch == '<' || ch == '>' || ch == '&') {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(byte));
    out += escape;
  } else {
    out += ch;
  }
}

}  // namespace

std::string FieldUtf8(std::string_view cp437) {
  // Trimming comes before blanking, so trailing controls vanish while inner ones become spaces:
  // "Name\r\n   " gives "Name".
  while (!cp437.empty() && (cp437.back() == ' ' || IsControl(static_cast<uint8_t>(cp437.back())))) {
    cp437.remove_suffix(1);
  }
  std::string out;
  out.reserve(cp437.size());
  for (const char ch : cp437) {
    const auto byte = static_cast<uint8_t>(ch);
    if (IsControl(byte)) {
      out += ' ';
    } else if (byte < 128) {
      out += ch;
    } else {
      out += platform::Cp437ToUtf8(byte);
    }
  }
  return out;
}

std::string EscapeHtml(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char ch : utf8) AppendEscapedHtml(out, ch);
  return out;
}

std::string HtmlText(std::string_view cp437) { return EscapeHtml(FieldUtf8(cp437)); }

std::string JsonString(std::string_view cp437) {
  std::string out = "\"";
  for (const char ch : FieldUtf8(cp437)) AppendEscapedJson(out, ch);
  return out + "\"";
}

std::string HtmlGlyph(uint8_t cp437) {
  // Only printable ASCII goes through EscapeHtml; control bytes and bytes above 127 take their
  // glyph from Cp437ToUtf8.
  if (cp437 < 128 && !IsControl(cp437)) return EscapeHtml(std::string(1, static_cast<char>(cp437)));
  return platform::Cp437ToUtf8(cp437);
}

}  // namespace tovrak::publish
