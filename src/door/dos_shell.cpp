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
void RefuseShell(Session& session) {
  LogForSysop(session.run, "the sysop's shell (F5) refused: the watcher is not the door's user or root");
  std::string row(kShellRefused);
  row.resize(platform::VirtualScreen::kCols, ' ');
  PutCells(session.out, 25, 1, row, kNodeAttr);
  session.out.console.Refresh();
}

}  // namespace

void DosShell(Session& session) {
  if (!session.out.console.ShellAllowed()) return RefuseShell(session);
  const SysopPause pause(session.run, session.in);
  InterruptedScreen saved(session);
  NewLines(session.out, 1);
  DisplayText(session.out, "Sysop has exited to DOS ...", {.fg = 12, .newLine = true});
  NewLines(session.out, 1);

  // The shell runs on a terminal of its own, relayed to the sysop's; the
  // door's screen is drawn on the sysop's again afterwards.
  const std::string failure = session.out.console.RunShell();
  if (!failure.empty()) LogForSysop(session.run, failure);

  ClearScreen(session.out, 0);
  NewLines(session.out, 2);
  DisplayText(session.out, "I'm back. Thanks for waiting!", {.fg = 11, .newLine = true, .centre = true});
  saved.Restore();
}

}  // namespace tovrak
