// The month's standings: the in-door top-players screen and the plain and
// ANSI top-players bulletins, all from the loaded player table.
#pragma once

#include <string>

#include "door/door.h"
#include "door/game_options.h"
#include "records/player_table.h"

namespace tovrak {

// " Creating Bulletins...... " blinking on row 23, then a second's pause.
void ShowCreatingBulletins(Door& door);

// Rewrites the bulletins at TopPlayersAscPath and TopPlayersAnsPath (each
// unless "NONE") with every listed player of the table.
void WriteTopPlayersBulletins(Door& door, const GameOptions& options, const PlayerTable& table);

// The top-players screen, page by page (at most TopPlayersMax players), then
// the Hall of Fame file.
void ShowTopPlayers(Door& door, const PlayerTable& table, int topPlayersMax);

// A player's line in the bulletins, after its 9 leading blanks: name (30),
// won, lost, percentage and last-on date in their columns.
std::string BulletinEntry(const PlayerTableEntry& entry);

}  // namespace tovrak
