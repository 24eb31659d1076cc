// What the sysop's chat and shell put aside and give back: the local text
// screen, the output position and the input text of the interrupted prompt.
#pragma once

#include <string>

#include "door/door.h"
#include "screen/screen_image.h"

namespace tovrak {

class InterruptedScreen {
 public:
  // Saves the screen, CurRow, CurCol and InputText.
  explicit InterruptedScreen(Door& door);
  // Waits for Enter, draws the saved screen again on both sides, puts the
  // caller's cursor back in place and gives back the input text.
  void Restore();

 private:
  Door& door_;
  ScreenImage image_{};
  int row_;
  int col_;
  std::string input_;
};

}  // namespace tovrak
