// The colour-code markup: seven marker characters around a word show it in a
// bright colour; a "*" in front dims it, a "%" makes it blink.
#pragma once

#include <string>

#include "screen/output.h"

namespace tovrak {

// The bright colour a marker character stands for, or -1.
int MarkerColour(char ch);

// Turns an SGR sequence (or a string that starts with one) into its blinking
// form: bright colours get the sequence doubled and the second copy's
// attribute digit set to 5, dim colours get their own attribute digit set to 5.
void MakeBlink(const Output& out, int fg, int bg, std::string& coloured);

// The plain copy's first pass: modifiers in front of a marker character go,
// with that marker.
void StripModifiers(std::string& plain);

// The colour copy: `coloured` (the base sequence and the text) with every
// marked segment wrapped in its own colour sequences; for each segment the
// first two occurrences of its marker character leave the plain copy.
void ApplyMarkers(const Output& out, int fg, int bg, bool blink, std::string& coloured, std::string& plain);

}  // namespace tovrak
