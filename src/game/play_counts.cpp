/*
 * Updates the state's run and out counts and adds the same amounts to the play's result. A run
 * also sets the current inning's line-score cell.
 */
#include "game/play_counts.h"

namespace tovrak {

void ScoreRun(GameState& state, PlayResult& result) {
  state.inningRuns += 1;
  if (state.inning >= 1 && state.inning <= 9) state.userLine[state.inning] = state.inningRuns;
  state.userRuns += 1;
  result.runs += 1;
}

void AddOut(GameState& state, PlayResult& result, int count) {
  state.outs += count;
  result.outs += count;
}

}  // namespace tovrak
