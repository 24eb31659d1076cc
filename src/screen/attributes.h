#pragma once

namespace tovrak {

// Attribute byte from colour numbers: a foreground of 16..31 blinks.
void PackAttr(int fg, int bg, int& attribute);
// Colour numbers from an attribute byte: the blink bit gives a foreground of 16..31.
void UnpackAttr(int& fg, int& bg, int attribute);

}  // namespace tovrak
