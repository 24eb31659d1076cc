// The caller's record in the player file and the table of all players.
#pragma once

#include <string>

#include "door/session.h"
#include "formats/config/game_options.h"
#include "platform/files/record_file.h"
#include "records/player_file_state.h"

namespace tovrak {

enum class PlayerLookup {
  kExisting,     // the caller's record was there: it must be admitted (AdmitPlayer)
  kAdded,        // a new record: the caller is admitted to a first game
  kMonthClosed,  // the month was closed and the file emptied: count the
                 // waiting messages again, then look again
};

// Finds the caller's record or appends one, under the player file's lock so
// that two nodes never add one player twice. In the first game of a run a
// file of an earlier month is closed first (MonthlyCheck).
PlayerLookup FindOrAddPlayer(Session& session, const GameOptions& options, PlayerFileState& records, bool firstGame);

// Adds the finished game (won, or lost) to every record of the caller's name,
// each as it stands now, so that a game another node finished for the same
// player is kept; the caller's won, lost and percentage then come from the
// caller's record.
void StoreGameResult(const GameOptions& options, PlayerFileState& records, bool won);

// Loads and sorts the table of players; the door's own record and records
// that are not sound are left out (excluded entries).
void LoadPlayerTable(PlayerFileState& records);

// Flips the caller's colour choice and stores it in the caller's record.
void ToggleAnsiPreference(RunState& run, const GameOptions& options, PlayerFileState& records);

// Pieces the admission shares. Each runs under the player file's lock.
//
// Finds the caller's record: the one at playerRecNo when it still is the
// caller's (another node may have emptied the file for a new month), else the
// first sound one of the caller's name, else one kept in the buffer only. Sets
// playerRecNo and the buffer; false when the caller has no record.
bool LocateCaller(const GameOptions& options, PlayerFileState& records, const platform::RecordFile& file);
// Appends a new record for the caller and makes it the buffer. In a file that
// ends inside a record, the record is kept in the buffer only (playerRecNo 0,
// bufferOnly).
void AddCallerRecord(const RunState& run, const GameOptions& options, PlayerFileState& records, platform::RecordFile& file);
// Writes the buffer back as the caller's record, when it is kept in the file.
void StoreCallerRecord(PlayerFileState& records, platform::RecordFile& file);
// Once the caller is admitted: the current-player items and the colour
// choice from the buffer.
void FillCurrentPlayer(RunState& run, PlayerFileState& records);

}  // namespace tovrak
