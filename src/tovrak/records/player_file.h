// The player file TOVRAK.USR on disk: opened for one use, read and written a
// record at a time, each under a lock of that record.
#pragma once

#include <cstdint>
#include <string>

#include "platform/record_file.h"
#include "quorvax/door.h"
#include "tovrak/records/player_record.h"

namespace tovrak {

// Opens the player file for reading and writing, creating it empty when
// there is none.
platform::RecordFile OpenPlayerFile();

PlayerRecord ReadPlayerRecord(const platform::RecordFile& file, int64_t number);
// Writes record `number`, in place or as the next one after the last.
void WritePlayerRecord(platform::RecordFile& file, int64_t number, const PlayerRecord& record);

// Empties the player file (kept, not deleted, so that no node ever writes
// into a file that is gone). Does nothing when there is none.
void EmptyPlayerFile();

// Two player names are the same player when they are equal in capitals
// without trailing blanks; a leading blank makes another player.
bool SamePlayer(const std::string& a, const std::string& b);

// Today as the player file keeps it: mm-dd-yy, and the month alone (mm).
std::string TodayOnDate(const Door& door);
std::string MonthText(const Door& door);

}  // namespace tovrak
