/*
 * Builds the ANSI colour escape for a PC foreground and background. AnsiColour splits it into an
 * ESC-led attribute and foreground part and a background part, and AnsiColourSequence joins the
 * two.
 */
#include <array>

#include "screen/display_text.h"

namespace tovrak {

namespace {
constexpr char kEsc = '\x1b';

// PC colour number -> attribute and foreground piece (after ESC).
constexpr std::array<const char*, 16> kFgPieces = {
    "[0;30;", "[0;34;", "[0;32;", "[0;36;", "[0;31;", "[0;35;", "[0;33;", "[0;37;",
    "[1;30;", "[1;34;", "[1;32;", "[1;36;", "[1;31;", "[1;35;", "[1;33;", "[1;37;",
};
constexpr std::array<const char*, 8> kBgPieces = {"40m", "44m", "42m", "46m", "41m", "45m", "43m", "47m"};
}  // namespace

void AnsiColour(const Door& door, int fg, int bg, std::string& fgPart, std::string& bgPart) {
  // With colour off the colour numbers are ignored and the same fixed pair is given.
  if (!door.info.colourOn) {
    fgPart = std::string(1, kEsc) + "[1;37;";
    bgPart = "40m";
    return;
  }
  // Out-of-range numbers fall back: a foreground of 20 takes entry 15, and a background of 9 takes
  // entry 0.
  fgPart = std::string(1, kEsc) + (fg >= 0 && fg < 16 ? kFgPieces[fg] : kFgPieces[15]);
  bgPart = bg >= 0 && bg < 8 ? kBgPieces[bg] : kBgPieces[0];
}

std::string AnsiColourSequence(const Door& door, int fg, int bg) {
  std::string fgPart;
  std::string bgPart;
  AnsiColour(door, fg, bg, fgPart, bgPart);
  return fgPart + bgPart;
}

}  // namespace tovrak
