// What a roll of the dice gives the batter.
#pragma once

namespace tovrak {

enum class Outcome {
  kNone,  // no roll yet
  kSingle,
  kDouble,
  kTriple,
  kHomeRun,
  kGroundBall,
  kFlyBall,
  kWalk,
  kStrikeOut,
};

}  // namespace tovrak
