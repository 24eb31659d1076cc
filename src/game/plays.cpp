#include "game/plays.h"

#include "game/bases.h"
#include "game/play_counts.h"

namespace tovrak {

namespace {
// Runners from third backwards, then the batter, advance `count` bases.
void Advance(Game& game, int count) {
  GameState& s = game.state;
  const int before = (Bases(s) << 1) | 1;  // bit b: someone on base b, the batter at 0
  int after = 0;
  for (int base = 3; base >= 0; --base) {
    if ((before & (1 << base)) == 0) continue;
    if (base + count > 3) {
      ScoreRun(game);
    } else {
      after |= 1 << (base + count);
    }
  }
  SetBases(s, after >> 1);
  AddHit(game);
}
}  // namespace

void PlaySingle(Game& game) { Advance(game, 1); }
void PlayDouble(Game& game) { Advance(game, 2); }
void PlayTriple(Game& game) { Advance(game, 3); }
void PlayHomeRun(Game& game) { Advance(game, 4); }

void PlayWalk(Game& game) {
  GameState& s = game.state;
  if (s.onFirst != 0) {
    if (s.onSecond != 0) {
      if (s.onThird != 0) ScoreRun(game);
      s.onThird = 1;
    }
    s.onSecond = 1;
  }
  s.onFirst = 1;
}

void PlayStrikeOut(Game& game) { AddOut(game, 1); }

void DrawFieldRoll(Game& game) { game.state.fieldRoll = game.random.Draw(3) + 1; }

void PlayOutcome(Game& game) {
  switch (game.state.outcome) {
    case 1:
      PlaySingle(game);
      break;
    case 2:
      PlayDouble(game);
      break;
    case 3:
      PlayTriple(game);
      break;
    case 4:
      PlayHomeRun(game);
      break;
    case 5:
    case 8:
      PlayGroundBall(game);
      break;
    case 6:
    case 9:
      PlayFlyBall(game);
      break;
    case 7:
      PlayWalk(game);
      break;
    case 10:
      PlayStrikeOut(game);
      break;
    default:
      break;
  }
}

}  // namespace tovrak
