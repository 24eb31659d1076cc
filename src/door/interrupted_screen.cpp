#include "door/interrupted_screen.h"

#include "screen/display_text.h"
#include "door/input_line.h"

namespace tovrak {

InterruptedScreen::InterruptedScreen(Door& door)
    : door_(door), row_(door.CurRow), col_(door.CurCol), input_(door.InputText) {
  SaveScreen(door, image_);
}

void InterruptedScreen::Restore() {
  PressEnter(door_);
  ShowScreenImage(door_, image_);
  door_.CurRow = row_;
  door_.CurCol = col_;
  DisplayText(door_, "", {.fg = 15, .bg = 0, .row = row_, .col = col_});
  door_.InputText = input_;
}

}  // namespace tovrak
