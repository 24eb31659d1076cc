// The month's standings: the in-door top-players screen and the plain and
// ANSI top-players bulletins, all from the loaded player table.
#pragma once

#include <string>

#include "game/game.h"
#include "records/run_records.h"

namespace tovrak {

// " Creating Bulletins...... " blinking on row 23, then a second's pause.
void ShowCreatingBulletins(Game& game);

// Rewrites the bulletins at TopPlayersAscPath and TopPlayersAnsPath (each
// unless "NONE") with every listed player of the table.
void WriteTopPlayersBulletins(Game& game, RunRecords& records);

// The top-players screen, page by page, then the Hall of Fame file; with the
// league on, its standings instead.
void ShowTopPlayers(Game& game, RunRecords& records);

// A player's line in the bulletins, after its 9 leading blanks: name (30),
// won, lost, percentage and last-on date in their columns.
std::string BulletinEntry(const PlayerTableEntry& entry);

}  // namespace tovrak
