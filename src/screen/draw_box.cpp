#include "screen/draw_box.h"

#include <array>

#include "screen/box_shadow.h"
#include "screen/display_text.h"

namespace tovrak {

namespace {
struct BorderChars {
  uint8_t topLeft, topRight, bottomLeft, bottomRight, side, horizontal, titleLeft, titleRight;
};

BorderChars BorderFor(int style) {
  static constexpr std::array<BorderChars, 4> kStyles = {{
      {218, 191, 192, 217, 179, 196, 180, 195},  // single lines
      {201, 187, 200, 188, 186, 205, 181, 198},  // double lines
      {214, 183, 211, 189, 186, 196, 180, 195},  // double sides, single top and bottom
      {213, 184, 212, 190, 179, 205, 181, 198},  // single sides, double top and bottom
  }};
  if (style >= 1 && style <= 4) return kStyles[style - 1];
  return {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
}

std::string Repeat(uint8_t ch, int count) { return std::string(count > 0 ? count : 0, static_cast<char>(ch)); }
std::string Char(uint8_t ch) { return std::string(1, static_cast<char>(ch)); }

bool HasShadow(const BoxSpec& box) { return box.shadowColour >= 0 && box.shadowColour <= 7; }

void DrawTop(Door& door, const BoxSpec& box, const BorderChars& b, int width, const std::string& title) {
  const TextOptions border{.fg = box.borderFg, .bg = box.borderBg};
  if (title.empty()) {
    DisplayText(door, Char(b.topLeft) + Repeat(b.horizontal, width) + Char(b.topRight),
                {.fg = box.borderFg, .bg = box.borderBg, .row = box.top, .col = box.left});
    return;
  }
  const std::string padded = " " + title + " ";
  const int spare = width - static_cast<int>(padded.size());
  const int k = spare / 2 - 1;
  DisplayText(door, Char(b.topLeft) + Repeat(b.horizontal, k) + Char(b.titleLeft),
              {.fg = box.borderFg, .bg = box.borderBg, .row = box.top, .col = box.left});
  DisplayText(door, padded, {.fg = box.titleFg, .bg = box.titleBg});
  DisplayText(door, Char(b.titleRight) + Repeat(b.horizontal, k + spare % 2) + Char(b.topRight), border);
}

void DrawSides(Door& door, const BoxSpec& box, const BorderChars& b, int width, bool filled) {
  for (int row = box.top + 1; row <= box.bottom - 1; ++row) {
    DisplayText(door, Char(b.side), {.fg = box.borderFg, .bg = box.borderBg, .row = row, .col = box.left});
    if (filled) {
      DisplayText(door, Repeat(static_cast<uint8_t>(box.fillChar), width), {.fg = box.fillFg, .bg = box.fillBg});
    }
    DisplayText(door, Char(b.side), {.fg = box.borderFg, .bg = box.borderBg, .row = row, .col = box.right});
    if (HasShadow(box)) DrawShadow(door, row, box.right + 1, box.right + 2, box.shadowColour);
  }
}

void DrawBottom(Door& door, const BoxSpec& box, const BorderChars& b, int width) {
  DisplayText(door, Char(b.bottomLeft) + Repeat(b.horizontal, width) + Char(b.bottomRight),
              {.fg = box.borderFg, .bg = box.borderBg, .row = box.bottom, .col = box.left});
  if (!HasShadow(box)) return;
  DrawShadow(door, box.bottom, box.right + 1, box.right + 2, box.shadowColour);
  DrawShadow(door, box.bottom + 1, box.left + 2, box.right + 2, box.shadowColour);
}
}  // namespace

void DrawBox(Door& door, const BoxSpec& box, std::string& title) {
  const BorderChars border = BorderFor(box.style);
  const int width = box.right - box.left - 1;
  const bool filled = box.fillFg != 0 || box.fillBg != 0;
  if (static_cast<int>(title.size()) > width - 4) title.clear();

  DrawTop(door, box, border, width, title);
  DrawSides(door, box, border, width, filled);
  DrawBottom(door, box, border, width);
  if (filled) door.console.Screen().SetAttr(static_cast<uint8_t>(((box.fillBg & 7) << 4) | (box.fillFg & 15)));
}

void DrawBox(Door& door, const BoxSpec& box) {
  std::string noTitle;
  DrawBox(door, box, noTitle);
}

}  // namespace tovrak
