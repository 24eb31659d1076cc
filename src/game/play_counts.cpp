#include "game/play_counts.h"

#include "game/scoreboard.h"

namespace tovrak {

void ScoreRun(Game& game) {
  GameState& s = game.state;
  s.inningRuns += 1;
  if (s.inning >= 1 && s.inning <= 9) s.userLine[s.inning] = s.inningRuns;
  s.userRuns += 1;
}

void AddHit(Game& game) {
  game.state.userHits += 1;
  ShowHits(game);
}

void AddOut(Game& game, int count) {
  game.state.outs += count;
  ShowOuts(game);
}

}  // namespace tovrak
