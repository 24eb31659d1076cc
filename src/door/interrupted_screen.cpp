#include "door/interrupted_screen.h"

#include "screen/display_text.h"
#include "door/input_line.h"

namespace tovrak {

InterruptedScreen::InterruptedScreen(Door& door)
    : door_(door), image_(SaveScreen(door.out)), row_(door.out.CurRow), col_(door.out.CurCol) {}

void InterruptedScreen::Restore() {
  PressEnter(door_);
  ShowScreenImage(door_.out, image_);
  door_.out.CurRow = row_;
  door_.out.CurCol = col_;
  DisplayText(door_.out, "", {.fg = 15, .bg = 0, .row = row_, .col = col_});
}

}  // namespace tovrak
