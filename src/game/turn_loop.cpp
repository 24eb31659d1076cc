/*
 * Runs one game. PlayGame loops over innings, and within each it runs the caller's turns until
 * three outs. Each inning bumps the count, checks for a loss, then plays and shows the sysop's
 * half at once. Each turn checks for a win, sets up the screen, reads one key and hands it to
 * Command, which carries out the menu command. Only Quit ends the game from inside a command.
 */
#include "game/turn_loop.h"

#include <string>

#include "screen/display_text.h"
#include "door/input_line.h"
#include "door/time_ops.h"
#include "game/banners.h"
#include "game/command_menu.h"
#include "game/game_screen.h"
#include "game/game_setup.h"
#include "game/play_turns.h"
#include "game/plays.h"
#include "game/scoreboard.h"

namespace tovrak {

namespace {
// What a command leaves the turn loop to do next.
enum class AfterCommand { kNextTurn, kGameOver };

// The banner is shown and the pause taken before the outcome is played, so the caller sees the
// result before the bases and score change.
void Roll(Game& game) {
  RollOutcome(game.state, game.random);
  ShowResultBanner(game.session.out, game.state.outcome);
  Delay(game.session, 2);
  const PlayResult result = PlayOutcome(game.state, game.random);
  PlayScreen screen = PlayScreenOf(game.session);
  ShowPlay(screen, result, game.state);
  DrawRunners(game.session.out, game.state);
  ShowUserRuns(game);
}

void ShowInstructions(Game& game) {
  ClearScreen(game.session.out, 0);
  std::string file = "TOVRAK.INS";
  ShowTextFile(game.session, file, true, true);
  RedrawGame(game);
}

// The quit prompt: true when the caller quits.
bool AsksToQuit(Game& game) {
  DisplayText(game.session.out, " Quit? <y/N> ", {.fg = 15, .bg = 4, .row = 22, .col = 35});
  const std::string answer = ReadKey(game);
  ClearPromptLine(game.session.out);
  // Only an empty answer (ENTER) or "N" keeps playing; any other key quits.
  return !(answer.empty() || answer == "N");
}

MessageItem MenuMessageItem(const Game& game) { return MessageItemOf(game.options.messageCenter, game.waitingCount); }

// "/": the game ends when the caller says so.
AfterCommand Quit(Game& game, GameEnd& end) {
  if (!AsksToQuit(game)) return AfterCommand::kNextTurn;
  // A tie counts as not ahead.
  if (game.state.sysopRuns >= game.state.userRuns) {
    end = GameEnd::kQuitNotAhead;
  } else {
    // Quitting while ahead ends the game as a ninth inning lost.
    game.state.inning = 10;
    game.state.outs = 3;
    end = GameEnd::kLost;
  }
  return AfterCommand::kGameOver;
}

// Carries out the command menu's command for `key`; a key the menu does not
// show does nothing.
AfterCommand Command(Game& game, const TurnActions& actions, const std::string& key, GameEnd& end) {
  const std::optional<GameCommand> command = CommandOf(key, game.state, MenuMessageItem(game));
  if (!command) return AfterCommand::kNextTurn;
  switch (*command) {
    case GameCommand::kRoll: Roll(game); break;
    case GameCommand::kToggleColour: actions.toggleColour(); RedrawGame(game); break;
    case GameCommand::kBunt: Bunt(game); break;
    case GameCommand::kSteal: StealBase(game); break;
    case GameCommand::kQuit: return Quit(game, end);
    case GameCommand::kRedraw: RedrawGame(game); break;
    case GameCommand::kInstructions: ShowInstructions(game); break;
    case GameCommand::kHighScores: actions.showHighScores(); RedrawGame(game); break;
    case GameCommand::kMessageCenter: actions.messageCenter(); RedrawGame(game); break;
  }
  return AfterCommand::kNextTurn;
}

void StartTurn(Game& game, const TurnActions& actions) {
  // NextBatter decides whether a new batter comes up, and he is shown only then.
  if (NextBatter(game.state)) ShowBatter(game.session.out, game.Roster[game.state.batterNo]);
  ShowCommandKeys(game.session.out, game.state, MenuMessageItem(game));
  ClearBannerArea(game.session.out);
  // minutesLeft is called here, so once each turn, before the key is read.
  ShowMinutesLeft(game.session.out, actions.minutesLeft());
  DisplayText(game.session.out, "", {.fg = 0, .row = 22, .col = 29});
}
}  // namespace

GameEnd PlayGame(Game& game, const TurnActions& actions) {
  GameState& state = game.state;
  while (true) {
    // Start of an inning.
    ShowCommandKeys(game.session.out, game.state, MenuMessageItem(game));
    ShowGameNo(game.session.out, game.player);
    state.inning += 1;
    DrawInningMarks(game.session.out, game.state);
    // Example: a tied ninth ends with inning 9 and outs 3. The loop makes the inning 10 and
    // returns kLost here, before the sysop plays again.
    if (state.inning > 9 && state.outs >= 3) return GameEnd::kLost;
    PlaySysopHalf(state);
    ShowSysopHalf(game.session.out, state);
    // The caller's turns until the third out.
    while (state.outs < 3) {
      // A lead in the ninth or later wins at the start of a turn, before any key is read, even
      // right after the sysop's half.
      if (state.inning >= 9 && state.sysopRuns < state.userRuns) return GameEnd::kWon;
      StartTurn(game, actions);
      game.echoColour = 0;
      const std::string key = ReadKey(game);
      ClearCommandKeys(game.session.out);
      // Only Quit writes end, and it is read only when Command returns kGameOver.
      GameEnd end = GameEnd::kLost;
      if (Command(game, actions, key, end) == AfterCommand::kGameOver) return end;
    }
  }
}

}  // namespace tovrak
