// The caller's record in the player file and the table of all players.
#pragma once

#include "tovrak/game/game.h"

namespace tovrak {

// Finds the caller's record (or adds one) and sets playerRecNo. Returns true
// when the record already existed: it must then be admitted (AdmitPlayer); a
// new record is admitted to its first game at once.
bool FindOrAddPlayer(Game& game);

// Recomputes currentPct from currentWon and currentLost: "0.000" without
// wins, "1.000" without losses, else a blank, a point and three digits.
void FormatWinPct(CurrentPlayer& player);

// Loads and sorts the table of players; with `writeBack` the caller's counts
// are stored in the caller's record first.
void LoadPlayerTable(Game& game, bool writeBack);

// Flips the caller's colour choice and stores it in the caller's record.
void ToggleAnsiPreference(Game& game);

}  // namespace tovrak
