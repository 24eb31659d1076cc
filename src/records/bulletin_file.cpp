#include "records/bulletin_file.h"

#include "platform/dos_files.h"
#include "platform/fault.h"
#include "platform/lock_file.h"
#include "door/local_message.h"

namespace tovrak {

void WriteBulletin(const Run& run, const std::string& path, const std::vector<std::string>& lines) {
  WriteBulletinFrom(run, path, platform::LinesOf(lines));
}

void WriteBulletinFrom(const Run& run, const std::string& path, const platform::TextLineSource& lines) {
  try {
    platform::LockFile lock(path, run.clock);
    const platform::LockFile::Hold hold = lock.Lock();
    platform::ReplaceTextFileFrom(path, lines);
  } catch (const platform::Fault& fault) {
    LogForSysop(run, "Bulletin " + path + " not written: " + fault.what());
  }
}

}  // namespace tovrak
