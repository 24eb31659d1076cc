// The ground-ball table and the double play.
#include "door/time_ops.h"
#include "game/banners.h"
#include "game/bases.h"
#include "game/play_counts.h"
#include "game/plays.h"

namespace tovrak {

namespace {
enum class Fielding { kDoublePlay, kRunnersMoveUp, kRunnersHolding };

constexpr int Rolls(int first, int second = 0) { return (1 << first) | (second != 0 ? 1 << second : 0); }

struct GroundBallRow {
  int rolls;   // the field rolls the row is for, one bit each
  int before;  // the bases as they must be
  Fielding play;
  int after;
  int runs;  // a run scores only while the outs after the play are 2 or fewer
};

// Every row needs fewer than 2 outs; the first match is played. No match: the batter is out.
constexpr GroundBallRow kGroundBall[] = {
    {Rolls(3), kFirst, Fielding::kDoublePlay, 0, 0},
    {Rolls(3), kFirst | kSecond, Fielding::kDoublePlay, kThird, 0},
    {Rolls(3), kFirst | kThird, Fielding::kDoublePlay, 0, 1},
    {Rolls(1), kFirst, Fielding::kRunnersMoveUp, kSecond, 0},
    {Rolls(1), kFirst | kSecond, Fielding::kRunnersMoveUp, kSecond | kThird, 0},
    {Rolls(1), kFirst | kSecond | kThird, Fielding::kRunnersMoveUp, kSecond | kThird, 1},
    {Rolls(1), kSecond, Fielding::kRunnersMoveUp, kThird, 0},
    {Rolls(1), kSecond | kThird, Fielding::kRunnersMoveUp, kThird, 1},
    {Rolls(1), kThird, Fielding::kRunnersMoveUp, 0, 1},
    {Rolls(2, 3), kSecond | kThird, Fielding::kRunnersHolding, kSecond | kThird, 0},
    {Rolls(2, 3), kThird, Fielding::kRunnersHolding, kThird, 0},
    {Rolls(2, 3), kSecond, Fielding::kRunnersHolding, kSecond, 0},
};

const GroundBallRow* FindRow(const GameState& s) {
  if (s.outs >= 2) return nullptr;
  for (const GroundBallRow& row : kGroundBall) {
    if ((row.rolls & (1 << s.fieldRoll)) != 0 && row.before == Bases(s)) return &row;
  }
  return nullptr;
}

void ScoreIfInPlay(Game& game, int runs) {
  if (runs != 0 && game.state.outs <= 2) ScoreRun(game);
}

void PlayRow(Game& game, const GroundBallRow& row) {
  switch (row.play) {
    case Fielding::kDoublePlay:
      DoublePlay(game);
      SetBases(game.state, row.after);
      ScoreIfInPlay(game, row.runs);
      break;
    case Fielding::kRunnersMoveUp:
      ShowBanner(game, {{17, "  Runners  "}, {18, "    Move   "}, {19, "     Up    "}}, 42);
      Delay(game.door, 2);
      SetBases(game.state, row.after);
      AddOut(game, 1);
      ScoreIfInPlay(game, row.runs);
      break;
    case Fielding::kRunnersHolding:
      ShowBanner(game, {{17, " Runner(s) "}, {19, "  Holding  "}}, 42);
      Delay(game.door, 2);
      AddOut(game, 1);
      break;
  }
}
}  // namespace

void DoublePlay(Game& game) {
  AddOut(game, 2);
  ShowBanner(game, {{17, "   Double  "}, {19, "    Play   "}}, 42);
  Delay(game.door, 2);
}

void PlayGroundBall(Game& game) {
  DrawFieldRoll(game);
  const GroundBallRow* row = FindRow(game.state);
  if (row != nullptr) {
    PlayRow(game, *row);
  } else {
    AddOut(game, 1);
  }
}

}  // namespace tovrak
