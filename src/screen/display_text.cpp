#include "screen/display_text.h"

#include <algorithm>
#include <utility>

#include "screen/colour_markup.h"
#include "platform/ascii.h"

namespace tovrak {

namespace {
constexpr uint8_t kBrightWhiteOnBlack = 0x0F;

std::string InCase(std::string_view text, CaseMode caseMode) {
  switch (caseMode) {
    case CaseMode::kUpper: return platform::ToUpper(text);
    case CaseMode::kLower: return platform::ToLower(text);
    case CaseMode::kKeep: break;
  }
  return std::string(text);
}

void PlaceCursor(Output& out, const TextOptions& options, size_t visibleLength) {
  out.CurRow = std::clamp(out.CurRow, 1, 23);
  out.CurCol = std::clamp(out.CurCol, 1, 80);
  if (options.centre && visibleLength < 81) {
    const int w = 80 - static_cast<int>(visibleLength);
    out.CurCol = w > 1 ? w / 2 : 1;
  }
}
}  // namespace

std::string CursorPosition(int row, int col) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "f";
}

void DisplayText(Output& out, std::string_view shown, const TextOptions& options) {
  if (options.row != 0) out.CurRow = options.row;
  if (options.col != 0) out.CurCol = options.col;
  const std::string text = InCase(shown, options.caseMode);

  MarkedText marked{AnsiColourSequence(out, options.fg, options.bg) + text, text};
  if (options.blink) marked.coloured = MakeBlink(out, options.fg, options.bg, marked.coloured);
  if (options.colourCodes) {
    marked.plain = StripModifiers(marked.plain);
    marked = ApplyMarkers(out, options.fg, options.bg, options.blink, std::move(marked));
  }
  const std::string& plain = marked.plain;
  PlaceCursor(out, options, plain.size());

  std::string output = plain;
  if (out.Ansi()) output = CursorPosition(out.CurRow, out.CurCol) + (out.Colour() ? marked.coloured : plain) + "\x1b[0m";
  out.console.Screen().MoveCursor(out.CurRow, out.CurCol);
  WriteLocal(out, output);
  if (options.bell) output += '\a';
  WriteRemote(out, output);

  out.CurCol = std::min(80, out.CurCol + static_cast<int>(plain.size()));
  if (options.newLine) NewLines(out, 1);
  out.console.Screen().SetAttr(kBrightWhiteOnBlack);
}

}  // namespace tovrak
