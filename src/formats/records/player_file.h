// The player file TOVRAK.USR on disk: opened for one use, read and written a
// record at a time, each under a lock of that record.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formats/records/player_record.h"
#include "platform/clock.h"
#include "platform/files/record_file.h"

namespace tovrak {

// Fault places of the player records.
inline constexpr int kPlaceRecords = 400;

// Opens the player file for reading and writing, creating it empty when
// there is none; its lock waits run on `clock`.
platform::RecordFile OpenPlayerFile(platform::Clock& clock);

PlayerRecord ReadPlayerRecord(const platform::RecordFile& file, int64_t number);
// Writes record `number`, in place or as the next one after the last.
void WritePlayerRecord(platform::RecordFile& file, int64_t number, const PlayerRecord& record);

// Hands each whole record in turn to `visit` with its number, until `visit`
// returns false; all under one shared lock of the whole file, so that no
// node's record write is seen half done. The file is read a batch of records
// at a time: only the batch is held, however long the file.
void ForEachPlayer(const platform::RecordFile& file,
                   const std::function<bool(int64_t number, PlayerRecord& record)>& visit);

// Record `number` as it is now, changed by `change` and written back, all under
// an exclusive lock of the record, so that nothing another node stored in it
// meanwhile is lost. Nothing is written when `change` returns false. The
// record as it now stands.
PlayerRecord UpdatePlayerRecord(platform::RecordFile& file, int64_t number,
                                const std::function<bool(PlayerRecord&)>& change);

// What makes a player file one the door must not close, cut or rewrite.
enum class PlayerFileDamage {
  kNone,
  kCut,           // its length is not a whole number of records
  kUnsoundFirst,  // record 1 (`first`, read from it; none in an empty file) is not sound
};
PlayerFileDamage FindPlayerFileDamage(const platform::RecordFile& file, const std::optional<PlayerRecord>& first);

// Empties the player file (kept, not deleted, so that no node ever writes
// into a file that is gone). Does nothing when there is none.
void EmptyPlayerFile();

// Two player names are the same player when they are equal in capitals
// without trailing blanks; a leading blank makes another player.
bool SamePlayer(const std::string& a, const std::string& b);

// The name (in capitals, trailing blanks aside) of the first player of the
// player file whom the recipient name `typed` names (TypedNameFits with his
// league name), or nothing.
std::optional<std::string> FindInPlayerFile(platform::Clock& clock, const std::string& typed);

}  // namespace tovrak
