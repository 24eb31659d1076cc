/*
 * Start-up checks on the drop file, before and after it is read. CheckDropFile and
 * CheckCallerNamed report failure through DropFileFault, which clears the local screen, rings the
 * bell, shows a red message, pauses and throws a Fault. ReadCheckedDropFile calls CheckDropFile
 * first and then the format's reader. It turns the reader's two failure results into an ended run
 * with exit code 1, through EndWithoutConnection or PcbSysUnreadable.
 */
#include "door/check_drop_file.h"

#include "door/run_end.h"
#include "dropfiles/drop_file_select.h"
#include "platform/files/dos_path.h"
#include "platform/files/regular_file.h"
#include "platform/fault.h"
#include "door/local_message.h"
#include "core/text_util.h"

namespace tovrak {

namespace {
constexpr int kMessageRow = 19;
constexpr int kMessageCol = 20;
constexpr uint8_t kMessageAttr = 0x0C;  // bright red on black
constexpr int kPauseSeconds = 3;
// The PCBOARD.SYS message waits one second longer than the general drop-file fault screen.
constexpr int kPcbSysPauseSeconds = 4;

// The sysop's screen for a drop file the door cannot use, then the fault,
// whose report names the file.
[[noreturn]] void DropFileFault(Session& session, int number, int line, const std::string& detail) {
  ClearLocalScreen(session.out);
  session.out.console.Write("\a");
  WriteLocalAt(session.out, "Error reading System File!!", kMessageRow, kMessageCol, kMessageAttr);
  // The pause comes before the throw so the message stays up for up to 3 seconds; a local key cuts
  // it short.
  PauseForLocalKey(session.in, session.run, kPauseSeconds);
  throw platform::Fault(number, line, detail);
}

// The BBS has no connection for this node: nothing to run a door for.
[[noreturn]] void EndWithoutConnection(Session& session) {
  LogForSysop(session.run, "PCBOARD.SYS " + session.run.info.dropFilePath + " has no connect speed: the door ends");
  EndRun(1);
}

[[noreturn]] void PcbSysUnreadable(Session& session) {
  session.out.console.Write("\a");
  ShowLocalOnly(session.out, session.run, "Error reading PCBOARD.SYS", 0, 0, 0x0F, true);
  PauseForLocalKey(session.in, session.run, kPcbSysPauseSeconds);
  EndRun(1);
}
}  // namespace

void CheckDropFile(Session& session, const std::string& path, int line) {
  if (platform::FindFileAnyCase(path)) return;
  // This is reached only when no file of any case matches. A path that exists but is not a regular
  // file, such as a directory, gets the access fault instead of not-found.
  if (const auto kind = platform::IrregularKind(path)) {
    DropFileFault(session, platform::kFaultPathFileAccess, line,
                  "drop file " + path + " is " + *kind + ", not a regular file: refused");
  }
  DropFileFault(session, platform::kFaultFileNotFound, line, "drop file " + path + " not found");
}

void ReadCheckedDropFile(Session& session, DropFileKind kind) {
  const DropFileFormat& format = *FormatOf(kind);
  CheckDropFile(session, session.run.info.dropFilePath, format.checkLine);
  // A kRead result returns with session.run.info filled by the reader. The two failure results end
  // the run through the helpers above with exit code 1.
  switch (format.read(session.run.info, session.run.clock)) {
    case DropFileRead::kRead: return;
    case DropFileRead::kNoConnection: EndWithoutConnection(session);
    case DropFileRead::kNoPcboardSys: PcbSysUnreadable(session);
  }
}

void CheckCallerNamed(Session& session) {
  // Control characters become blanks before trimming, so a name made only of such bytes counts as
  // no name; the fault then reports place 0.
  if (!Trim(BlankControls(session.run.info.userName)).empty()) return;
  DropFileFault(session, platform::kFaultPathFileAccess, 0,
                "drop file " + session.run.info.dropFilePath + " gives no caller name (empty or damaged)");
}

}  // namespace tovrak
