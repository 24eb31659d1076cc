// The games of one run: the player record, the instructions, a game, its
// result, and the offer of another.
#pragma once

#include <array>
#include <string>

#include "game/game.h"
#include "game/turn_loop.h"
#include "records/player_file_state.h"

namespace tovrak {

// Reads the nine batters from TOVRAK.ROS: each cut or padded to 33 characters.
// A missing file or one of fewer than 9 lines is a fault. [1..9] hold them.
std::array<std::string, 10> ReadRoster();

// Plays games until the caller declines another, reaches the day's limit or
// runs out of time. Never returns: each of these asks for the way out (RequestLeave).
[[noreturn]] void RunGames(Game& game, PlayerFileState& records);

// "Want Instructions?" until it is answered; ENTER takes the configured
// default (InstructionsDefault).
void InstructionPrompt(Game& game);

// Shows the game's end, counts it for the player and stores it.
void FinishGame(Session& session, const GameOptions& options, PlayerFileState& records, GameEnd end);

// The another-game prompt: returns when the caller wants another game, else
// asks for the way out.
void OfferAnotherGame(Game& game);

}  // namespace tovrak
