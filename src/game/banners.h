// The play-banner area of the game screen: the result of a roll at column 29,
// the short texts of the plays at column 42 (34 or 35 for bunts and steals),
// and the prompt line below it.
#pragma once

#include <initializer_list>
#include <string_view>

#include "game/outcome.h"
#include "screen/output.h"

namespace tovrak {

// Light shade over rows 16 to 20 at columns 29 and 42, 11 cells each.
void ClearBannerArea(Output& out);

// The blinking banner of a roll's outcome at column 29 (see the dice table);
// kNone shows nothing.
void ShowResultBanner(Output& out, Outcome outcome);

struct BannerLine {
  int row;
  std::string_view text;
};

// A play banner: each line at its row in column `col`. No wait: the play
// decides when it pauses.
void ShowBanner(Output& out, std::initializer_list<BannerLine> lines, int col, int fg = 15, int bg = 4);

// Blanks the prompt line (row 22, columns 29 to 54).
void ClearPromptLine(Output& out);

}  // namespace tovrak
