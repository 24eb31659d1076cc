// The month's standings: the in-door top-players screen and the plain and
// ANSI top-players bulletins, all from the loaded player table.
#pragma once

#include <string>
#include <vector>

#include "door/session.h"
#include "formats/config/game_options.h"
#include "formats/records/player_table.h"

namespace tovrak {

// " Creating Bulletins...... " blinking on row 23, then a second's pause.
void ShowCreatingBulletins(Session& session);

// Rewrites the bulletins at TopPlayersAscPath and TopPlayersAnsPath (each
// unless "NONE") with every listed player of the table.
void WriteTopPlayersBulletins(Session& session, const GameOptions& options, const PlayerTable& table);

// The top-players screen, page by page (at most TopPlayersMax players), then
// the Hall of Fame file.
void ShowTopPlayers(Session& session, const PlayerTable& table, int topPlayersMax);

// The bulletins' layout, also that of the league's version of them: the
// blanks in front of each player's line, and the headings after the name's.
inline const std::string kBulletinIndent(9, ' ');
inline const std::string kBulletinColumns = "  Won    Lost    PCT    Last On";

// Writes the bulletin at `path` (as WriteBulletin): `header`, then a line for
// each player the lists show, up to the first name beginning with "..":
// `prefix` and his BulletinEntry. A line at a time: the list is never held
// as text.
void WritePlayersBulletin(const RunState& run, const std::string& path, const std::vector<std::string>& header,
                          const PlayerTable& table, const std::string& prefix);

// A player's line in the bulletins, after its 9 leading blanks: name (30),
// won, lost, percentage and last-on date in their columns.
std::string BulletinEntry(const PlayerTableEntry& entry);

}  // namespace tovrak
