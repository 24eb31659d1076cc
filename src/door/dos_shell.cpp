#include "door/dos_shell.h"

#include <string>
#include <string_view>

#include "screen/display_text.h"
#include "door/interrupted_screen.h"
#include "door/local_message.h"
#include "screen/output.h"
#include "door/status_rows.h"
#include "door/sysop_pause.h"

namespace tovrak {

namespace {

constexpr std::string_view kShellRefused = " The shell (F5) is only for the door's own user and root.";

// Told on the sysop's status row alone, which the next status refresh draws
// again: the caller's screen and game go on untouched.
void RefuseShell(Door& door) {
  LogForSysop(door.run, "the sysop's shell (F5) refused: the watcher is not the door's user or root");
  std::string row(kShellRefused);
  row.resize(platform::VirtualScreen::kCols, ' ');
  PutCells(door.out, 25, 1, row, kNodeAttr);
  door.out.console.Refresh();
}

}  // namespace

void DosShell(Door& door) {
  if (!door.out.console.ShellAllowed()) return RefuseShell(door);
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
