/*
 * Decides whether the player file is damaged from FindPlayerFileDamage's verdict on the file and
 * its record 1, and names the damage to the sysop only the first time in a run.
 */
#include "records/player_file_damage.h"

#include <string>

#include "door/local_message.h"

namespace tovrak {

bool PlayerFileDamaged(const RunState& run, PlayerFileState& records, const platform::RecordFile& file,
                       const std::optional<PlayerRecord>& first) {
  const PlayerFileDamage damage = FindPlayerFileDamage(file, first);
  if (damage == PlayerFileDamage::kNone) return false;
  // The flag lives in the run's PlayerFileState, so later checks in the run still return true but
  // log nothing.
  if (!records.damageLogged) {
    records.damageLogged = true;
    LogForSysop(run, "The player file " + file.Path() + " is damaged (" +
                          (damage == PlayerFileDamage::kCut ? "its length is not a whole number of records"
                                                            : "record 1 is not a player's") +
                          "): it is left as it is, and its damaged records are not listed");
  }
  return true;
}

}  // namespace tovrak
