/*
 * Rewrites bulletin files. The list form hands its lines to the line-source form, which replaces
 * the file while holding the lock beside it, inside SkipOnFault under the bulletin's name.
 */
#include "records/bulletin_file.h"

#include "platform/files/text_file.h"
#include "platform/files/lock_file.h"
#include "door/local_message.h"

namespace tovrak {

void WriteBulletin(const RunState& run, const std::string& path, const std::vector<std::string>& lines) {
  WriteBulletinFrom(run, path, platform::LinesOf(lines));
}

void WriteBulletinFrom(const RunState& run, const std::string& path, const platform::TextLineSource& lines) {
  SkipOnFault(run, "Bulletin " + path, [&run, &path, &lines] {
    platform::LockFile lock(path, run.clock);
    // The hold must live until the replace returns, so the lock covers the whole write.
    const platform::LockFile::Hold hold = lock.Lock();
    platform::ReplaceTextFileFrom(path, lines);
  });
}

}  // namespace tovrak
