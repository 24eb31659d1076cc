/*
 * Cuts a trailing partial record off a record file and, when any bytes were removed, logs their
 * count for the sysop.
 */
#include "door/mend_record_file.h"

#include <string>

#include "door/local_message.h"

namespace tovrak {

void MendRecordFile(const RunState& run, platform::RecordFile& file) {
  const int64_t cut = file.CutPartRecord();
  if (cut == 0) return;
  LogForSysop(run, "The file " + file.Path() + " ended in " + std::to_string(cut) +
                       " bytes of a record cut short: they are cut off");
}

}  // namespace tovrak
