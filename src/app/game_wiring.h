// How the main flow connects the game to the player records, the league and
// the message center, which the game itself knows nothing of.
#pragma once

#include "game/game.h"
#include "game/turn_loop.h"
#include "messages/message_visit.h"
#include "records/player_file_state.h"

namespace tovrak {

// A new message's recipient: among the league's players when the league is
// on (the caller confirms one), else in the player file (the local BBS).
RecipientFinder ProgramRecipients(Game& game);

// The turn loop's actions: the run's minutes, the caller's ANSI choice, the
// high scores and the message center.
TurnActions ProgramTurnActions(Game& game, PlayerFileState& records);

}  // namespace tovrak
