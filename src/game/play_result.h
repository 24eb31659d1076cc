// What a play did: the rules return it, a view shows it.
#pragma once

namespace tovrak {

// Each kind of play has its own way of being shown: banner, pause and cells.
enum class Play {
  kNothing,              // no play: the choice was not on offer, or none was made
  kHit,                  // single to home run
  kWalk,
  kOut,                  // the batter simply out: strike-out, ground ball or fly ball
  kDoublePlay,
  kRunnersMoveUp,        // ground ball
  kRunnersHolding,       // ground ball
  kFlyRunnersHolding,    // fly ball: the out is shown before the pause
  kSacrificeFly,
  kNoBunt,               // ENTER at the bunt menu, or the squeeze without a runner on third
  kSacrificeNotOffered,
  kSacrifice,            // successful: the runners move up
  kRunnerThrownOut,      // the failed sacrifice
  kSqueeze,              // successful: the runner from third scores
  kSqueezeOut,           // the runner from third is out
  kStolen,
  kCaughtStealing,
};

// The play and what it changed; the state holds the bases and the counts after it.
struct PlayResult {
  Play play = Play::kNothing;
  int runs = 0;  // runs the play scored
  int outs = 0;  // outs the play made
};

}  // namespace tovrak
