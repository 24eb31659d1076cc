/*
 * Draws the playing field in layers: grass over rows 6 to 23 from column 1, then the four bases as
 * boxes, the diagonal base-path steps, the mound, six fielders and the base names. The helpers
 * share no state. Only their order in DrawDiamond decides which layer shows where cells overlap.
 */
#include "game/diamond.h"

#include <string>

#include "screen/draw_box.h"
#include "screen/display_text.h"

namespace tovrak {

namespace {
constexpr char kShade = static_cast<char>(176);

struct Spot {
  int row;
  int col;
};

// Each base is a box three rows tall and five columns wide, filled with the shade character, with
// the border drawn in one colour pair and the fill in another.
void DrawBase(Output& out, int top, int left) {
  const BoxSpec base = {.top = top, .left = left, .bottom = top + 2, .right = left + 4, .style = 0, .borderFg = 6,
                        .borderBg = 6, .fillFg = 7, .fillBg = 7, .fillChar = 176};
  DrawBox(out, base);
}

void DrawBasePaths(Output& out) {
  // Each path has five diagonal two-cell steps. For example, second to first moves one row down
  // and one column right per step, from (9,17) to (13,21), just above first base's box at row 14,
  // column 21.
  static constexpr Spot kSteps[] = {
      {9, 17},  {10, 18}, {11, 19}, {12, 20}, {13, 21},  // second to first
      {9, 10},  {10, 9},  {11, 8},  {12, 7},  {13, 6},   // second to third
      {17, 6},  {18, 7},  {19, 8},  {20, 9},  {21, 10},  // third to home
      {21, 17}, {20, 18}, {19, 19}, {18, 20}, {17, 21},  // home to first
  };
  const std::string step(2, kShade);
  for (const Spot& spot : kSteps) DisplayText(out, step, {.fg = 6, .row = spot.row, .col = spot.col});
}

// A head, and below it a body one column further left.
void DrawFielders(Output& out) {
  static constexpr Spot kHeads[] = {{16, 14}, {13, 19}, {10, 14}, {13, 9}, {7, 5}, {7, 24}};
  const std::string body = {static_cast<char>(169), static_cast<char>(179), static_cast<char>(170)};
  for (const Spot& head : kHeads) {
    DisplayText(out, "\x01", {.fg = 0, .bg = 7, .row = head.row, .col = head.col});
    // The body is three cells wide, so starting it one column left puts its middle cell under the
    // head.
    DisplayText(out, body, {.fg = 0, .bg = 7, .row = head.row + 1, .col = head.col - 1});
  }
}

void DrawBaseNames(Output& out) {
  DisplayText(out, "2nd", {.fg = 14, .row = 8, .col = 17});
  DisplayText(out, "1st", {.fg = 14, .row = 17, .col = 23});
  DisplayText(out, "3rd", {.fg = 14, .row = 17, .col = 3});
  DisplayText(out, "Home", {.fg = 14, .row = 22, .col = 17});
}
}  // namespace

void DrawDiamond(Output& out) {
  const std::string grass(27, kShade);
  for (int row = 6; row <= 23; ++row) DisplayText(out, grass, {.fg = 10, .row = row, .col = 1});
  DrawBase(out, 7, 12);   // second
  DrawBase(out, 14, 3);   // third
  DrawBase(out, 21, 12);  // home
  DrawBase(out, 14, 21);  // first
  DrawBasePaths(out);
  // The mound is drawn before the fielders, so the body of the fielder whose head is at (16,14)
  // covers its columns 13 to 15. Only columns 12 and 16 keep this colour.
  DisplayText(out, std::string(5, kShade), {.fg = 15, .bg = 7, .row = 17, .col = 12});
  DrawFielders(out);
  DrawBaseNames(out);
}

}  // namespace tovrak
