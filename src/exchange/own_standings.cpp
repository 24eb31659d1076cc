/*
 * Collects this BBS's standing records from the league file as raw strings, reading the file only
 * while the door's lock file for it is held.
 */
#include "exchange/own_standings.h"

#include "core/league_name.h"
#include "formats/league/standing_record.h"
#include "platform/files/dos_path.h"
#include "platform/files/lock_file.h"
#include "platform/files/record_file.h"

namespace tovrak::exchange {

std::optional<std::vector<std::string>> OwnStandings(platform::Clock& clock, const std::string& bbsName) {
  const auto path = platform::FindFileAnyCase(kStandingsFileName);
  // A missing file gives nothing at all, which differs from an empty list for a file with no
  // matching records.
  if (!path) return std::nullopt;
  platform::LockFile lock(kStandingsFileName, clock, kPlaceStandings);
  // The hold lasts until return, and the record file is opened only after the lock is taken.
  const platform::LockFile::Hold hold = lock.Lock();
  const platform::RecordFile file(*path, kStandingRecordLength, {.place = kPlaceStandings, .clock = &clock});
  std::vector<std::string> own;
  // Starts at record 2, so record 1 is never returned.
  for (int64_t number = 2; number <= file.RecordCount(); ++number) {
    const std::vector<uint8_t> bytes = file.Read(number);
    if (SameBbs(DecodeStanding(bytes).playerBbs, bbsName)) own.emplace_back(bytes.begin(), bytes.end());
  }
  return own;
}

}  // namespace tovrak::exchange
