#include "door/dos_shell.h"

#include <string>

#include "screen/display_text.h"
#include "platform/shell_process.h"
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

  // The terminal goes back to its normal mode and is blanked for the shell;
  // the door's screen is drawn on it again afterwards.
  door.out.console.Suspend();
  const std::string failure = platform::RunShell(door.in.console.KeyboardFd());
  door.out.console.Resume();
  if (!failure.empty()) LogForSysop(door.run, failure);

  ClearScreen(door.out, 0);
  NewLines(door.out, 2);
  DisplayText(door.out, "I'm back. Thanks for waiting!", {.fg = 11, .newLine = true, .centre = true});
  saved.Restore();
}

}  // namespace tovrak
