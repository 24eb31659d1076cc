// What the player records keep for a door run: the caller's counts, the
// record buffer, the player table, the admission's once-per-run flags, and
// the lock of the player file.
#pragma once

#include "platform/files/lock_file.h"
#include "core/current_player.h"
#include "formats/records/player_file.h"
#include "formats/records/player_record.h"
#include "formats/records/player_table.h"

namespace tovrak {

struct PlayerFileState {
  explicit PlayerFileState(platform::Clock& clockRef)
      : clock(clockRef), playerFileLock(kPlayerFileName, clockRef, kPlaceRecords) {}

  platform::Clock& clock;     // the run's: every wait on the player file runs on it
  CurrentPlayer player;       // the caller's counts, shown on the game screen
  PlayerRecord buffer;        // the record last read or written for the caller
  PlayerTable table;
  bool limitRetried = false;  // the day's limit was tested again after the carry-over
  bool carryOverDone = false; // the carry-over has been worked out for this run
  bool bufferOnly = false;    // the caller's record could not go into the file: it lives in the buffer
  bool damageLogged = false;  // TOVRAK.LOG has been told that the player file is damaged
  bool clockBackLogged = false;  // TOVRAK.LOG has been told that the clock is before the last close
  bool usageOffOwed = false;  // the usage log has this run's "(ON )" line and no "(OFF)" yet
  // Whole-file work on the player file (find or add, the table, the monthly
  // close) holds this lock; one per run, so holds nest.
  platform::LockFile playerFileLock;
};

}  // namespace tovrak
