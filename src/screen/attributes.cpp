#include "screen/attributes.h"

#include <cstdint>

namespace tovrak {

namespace {
constexpr int kBlinkColours = 16;  // foregrounds 16..31 are 0..15 blinking
constexpr int kBlinkBit = 128;
}  // namespace

int PackAttr(int fg, int bg) {
  // Worked in 64 bits so that absurd colour numbers give a wrong byte, not overflow.
  int64_t packed = static_cast<int64_t>(bg) * 16 + (fg & 15);
  if ((fg & kBlinkColours) != 0) packed += kBlinkBit;
  return static_cast<int>(packed);
}

ColourPair UnpackAttr(int attribute) {
  int fg = attribute & 15;
  if ((attribute & kBlinkBit) != 0) fg += kBlinkColours;
  return {fg, (attribute / 16) & 7};
}

}  // namespace tovrak
