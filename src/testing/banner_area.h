// The play-banner area of the game screen as tests look at it.
#pragma once

#include <string>

#include "testing/cp437_runs.h"
#include "testing/test_door.h"

namespace tovrak::testing {

// One banner-area cell row left shaded: 11 light-shade characters.
inline std::string BannerShade() { return Chars({{176, 11}}); }

// True when rows 16 to 20 are shaded at columns 29 and 42, as ClearBannerArea leaves them.
inline bool BannerAreaClear(TestDoor& t) {
  for (int row = 16; row <= 20; ++row) {
    if (t.ScreenText(row, 29, 39) != BannerShade() || t.ScreenText(row, 42, 52) != BannerShade()) return false;
  }
  return true;
}

}  // namespace tovrak::testing
