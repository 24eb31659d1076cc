#include "screen/display_text.h"

#include <algorithm>

#include "screen/colour_markup.h"
#include "platform/ascii.h"
#include "door/output_path.h"

namespace tovrak {

namespace {
constexpr uint8_t kBrightWhiteOnBlack = 0x0F;

void ChangeCase(std::string& text, int caseMode) {
  if (caseMode == 1) text = platform::ToUpper(text);
  if (caseMode == -1) text = platform::ToLower(text);
}

void PlaceCursor(Door& door, const TextOptions& options, size_t visibleLength) {
  door.CurRow = std::clamp(door.CurRow, 1, 23);
  door.CurCol = std::clamp(door.CurCol, 1, 80);
  if (options.centre == 1 && visibleLength < 81) {
    const int w = 80 - static_cast<int>(visibleLength);
    door.CurCol = w > 1 ? w / 2 : 1;
  }
}
}  // namespace

std::string CursorPosition(int row, int col) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "f";
}

void DisplayText(Door& door, std::string& text, const TextOptions& options) {
  if (options.row != 0) door.CurRow = options.row;
  if (options.col != 0) door.CurCol = options.col;
  ChangeCase(text, options.caseMode);

  std::string coloured = AnsiColourSequence(door, options.fg, options.bg) + text;
  if (options.blink != 0) MakeBlink(door, options.fg, options.bg, coloured);
  std::string plain = text;
  if (options.colourCodes != 0) {
    StripModifiers(plain);
    ApplyMarkers(door, options.fg, options.bg, options.blink != 0, coloured, plain);
  }
  PlaceCursor(door, options, plain.size());

  std::string output = plain;
  if (door.info.ansiOn) {
    output = CursorPosition(door.CurRow, door.CurCol) + (door.info.colourOn ? coloured : plain) + "\x1b[0m";
  }
  door.console.Screen().MoveCursor(door.CurRow, door.CurCol);
  WriteLocal(door, output);
  if (options.bell != 0) output += '\a';
  WriteRemote(door, output);

  door.CurCol = std::min(80, door.CurCol + static_cast<int>(plain.size()));
  if (options.newLine != 0) NewLines(door, 1);
  door.console.Screen().SetAttr(kBrightWhiteOnBlack);
}

void DisplayText(Door& door, const std::string& text, const TextOptions& options) {
  std::string copy = text;
  DisplayText(door, copy, options);
}

}  // namespace tovrak
