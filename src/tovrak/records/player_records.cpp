// The player file is not kept yet: until it is, the caller's counts live for
// this run only, starting from a new record (no games won or lost).
#include "tovrak/records/player_records.h"

namespace tovrak {

bool FindOrAddPlayer(Game& game) {
  CurrentPlayer& player = game.player;
  if (player.playerRecNo != 0) return true;
  player.playerRecNo = 1;
  player.currentTodayGames = 1;
  player.currentWon = 0;
  player.currentLost = 0;
  player.currentPct = "0.000";
  game.door.info.colourOn = -1;
  return false;
}

void LoadPlayerTable(Game&, bool) {}

void ToggleAnsiPreference(Game& game) {
  CallerInfo& info = game.door.info;
  info.colourOn = info.colourOn == 0 ? -1 : 0;
}

}  // namespace tovrak
