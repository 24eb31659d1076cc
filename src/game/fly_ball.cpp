// The fly ball: a sacrifice fly, runners holding, or the batter out.
#include "door/time_ops.h"
#include "game/banners.h"
#include "game/bases.h"
#include "game/play_counts.h"
#include "game/plays.h"

namespace tovrak {

void PlayFlyBall(Game& game) {
  DrawFieldRoll(game);
  GameState& s = game.state;
  if (s.outs < 2 && s.fieldRoll == 3 && s.onThird != 0) {
    ShowBanner(game, {{17, " Sacrifice "}, {19, "    Fly    "}}, 42);
    Delay(game.door, 2);
    ScoreRun(game);
    s.onThird = 0;
    AddOut(game, 1);
  } else if (s.outs < 2 && AnyRunner(s)) {
    ShowBanner(game, {{17, " Runner(s) "}, {19, "  Holding  "}}, 42);
    AddOut(game, 1);
    Delay(game.door, 2);
  } else {
    AddOut(game, 1);
  }
}

}  // namespace tovrak
