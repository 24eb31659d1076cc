#include "door/exit_door.h"

#include <algorithm>

#include "core/fixed_width.h"
#include "core/text_util.h"
#include "door/local_message.h"
#include "door/run_end.h"
#include "door/show_error.h"
#include "door/status_line.h"
#include "door/time_ops.h"
#include "dropfiles/drop_file_select.h"
#include "platform/fault.h"
#include "screen/display_text.h"
#include "screen/output.h"

namespace tovrak {

namespace {
// The place the drop file's write-back faults report in QUORVA.ERR.
constexpr int kPlaceDropFileWriteBack = 150;

// Blanks that centre `measure` (cut to 78 characters) on an 80-column line.
std::string CentringPad(const std::string& measure) { return CentringBlanks(std::min<size_t>(measure.size(), 78)); }

// One farewell line: centred by DisplayText on an ANSI terminal, padded by
// hand on a plain one (where centring cannot position the text).
void FarewellLine(Output& out, const RunState& run, const std::string& measure, const std::string& text, int fg, bool newLine) {
  NewLines(out, 1);
  const bool ansi = run.info.ansiOn;
  DisplayText(out, ansi ? text : CentringPad(measure) + text,
              {.fg = fg, .newLine = newLine, .centre = ansi, .colourCodes = true});
}

void ShowFarewell(Output& out, const RunState& run) {
  FarewellLine(out, run, "Thank you for using " + run.doorName, "Thank you for using ^" + run.doorName + "^", 14, true);
  const std::string bbs = Trim(run.info.bbsName);
  FarewellLine(out, run, "Please wait while " + bbs + " RELOADS.", "Please wait while |" + bbs + "| reloads.", 11, false);
  DisplayText(out, " ", {.fg = 15, .newLine = true});
}

// The drop file goes back to the BBS in the format it was read in (GTUSER.BBS
// and DOOR32.SYS never), with the minutes left as the clock says now (a run
// stopped for a while must not give back the minutes of before); with none
// read, the sysop is told. A fault names the drop file and the error.
void WriteDropFileBack(Session& session) {
  if (const DropFileFormat* format = FormatOf(session.run.info.dropFileKind)) {
    if (!format->write) return;
    ComputeMinutes(session.run);
    try {
      format->write(session.run.info, session.run.clock);
    } catch (const platform::Fault& fault) {
      throw platform::Fault(fault.Number(), kPlaceDropFileWriteBack,
                            "the drop file " + session.run.info.dropFilePath + " was not written back: " + fault.what());
    }
    return;
  }
  ShowErrorBanner(session.out);
  ShowLocalOnly(session.out, session.run, "Error writing System File!!", 20, 20, 0x0F);
  Delay(session, 4);
}
}  // namespace

void ExitDoor(Session& session, Farewell farewell) {
  session.configFile.reset();
  if (session.out.localArgument) {
    WriteLocalAt(session.out, "", 0, 0, 0x0F, true);
    WriteLocalAt(session.out, "Returning you to DOS", 0, 0, 0x0F, true);
  } else {
    if (farewell == Farewell::kShown) ShowFarewell(session.out, session.run);
    WriteDropFileBack(session);
  }
  session.out.line.SerialClose();
  EndRun(0);
}

}  // namespace tovrak
