/*
 * Shows one text on the sysop's screen and the caller's line. The text is case-changed, then split
 * by Marked into a coloured copy and a plain copy, and the plain copy's length centres and
 * advances the cursor. With ANSI, both sides get the cursor position, then the coloured copy (or
 * the plain one when colour is off), then a reset; without ANSI they get only the plain copy.
 */
#include "screen/display_text.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "screen/colour_markup.h"
#include "platform/ascii.h"

namespace tovrak {

namespace {
// Set as the local attribute after every text, whatever colours that text used.
constexpr uint8_t kBrightWhiteOnBlack = 0x0F;
constexpr std::string_view kReset = "\x1b[0m";

std::string InCase(std::string_view text, CaseMode caseMode) {
  switch (caseMode) {
    case CaseMode::kUpper: return platform::ToUpper(text);
    case CaseMode::kLower: return platform::ToLower(text);
    case CaseMode::kKeep: break;
  }
  return std::string(text);
}

// The text in its colour sequences, markup applied when asked, and as shown.
MarkedText Marked(const Output& out, std::string text, const TextOptions& options) {
  std::string coloured = AnsiColourSequence(out, options.fg, options.bg);
  coloured.append(text);
  MarkedText marked{std::move(coloured), std::move(text)};
  if (options.blink) marked.coloured = MakeBlink(out, options.fg, options.bg, std::move(marked.coloured));
  if (!options.colourCodes) return marked;
  marked.plain = StripModifiers(std::move(marked.plain));
  return ApplyMarkers(out, options.fg, options.bg, options.blink, std::move(marked));
}

void PlaceCursor(Output& out, const TextOptions& options, size_t visibleLength) {
  // Requested positions are clamped to the text area: row 30, column 90 becomes 23, 80.
  out.CurRow = std::clamp(out.CurRow, 1, 23);
  out.CurCol = std::clamp(out.CurCol, 1, 80);
  // 20 characters give w = 60 and column 30; 79 or 80 characters give w of 1 or 0 and column 1.
  if (options.centre && visibleLength < 81) {
    const int w = 80 - static_cast<int>(visibleLength);
    out.CurCol = w > 1 ? w / 2 : 1;
  }
}
}  // namespace

std::string CursorPosition(int row, int col) {
  char sequence[32];
  const int length = std::snprintf(sequence, sizeof sequence, "\x1b[%d;%df", row, col);
  return std::string(sequence, static_cast<size_t>(length));
}

void DisplayText(Output& out, std::string_view shown, const TextOptions& options) {
  if (options.row != 0) out.CurRow = options.row;
  if (options.col != 0) out.CurCol = options.col;
  const MarkedText marked = Marked(out, InCase(shown, options.caseMode), options);
  const std::string& plain = marked.plain;
  PlaceCursor(out, options, plain.size());

  std::string output;
  if (out.Ansi()) {
    const std::string& body = out.Colour() ? marked.coloured : plain;
    const std::string cursor = CursorPosition(out.CurRow, out.CurCol);
    output.reserve(cursor.size() + body.size() + kReset.size() + 1);
    output.append(cursor).append(body).append(kReset);
  } else {
    output = plain;
  }
  out.console.Screen().MoveCursor(out.CurRow, out.CurCol);
  WriteLocal(out, output);
  // Appended after the local write, so only the caller gets the bell.
  if (options.bell) output += '\a';
  WriteRemote(out, output);

  // Advances by the visible length: "Hello" at column 10 leaves CurCol at 15.
  out.CurCol = std::min(80, out.CurCol + static_cast<int>(plain.size()));
  if (options.newLine) NewLines(out, 1);
  out.console.Screen().SetAttr(kBrightWhiteOnBlack);
}

}  // namespace tovrak
