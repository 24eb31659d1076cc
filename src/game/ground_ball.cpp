// The ground-ball table.
#include "game/bases.h"
#include "game/play_counts.h"
#include "game/plays.h"

namespace tovrak {

namespace {
constexpr int Rolls(int first, int second = 0) { return (1 << first) | (second != 0 ? 1 << second : 0); }

struct GroundBallRow {
  int rolls;   // the field rolls the row is for, one bit each
  int before;  // the bases as they must be
  Play play;  // a double play, runners moving up or runners holding
  int after;
  int runs;  // a run scores only while the outs after the play are 2 or fewer
};

// Every row needs fewer than 2 outs; the first match is played. No match: the batter is out.
constexpr GroundBallRow kGroundBall[] = {
    {Rolls(3), kFirst, Play::kDoublePlay, 0, 0},
    {Rolls(3), kFirst | kSecond, Play::kDoublePlay, kThird, 0},
    {Rolls(3), kFirst | kThird, Play::kDoublePlay, 0, 1},
    {Rolls(1), kFirst, Play::kRunnersMoveUp, kSecond, 0},
    {Rolls(1), kFirst | kSecond, Play::kRunnersMoveUp, kSecond | kThird, 0},
    {Rolls(1), kFirst | kSecond | kThird, Play::kRunnersMoveUp, kSecond | kThird, 1},
    {Rolls(1), kSecond, Play::kRunnersMoveUp, kThird, 0},
    {Rolls(1), kSecond | kThird, Play::kRunnersMoveUp, kThird, 1},
    {Rolls(1), kThird, Play::kRunnersMoveUp, 0, 1},
    {Rolls(2, 3), kSecond | kThird, Play::kRunnersHolding, kSecond | kThird, 0},
    {Rolls(2, 3), kThird, Play::kRunnersHolding, kThird, 0},
    {Rolls(2, 3), kSecond, Play::kRunnersHolding, kSecond, 0},
};

const GroundBallRow* FindRow(const GameState& s) {
  if (s.outs >= 2) return nullptr;
  for (const GroundBallRow& row : kGroundBall) {
    if ((row.rolls & (1 << s.fieldRoll)) != 0 && row.before == Bases(s)) return &row;
  }
  return nullptr;
}

}  // namespace

PlayResult PlayGroundBall(GameState& s, RandomGenerator& random) {
  DrawFieldRoll(s, random);
  PlayResult result{.play = Play::kOut};
  const GroundBallRow* row = FindRow(s);
  if (row == nullptr) {
    AddOut(s, result, 1);
    return result;
  }
  result.play = row->play;
  AddOut(s, result, row->play == Play::kDoublePlay ? 2 : 1);
  SetBases(s, row->after);
  if (row->runs != 0 && s.outs <= 2) ScoreRun(s, result);
  return result;
}

}  // namespace tovrak
