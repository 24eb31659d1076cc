/*
 * Opens the player file by its record length and reads or writes one record at a time, each under
 * a lock on that record held only during the call, reads shared and writes with the default kind;
 * also empties the file in place, compares names and gives today's date as the file keeps it.
 */
#include "tovrak/records/player_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/dos_files.h"
#include "platform/fault.h"
#include "quorvax/text_util.h"
#include "tovrak/records/run_records.h"

namespace tovrak {

platform::RecordFile OpenPlayerFile() {
  return platform::RecordFile(kPlayerFileName, kPlayerRecordLength,
                              {.open = platform::RecordOpen::kCreate, .place = kPlaceRecords});
}

PlayerRecord ReadPlayerRecord(const platform::RecordFile& file, int64_t number) {
  const platform::RecordLock lock = file.LockRecord(number, platform::LockKind::kShared);
  return DecodePlayerRecord(file.Read(number));
}

void WritePlayerRecord(platform::RecordFile& file, int64_t number, const PlayerRecord& record) {
  const platform::RecordLock lock = file.LockRecord(number);
  file.Write(number, EncodePlayerRecord(record));
}

void EmptyPlayerFile() {
  const auto path = platform::FindDosFile(kPlayerFileName);
  // A missing file is left alone; a failed truncate throws with errno, the records place and the
  // path.
  if (path && truncate(path->c_str(), 0) != 0) platform::ThrowErrno(errno, kPlaceRecords, *path);
}

bool SamePlayer(const std::string& a, const std::string& b) { return ToUpper(TrimRight(a)) == ToUpper(TrimRight(b)); }

std::string TodayOnDate(const Door& door) {
  const platform::WallTime now = door.clock.Now();
  char text[16];
  // % 100 keeps each field to two digits, so a four-digit year gives its last two.
  std::snprintf(text, sizeof text, "%02d-%02d-%02d", now.month % 100, now.day % 100, now.year % 100);
  return text;
}

std::string MonthText(const Door& door) { return TodayOnDate(door).substr(0, 2); }

}  // namespace tovrak
