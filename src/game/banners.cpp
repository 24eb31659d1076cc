/*
 * Draws the banner area of the game screen. It shades the area, writes an outcome's banner rows
 * from the outcome table, writes play banners given by the caller, and blanks the prompt line.
 */
#include "game/banners.h"

#include <string>

#include "screen/display_text.h"
#include "game/outcome_table.h"

namespace tovrak {

namespace {
// 176 is CP437's light-shade block.
constexpr char kShade = static_cast<char>(176);
}  // namespace

void ClearBannerArea(Output& out) {
  const std::string shade(11, kShade);
  for (int row = 16; row <= 20; ++row) {
    DisplayText(out, shade, {.fg = 7, .row = row, .col = 29});
    DisplayText(out, shade, {.fg = 7, .row = row, .col = 42});
  }
}

void ShowResultBanner(Output& out, Outcome outcome) {
  const OutcomeRow* row = OutcomeRowOf(outcome);
  // An outcome without a table row, such as kNone, leaves the area untouched.
  if (row == nullptr) return;
  for (int i = 0; i < 3; ++i) {
    const std::string_view text = row->banner[static_cast<size_t>(i)];
    // Empty rows are skipped so the shade drawn by ClearBannerArea shows through.
    if (text.empty()) continue;
    DisplayText(out, std::string(text), {.fg = 15, .bg = 1, .blink = true, .row = 17 + i, .col = 29});
  }
}

void ShowBanner(Output& out, std::initializer_list<BannerLine> lines, int col, int fg, int bg) {
  for (const BannerLine& line : lines) {
    DisplayText(out, std::string(line.text), {.fg = fg, .bg = bg, .row = line.row, .col = col});
  }
}

void ClearPromptLine(Output& out) { DisplayText(out, std::string(26, ' '), {.fg = 15, .row = 22, .col = 29}); }

}  // namespace tovrak
