// What every drop-file format gives the door: its reader, its writer and the
// place a fault of its reading reports. Start-up and the end of the run find
// a format by its kind (drop_file_select.h) and use it through this.
#pragma once

#include "core/caller_info.h"
#include "core/drop_file_kind.h"
#include "platform/clock.h"

namespace tovrak {

// How a read ended when it did not fault. The PCBoard formats may find the
// node without a caller (no connect speed) or USERS.SYS without the
// PCBOARD.SYS it needs; the door then ends the run.
enum class DropFileRead { kRead, kNoConnection, kNoPcboardSys };

// A reader fills the record from info.dropFilePath (found whatever its case);
// a file gone since the door looked for it is fault 53 at its check line.
using DropFileReader = DropFileRead (*)(CallerInfo& info, platform::Clock& clock);
// A writer gives the BBS back the file the reader read, with the changed
// values. Throws Fault when it cannot be written.
using DropFileWriter = void (*)(const CallerInfo& info, platform::Clock& clock);

struct DropFileFormat {
  DropFileKind kind;
  int checkLine;  // the place a missing file's fault reports
  DropFileReader read;
  DropFileWriter write;  // nullptr: never written back
};

}  // namespace tovrak
