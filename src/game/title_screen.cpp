/*
 * Draws the whole title screen on a cleared screen: the centred banner, the title in a filled box,
 * the league state, and a framed version and content-rating line.
 */
#include "game/title_screen.h"

#include <string>

#include "screen/draw_box.h"
#include "screen/display_text.h"

namespace tovrak {

void ShowTitleScreen(Output& out, const GameOptions& options) {
  ClearScreen(out, 0);
  DisplayText(out, " Z E F R A N T   D O O R   S O F T W A R E ", {.fg = 15, .bg = 1, .row = 1, .centre = true});
  DisplayText(out, "Presents", {.fg = 14, .row = 3, .centre = true});
  // The box spans rows 5 to 9 and columns 26 to 52; the title below goes on its middle row 7, on
  // the fill's background.
  DrawBox(out, {.top = 5, .left = 26, .bottom = 9, .right = 52, .style = 0, .borderFg = 4, .borderBg = 1,
                 .fillFg = 1, .fillBg = 4, .fillChar = 176});
  DisplayText(out, "ZORVIK SLAMBO", {.fg = 15, .bg = 4, .row = 7, .centre = true});

  // The league word carries colour codes, so the line is shown with colourCodes set.
  const std::string league = options.interBbsEnabled ? "%^ACTIVE^" : "%^InActive^";
  DisplayText(out, "Inter-BBS:  " + league, {.fg = 14, .row = 11, .centre = true, .colourCodes = true});
  DrawBox(out, {.top = 13, .left = 10, .bottom = 18, .right = 69, .style = 2, .borderFg = 15, .borderBg = 0});
  // Built from kVersionText, kVersionDate and the configured content rating, with colour codes,
  // hence colourCodes on the call below.
  const std::string version = std::string("Vers: ^") + kVersionText + "  " + kVersionDate +
                              "^   Content Rating: %^" + options.contentRating + "^";
  DisplayText(out, version, {.fg = 11, .row = 16, .centre = true, .colourCodes = true});
}

}  // namespace tovrak
