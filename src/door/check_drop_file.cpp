#include "door/check_drop_file.h"

#include "door/door_exit.h"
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
constexpr int kPcbSysPauseSeconds = 4;

// The sysop's screen for a drop file the door cannot use, then the fault,
// whose report names the file.
[[noreturn]] void DropFileFault(Door& door, int number, int line, const std::string& detail) {
  ClearLocalScreen(door.out);
  door.out.console.Write("\a");
  WriteLocalAt(door.out, "Error reading System File!!", kMessageRow, kMessageCol, kMessageAttr);
  PauseForLocalKey(door.in, door.run, kPauseSeconds);
  throw platform::Fault(number, line, detail);
}

// The BBS has no connection for this node: nothing to run a door for.
[[noreturn]] void EndWithoutConnection(Door& door) {
  LogForSysop(door.run, "PCBOARD.SYS " + door.run.info.dropFilePath + " has no connect speed: the door ends");
  throw DoorExit{1};
}

[[noreturn]] void PcbSysUnreadable(Door& door) {
  door.out.console.Write("\a");
  ShowLocalOnly(door.out, door.run, "Error reading PCBOARD.SYS", 0, 0, 0x0F, true);
  PauseForLocalKey(door.in, door.run, kPcbSysPauseSeconds);
  throw DoorExit{1};
}
}  // namespace

void CheckDropFile(Door& door, const std::string& path, int line) {
  if (platform::FindFileAnyCase(path)) return;
  if (const auto kind = platform::IrregularKind(path)) {
    DropFileFault(door, platform::kFaultPathFileAccess, line,
                  "drop file " + path + " is " + *kind + ", not a regular file: refused");
  }
  DropFileFault(door, platform::kFaultFileNotFound, line, "drop file " + path + " not found");
}

void ReadCheckedDropFile(Door& door, DropFileKind kind) {
  const DropFileFormat& format = *FormatOf(kind);
  CheckDropFile(door, door.run.info.dropFilePath, format.checkLine);
  switch (format.read(door.run.info, door.run.clock)) {
    case DropFileRead::kRead: return;
    case DropFileRead::kNoConnection: EndWithoutConnection(door);
    case DropFileRead::kNoPcboardSys: PcbSysUnreadable(door);
  }
}

void CheckCallerNamed(Door& door) {
  if (!Trim(BlankControls(door.run.info.userName)).empty()) return;
  DropFileFault(door, platform::kFaultPathFileAccess, 0,
                "drop file " + door.run.info.dropFilePath + " gives no caller name (empty or damaged)");
}

}  // namespace tovrak
