#include "door/dos_shell.h"

#include <string>

#include "screen/display_text.h"
#include "door/interrupted_screen.h"
#include "door/local_message.h"
#include "screen/output.h"
#include "door/sysop_pause.h"

namespace tovrak {

void DosShell(Door& door) {
  const SysopPause pause(door.run, door.in);
  InterruptedScreen saved(door);
  NewLines(door.out, 1);
  DisplayText(door.out, "Sysop has exited to DOS ...", {.fg = 12, .newLine = true});
  NewLines(door.out, 1);

  // The shell runs on a terminal of its own, relayed to the sysop's; the
  // door's screen is drawn on the sysop's again afterwards.
  const std::string failure = door.out.console.RunShell();
  if (!failure.empty()) LogForSysop(door.run, failure);

  ClearScreen(door.out, 0);
  NewLines(door.out, 2);
  DisplayText(door.out, "I'm back. Thanks for waiting!", {.fg = 11, .newLine = true, .centre = true});
  saved.Restore();
}

}  // namespace tovrak
