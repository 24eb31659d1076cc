#pragma once

namespace tovrak {

struct ColourPair {
  int fg, bg;
};

// Attribute byte from colour numbers: a foreground of 16..31 blinks.
int PackAttr(int fg, int bg);
// Colour numbers from an attribute byte: the blink bit gives a foreground of 16..31.
ColourPair UnpackAttr(int attribute);

}  // namespace tovrak
