// What the sysop's chat and shell put aside and give back: the local text
// screen and the output position of the interrupted prompt.
#pragma once

#include "door/session.h"
#include "screen/screen_image.h"

namespace tovrak {

class InterruptedScreen {
 public:
  // Saves the screen, CurRow and CurCol.
  explicit InterruptedScreen(Session& session);
  // Waits for Enter, draws the saved screen again on both sides, puts the
  // caller's cursor back in place.
  void Restore();

 private:
  Session& session_;
  ScreenImage image_;
  int row_;
  int col_;
};

}  // namespace tovrak
