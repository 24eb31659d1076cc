/*
 * Runs the caller's bunt and steal turns. Each one clears the banner area, shows its menu, reads
 * one key through the given KeySource, passes the choice to the rule and hands the result to
 * ShowPlay. A play that scored leaves the game's echo colour set to the caller's colour for the
 * next read.
 */
#include "game/play_turns.h"

#include <string>

#include "door/time_ops.h"
#include "game/banners.h"
#include "game/bases.h"
#include "game/bunt.h"
#include "game/play_menus.h"
#include "game/scoreboard.h"
#include "game/steal.h"

namespace tovrak {

namespace {
// A play that scored has shown the caller's runs: the next read echoes in their colour.
void ShowTurnPlay(Game& game, const PlayResult& result) {
  PlayScreen screen = PlayScreenOf(game.session);
  ShowPlay(screen, result, game.state);
  if (result.runs != 0) game.echoColour = kUserFg;
}
}  // namespace

PlayScreen PlayScreenOf(Session& session) {
  // The pause lambda captures the session by reference, so the returned PlayScreen must not
  // outlive the session.
  return {session.out, [&session] { Delay(session, 2); }};
}

void Bunt(Game& game, const KeySource& readKey) {
  Output& out = game.session.out;
  while (BuntAllowed(game.state)) {
    ClearBannerArea(out);
    ShowBuntMenu(out, game.state);
    const std::string key = readKey(game);
    ClearBannerArea(out);
    const std::optional<BuntChoice> choice = BuntChoiceOf(key);
    // An unknown key loops back to redraw the menu and read again. BuntAllowed is checked again on
    // each pass, though the state has not changed.
    if (!choice) continue;
    ShowTurnPlay(game, PlayBunt(game.state, game.random, *choice));
    return;
  }
}

void StealBase(Game& game, const KeySource& readKey) {
  if (!AnyRunner(game.state)) return;
  ClearBannerArea(game.session.out);
  ShowStealMenu(game.session.out, game.state);
  const int choice = StealChoiceOf(readKey(game));
  ShowTurnPlay(game, PlaySteal(game.state, game.random, choice));
}

}  // namespace tovrak
