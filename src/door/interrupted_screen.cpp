/*
 * Saves the local screen and the output position at construction; Restore waits for Enter, redraws
 * the image and puts the position back.
 */
#include "door/interrupted_screen.h"

#include "screen/display_text.h"
#include "door/input_line.h"

namespace tovrak {

InterruptedScreen::InterruptedScreen(Session& session)
    : session_(session), image_(SaveScreen(session.out)), row_(session.out.CurRow), col_(session.out.CurCol) {}

void InterruptedScreen::Restore() {
  PressEnter(session_);
  ShowScreenImage(session_.out, image_);
  session_.out.CurRow = row_;
  session_.out.CurCol = col_;
  // An empty text at the saved place moves the cursor there and sets white on black.
  DisplayText(session_.out, "", {.fg = 15, .bg = 0, .row = row_, .col = col_});
}

}  // namespace tovrak
