// The colour-code markup: seven marker characters around a word show it in a
// bright colour; a "*" in front dims it, a "%" makes it blink.
#pragma once

#include <string>

#include "screen/output.h"

namespace tovrak {

// The bright colour a marker character stands for, or -1.
int MarkerColour(char ch);

// An SGR sequence (or a string that starts with one) in its blinking form:
// bright colours get the sequence doubled and the second copy's attribute
// digit set to 5, dim colours get their own attribute digit set to 5.
std::string MakeBlink(const Output& out, int fg, int bg, std::string coloured);

// The plain copy's first pass: modifiers in front of a marker character go,
// with that marker.
std::string StripModifiers(std::string plain);

// A text in both forms: with colour sequences, and as shown without them.
struct MarkedText {
  std::string coloured;
  std::string plain;
};

// The colour copy: `text.coloured` (the base sequence and the text) with every
// marked segment wrapped in its own colour sequences; for each segment the
// first two occurrences of its marker character leave the plain copy.
MarkedText ApplyMarkers(const Output& out, int fg, int bg, bool blink, MarkedText text);

}  // namespace tovrak
