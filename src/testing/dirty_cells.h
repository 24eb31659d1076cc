// Whether a virtual screen has cells the renderer has still to draw, asked
// cell by cell as the renderer asks.
#pragma once

#include "platform/console/virtual_screen.h"

namespace tovrak::testing {

inline bool AnyDirty(const platform::VirtualScreen& screen) {
  for (int row = 1; row <= screen.Rows(); ++row) {
    for (int col = 1; col <= platform::VirtualScreen::kCols; ++col) {
      if (screen.Dirty(row, col)) return true;
    }
  }
  return false;
}

}  // namespace tovrak::testing
