#include "door/check_drop_file.h"

#include "door/door_exit.h"
#include "dropfiles/drop_file_select.h"
#include "platform/dos_files.h"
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
  ClearLocalScreen(door);
  door.console.Write("\a");
  WriteLocalAt(door, "Error reading System File!!", kMessageRow, kMessageCol, kMessageAttr);
  PauseForLocalKey(door, kPauseSeconds);
  throw platform::Fault(number, line, detail);
}

// The BBS has no connection for this node: nothing to run a door for.
[[noreturn]] void EndWithoutConnection(Door& door) {
  LogForSysop(door, "PCBOARD.SYS " + door.info.dropFilePath + " has no connect speed: the door ends");
  throw DoorExit{1};
}

[[noreturn]] void PcbSysUnreadable(Door& door) {
  door.console.Write("\a");
  ShowLocalOnly(door, "Error reading PCBOARD.SYS", 0, 0, 0x0F, true);
  PauseForLocalKey(door, kPcbSysPauseSeconds);
  throw DoorExit{1};
}
}  // namespace

void CheckDropFile(Door& door, const std::string& path, int line) {
  if (platform::FindDosFile(path)) return;
  DropFileFault(door, platform::kFaultFileNotFound, line, "drop file " + path + " not found");
}

void ReadCheckedDropFile(Door& door, DropFileKind kind) {
  const DropFileFormat& format = *FormatOf(kind);
  CheckDropFile(door, door.info.dropFilePath, format.checkLine);
  switch (format.read(door.info, door.clock)) {
    case DropFileRead::kRead: return;
    case DropFileRead::kNoConnection: EndWithoutConnection(door);
    case DropFileRead::kNoPcboardSys: PcbSysUnreadable(door);
  }
}

void CheckCallerNamed(Door& door) {
  if (!Trim(BlankControls(door.info.userName)).empty()) return;
  DropFileFault(door, platform::kFaultPathFileAccess, 0,
                "drop file " + door.info.dropFilePath + " gives no caller name (empty or damaged)");
}

}  // namespace tovrak
