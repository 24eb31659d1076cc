/*
 * Resolves a configured bulletin path and replaces a bulletin's lines while its lock file is held.
 */
#include "tovrak/records/bulletin_file.h"

#include "platform/dos_files.h"
#include "platform/lock_file.h"
#include "quorvax/text_util.h"

namespace tovrak {

std::optional<std::string> BulletinPath(const std::string& configured) {
  std::string path = TrimRight(configured);
  // After trimming, empty or "none" in any case means no bulletin.
  if (path.empty() || ToUpper(path) == "NONE") return std::nullopt;
  return path;
}

void WriteBulletin(const std::string& path, const std::vector<std::string>& lines, int place) {
  platform::LockFile lock(path, place);
  const platform::LockFile::Hold hold = lock.Lock();
  platform::ReplaceTextFile(path, lines);
}

}  // namespace tovrak
