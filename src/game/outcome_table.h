// The dice table: for each outcome of a roll, the die faces that give it, its
// blinking result banner and its play.
#pragma once

#include <array>
#include <string_view>

#include "game/game_state.h"
#include "game/outcome.h"
#include "game/play_result.h"
#include "game/random.h"

namespace tovrak {

struct OutcomeRow {
  Outcome outcome;
  int faces;  // the die's faces (1 to 10) that give it, one bit each
  std::array<std::string_view, 3> banner;  // rows 17 to 19 at column 29; an empty text leaves the row alone
  PlayResult (*play)(GameState&, RandomGenerator&);
};

// The row of `outcome`; none for Outcome::kNone.
const OutcomeRow* OutcomeRowOf(Outcome outcome);

// The outcome a face of the ten-sided die gives; kNone for no face.
Outcome OutcomeOfFace(int face);

}  // namespace tovrak
