/*
 * Draws a framed box from a BoxSpec as a series of DisplayText calls. It draws the top edge, with
 * an optional title centred between two joint characters, then each middle row's two sides with an
 * optional fill between them, then the bottom edge. With a shadow colour of 0..7, DrawShadow
 * redraws the two columns right of every row below the top, and the row under the box from two
 * columns in. The interior is right − left − 1 columns wide.
 */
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
  // Any other style draws spaces, so the frame is blank but still covers its cells.
  return {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
}

std::string Repeat(uint8_t ch, int count) { return std::string(count > 0 ? count : 0, static_cast<char>(ch)); }
std::string Char(uint8_t ch) { return std::string(1, static_cast<char>(ch)); }

bool HasShadow(const BoxSpec& box) { return box.shadowColour >= 0 && box.shadowColour <= 7; }

void DrawTop(Output& out, const BoxSpec& box, const BorderChars& b, int width, std::string_view title) {
  const TextOptions border{.fg = box.borderFg, .bg = box.borderBg};
  if (title.empty()) {
    DisplayText(out, Char(b.topLeft) + Repeat(b.horizontal, width) + Char(b.topRight),
                {.fg = box.borderFg, .bg = box.borderBg, .row = box.top, .col = box.left});
    return;
  }
  const std::string padded = " " + std::string(title) + " ";
  const int spare = width - static_cast<int>(padded.size());
  // Right 40 and left 10 give width 29; " Scores " takes 8, so spare is 21 and k is 9. That makes
  // nine horizontals left of the title and ten on the right, because the odd one goes right.
  const int k = spare / 2 - 1;
  DisplayText(out, Char(b.topLeft) + Repeat(b.horizontal, k) + Char(b.titleLeft),
              {.fg = box.borderFg, .bg = box.borderBg, .row = box.top, .col = box.left});
  // No row or column is given, so each piece starts where the previous one left CurCol.
  DisplayText(out, padded, {.fg = box.titleFg, .bg = box.titleBg});
  DisplayText(out, Char(b.titleRight) + Repeat(b.horizontal, k + spare % 2) + Char(b.topRight), border);
}

void DrawSides(Output& out, const BoxSpec& box, const BorderChars& b, int width, bool filled) {
  for (int row = box.top + 1; row <= box.bottom - 1; ++row) {
    DisplayText(out, Char(b.side), {.fg = box.borderFg, .bg = box.borderBg, .row = row, .col = box.left});
    if (filled) {
      DisplayText(out, Repeat(static_cast<uint8_t>(box.fillChar), width), {.fg = box.fillFg, .bg = box.fillBg});
    }
    // The right side is positioned on its own, so an unfilled box leaves its inside as it was.
    DisplayText(out, Char(b.side), {.fg = box.borderFg, .bg = box.borderBg, .row = row, .col = box.right});
    if (HasShadow(box)) DrawShadow(out, row, box.right + 1, box.right + 2, box.shadowColour);
  }
}

void DrawBottom(Output& out, const BoxSpec& box, const BorderChars& b, int width) {
  DisplayText(out, Char(b.bottomLeft) + Repeat(b.horizontal, width) + Char(b.bottomRight),
              {.fg = box.borderFg, .bg = box.borderBg, .row = box.bottom, .col = box.left});
  if (!HasShadow(box)) return;
  DrawShadow(out, box.bottom, box.right + 1, box.right + 2, box.shadowColour);
  DrawShadow(out, box.bottom + 1, box.left + 2, box.right + 2, box.shadowColour);
}
}  // namespace

void DrawBox(Output& out, const BoxSpec& box, std::string_view title) {
  const BorderChars border = BorderFor(box.style);
  const int width = box.right - box.left - 1;
  const bool filled = box.fillFg != 0 || box.fillBg != 0;
  // Allowing at most width − 4 keeps spare at 2 or more, so k is never negative.
  if (static_cast<int>(title.size()) > width - 4) title = {};

  DrawTop(out, box, border, width, title);
  DrawSides(out, box, border, width, filled);
  DrawBottom(out, box, border, width);
  // The fill colour stays as the console attribute, in place of the bright white that DisplayText
  // left.
  if (filled) out.console.Screen().SetAttr(static_cast<uint8_t>(((box.fillBg & 7) << 4) | (box.fillFg & 15)));
}

}  // namespace tovrak
