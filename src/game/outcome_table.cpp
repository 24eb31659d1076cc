/*
 * Maps each face of a ten-sided die to an outcome, and each outcome to its banner text and its
 * play, using one table that is searched in order. OutcomeOfFace turns a face into an outcome.
 * OutcomeRowOf turns that outcome back into its row, so a caller can show the banner and run the
 * play.
 */
#include "game/outcome_table.h"

#include "game/plays.h"

namespace tovrak {

namespace {
// Sets one bit per face, and a second face of 0 adds no bit: Faces(5, 8) is (1 << 5) | (1 << 8) =
// 32 + 256 = 288.
constexpr int Faces(int first, int second = 0) { return (1 << first) | (second != 0 ? 1 << second : 0); }

// The plays without a field roll draw nothing.
template <PlayResult (*kPlay)(GameState&)>
PlayResult NoDraw(GameState& state, RandomGenerator&) {
  return kPlay(state);
}

constexpr OutcomeRow kOutcomes[] = {
    {Outcome::kSingle, Faces(1), {"", "  Single   ", ""}, NoDraw<PlaySingle>},
    {Outcome::kDouble, Faces(2), {"", "  Double   ", ""}, NoDraw<PlayDouble>},
    {Outcome::kTriple, Faces(3), {"", "  Triple   ", ""}, NoDraw<PlayTriple>},
    {Outcome::kHomeRun, Faces(4), {"   Home    ", "", "    Run    "}, NoDraw<PlayHomeRun>},
    {Outcome::kGroundBall, Faces(5, 8), {"  Ground   ", "", "   Ball    "}, PlayGroundBall},
    {Outcome::kFlyBall, Faces(6, 9), {"    Fly    ", "", "    Ball   "}, PlayFlyBall},
    {Outcome::kWalk, Faces(7), {"", "   Walk    ", ""}, NoDraw<PlayWalk>},
    {Outcome::kStrikeOut, Faces(10), {"  Strike   ", "", "    Out    "}, NoDraw<PlayStrikeOut>},
};
}  // namespace

const OutcomeRow* OutcomeRowOf(Outcome outcome) {
  for (const OutcomeRow& row : kOutcomes) {
    if (row.outcome == outcome) return &row;
  }
  return nullptr;
}

Outcome OutcomeOfFace(int face) {
  // A face outside 1 to 10 returns kNone before the bit test, so a negative face never reaches the
  // shift.
  if (face < 1 || face > 10) return Outcome::kNone;
  for (const OutcomeRow& row : kOutcomes) {
    if ((row.faces & (1 << face)) != 0) return row.outcome;
  }
  return Outcome::kNone;
}

}  // namespace tovrak
