/*
 * Shows a play's result on screen. ShowPlay sends steals, bunts and all other plays to three
 * views, and each view draws banners, outs, runners or runs from the state after the play.
 * PlayScreen bundles the output with a pause. The order of drawing around that pause decides what
 * the caller sees during it, such as whether the out count changes before or after the banner.
 */
#include "game/play_view.h"

#include "game/banners.h"
#include "game/scoreboard.h"
#include "screen/display_text.h"

namespace tovrak {

namespace {
void ShowHolding(Output& out) { ShowBanner(out, {{17, " Runner(s) "}, {19, "  Holding  "}}, 42); }

// The plays of a roll.
void ShowRollPlay(PlayScreen& screen, Play play, const GameState& s) {
  Output& out = screen.out;
  // Cases that break share the pause that follows the switch and then show the outs, so their
  // banner appears before the out count changes. Cases that return set their own order.
  switch (play) {
    case Play::kHit:
      ShowHits(out, s);
      return;
    case Play::kOut:
      ShowOuts(out, s);
      return;
    // The double play shows its outs first and only then its banner and pause.
    case Play::kDoublePlay:
      ShowOuts(out, s);
      ShowBanner(out, {{17, "   Double  "}, {19, "    Play   "}}, 42);
      screen.pause();
      return;
    case Play::kRunnersMoveUp:
      ShowBanner(out, {{17, "  Runners  "}, {18, "    Move   "}, {19, "     Up    "}}, 42);
      break;
    case Play::kRunnersHolding:
      ShowHolding(out);
      break;
    // Unlike the ground-ball holding play, the fly-ball version updates the outs before the pause.
    case Play::kFlyRunnersHolding:
      ShowHolding(out);
      ShowOuts(out, s);
      screen.pause();
      return;
    case Play::kSacrificeFly:
      ShowBanner(out, {{17, " Sacrifice "}, {19, "    Fly    "}}, 42);
      break;
    // Every other play, such as kWalk or kNothing, draws nothing here.
    default:
      return;
  }
  screen.pause();
  ShowOuts(out, s);
}

// The plays of a bunt.
void ShowBuntPlay(PlayScreen& screen, Play play, const GameState& s) {
  Output& out = screen.out;
  switch (play) {
    case Play::kNoBunt:
      ClearBannerArea(out);
      return;
    case Play::kSacrificeNotOffered:
      // The message stays up for one pause, and then the prompt line is cleared.
      DisplayText(out, " INVALID CHOICE ! ", {.fg = 15, .bg = 4, .row = 22, .col = 29});
      screen.pause();
      ClearPromptLine(out);
      return;
    case Play::kSacrifice:
      ShowBanner(out, {{17, " Sacrifice "}}, 35, 10, 0);
      ShowBanner(out, {{19, " Successful"}}, 34, 10, 0);
      break;
    case Play::kRunnerThrownOut:
      ShowBanner(out, {{17, "   Runner  "}, {18, "   Thrown  "}, {19, "    Out    "}}, 34);
      break;
    case Play::kSqueeze:
      ClearBannerArea(out);
      ShowBanner(out, {{17, "  Squeeze  "}, {19, "Successful "}}, 34, 10, 0);
      break;
    case Play::kSqueezeOut:
      ClearBannerArea(out);
      ShowBanner(out, {{18, "   O U T   "}}, 42);
      break;
    default:
      return;
  }
  screen.pause();
  ShowOuts(out, s);
  // The third out on a failed squeeze ends the half-inning: the runners stay as drawn.
  if (play != Play::kSqueezeOut || s.outs < 3) DrawRunners(out, s);
  // The successful sacrifice clears its banner only after the outs and runners are redrawn.
  if (play == Play::kSacrifice) ClearBannerArea(out);
  if (play == Play::kSqueeze) ShowUserRuns(out, s);
}

// The plays of a steal.
void ShowStealPlay(PlayScreen& screen, const PlayResult& result, const GameState& s) {
  Output& out = screen.out;
  const bool stolen = result.play == Play::kStolen;
  // A run scored on a steal updates the run display before the banner area is cleared and the
  // runners are redrawn.
  if (stolen && result.runs != 0) ShowUserRuns(out, s);
  ClearBannerArea(out);
  DrawRunners(out, s);
  if (stolen) {
    ShowBanner(out, {{17, "    Base   "}, {19, "   Stolen  "}}, 34);
  } else {
    ShowBanner(out, {{17, "  Caught   "}, {19, " Stealing  "}}, 34);
    ShowOuts(out, s);
  }
  screen.pause();
}
}  // namespace

void ShowPlay(PlayScreen& screen, const PlayResult& result, const GameState& state) {
  switch (result.play) {
    case Play::kStolen:
    case Play::kCaughtStealing:
      ShowStealPlay(screen, result, state);
      return;
    case Play::kNoBunt:
    case Play::kSacrificeNotOffered:
    case Play::kSacrifice:
    case Play::kRunnerThrownOut:
    case Play::kSqueeze:
    case Play::kSqueezeOut:
      ShowBuntPlay(screen, result.play, state);
      return;
    default:
      ShowRollPlay(screen, result.play, state);
      return;
  }
}

}  // namespace tovrak
