/*
 * Drives the games of one run. RunGames builds the turn actions once and counts the waiting
 * messages. It then loops: find or add the caller's record, ask about instructions on the first
 * game only, play a new game, show its end and offer another. The loop never ends by itself; every
 * way out goes through RequestLeave, directly or through the day-limit screen. Between rounds,
 * game.anotherGame tells EnterPlayer and RunGames whether this is the first game, and
 * game.waitingCount holds the last message count.
 */
#include "app/game_cycle.h"

#include "screen/clear_to_eol.h"
#include "screen/display_text.h"
#include "platform/files/dos_path.h"
#include "platform/files/text_file.h"
#include "door/input_line.h"
#include "door/run_end.h"
#include "door/time_ops.h"
#include "game/banners.h"
#include "game/game_setup.h"
#include "app/game_wiring.h"
#include "messages/message_center.h"
#include "records/play_policy.h"
#include "records/player_records.h"

namespace tovrak {

namespace {
void ShowInstructions(Session& session) {
  ClearScreen(session.out, 0);
  std::string file = "TOVRAK.INS";
  ShowTextFile(session, file, true, true);
}

// The limit screen for a caller who has played today's games, then the end
// of the run.
[[noreturn]] void EndAtDayLimit(Game& game) {
  ShowGameLimitReached(game.session, game.options, game.player);
  RequestLeave();
}

// Finds or adds the caller's record and admits the caller. After a monthly
// close the run starts again from the messages check.
void EnterPlayer(Game& game, PlayerFileState& records) {
  const bool firstGame = !game.anotherGame;
  // A monthly close makes FindOrAddPlayer answer kMonthClosed. Waiting messages are counted again
  // before each retry, and the retries go on as long as that answer comes back.
  PlayerLookup found = FindOrAddPlayer(game.session, game.options, records, firstGame);
  while (found == PlayerLookup::kMonthClosed) {
    game.waitingCount = CountWaitingMessages(game.session.out, game.session.run, game.options);
    found = FindOrAddPlayer(game.session, game.options, records, firstGame);
  }
  // Only an existing record goes through AdmitPlayer, and a refusal there ends the run at the
  // day-limit screen. Any other lookup result skips that check.
  if (found == PlayerLookup::kExisting && !AdmitPlayer(game.session.run, game.options, records)) EndAtDayLimit(game);
}
}  // namespace

void InstructionPrompt(Game& game) {
  const bool defaultYes = game.options.instructionsDefault;
  // The prompt repeats until a key it accepts. "Y", or ENTER when the default is yes, shows the
  // file. "N", or ENTER when the default is no, returns. Anything else, such as "x", asks again.
  while (true) {
    ClearToEol(game.session.out, 22, 1, 0);
    DisplayText(game.session.out, std::string(" Want Instructions? ") + (defaultYes ? "<%}y/n}> " : "<%}y/N}> "),
                {.fg = 15, .row = 22, .centre = true, .colourCodes = true});
    const std::string answer = ReadKey(game);
    if (answer == "Y" || (answer.empty() && defaultYes)) {
      ShowInstructions(game.session);
      return;
    }
    if (answer == "N" || answer.empty()) return;
  }
}

std::array<std::string, 10> ReadRoster() {
  // Slot 0 stays empty so that batter numbers 1 to 9 index the array directly.
  std::array<std::string, 10> roster{};
  platform::TextLineReader file(platform::FindFileAnyCase("TOVRAK.ROS").value_or("TOVRAK.ROS"),
                                platform::TextLineReader::LongLines::kCut, platform::TextLineReader::kMaxSettingsBytes);
  for (int batter = 1; batter <= 9; ++batter) {
    std::string name = file.ReadLine();
    // Pads with spaces or cuts to 33: "Short" gains 28 spaces, and a 40-letter name keeps its
    // first 33. Lines after the ninth are never read.
    name.resize(33, ' ');
    roster[static_cast<size_t>(batter)] = name;
  }
  return roster;
}

void FinishGame(Session& session, const GameOptions& options, PlayerFileState& records, GameEnd end) {
  // Counted before anything of the end reaches the caller: one who hangs up
  // as soon as he sees it (or while it is on its way) keeps the game.
  StoreGameResult(options, records, end == GameEnd::kWon);
  switch (end) {
    case GameEnd::kWon:
      ClearToEol(session.out, 13, 29, 0);
      DisplayText(session.out, " You Have Beaten Me - Congratulations! ", {.fg = 14, .bg = 4, .row = 14, .col = 29});
      break;
    case GameEnd::kLost:
      ClearToEol(session.out, 13, 29, 0);
      DisplayText(session.out, " I WIN! Guess I Was Just Lucky! ", {.fg = 14, .bg = 4, .row = 14, .col = 29});
      break;
    case GameEnd::kQuitNotAhead:
      DisplayText(session.out, " Better Luck Next Time ", {.fg = 15, .bg = 4, .row = 22, .col = 29});
      break;
  }
  LoadPlayerTable(records);
  // Only a win pauses, for three seconds. A quit without a lead clears its prompt line again after
  // showing its text.
  if (end == GameEnd::kWon) Delay(session, 3);
  if (end == GameEnd::kQuitNotAhead) ClearPromptLine(session.out);
}

void OfferAnotherGame(Game& game) {
  while (true) {
    ClearBannerArea(game.session.out);
    // The offer is replaced once today's games reach the limit; for example, a limit of 2 with 2
    // played shows "Press ANY Key" and then the limit screen, which ends the run.
    if (DayLimit(game.options, game.player) <= game.player.currentTodayGames) {
      DisplayText(game.session.out, " Press   ANY   Key ", {.fg = 4, .bg = 7, .blink = true, .row = 22, .col = 29});
      ReadKey(game);
      EndAtDayLimit(game);
    }
    DisplayText(game.session.out, " }Another Game?} <Y/n> ",
                {.fg = 15, .bg = 4, .blink = true, .row = 22, .col = 29, .colourCodes = true});
    const std::string answer = ReadKey(game);
    // "N" asks for the way out. "Y" or ENTER marks the next round as not the first, so it skips
    // the instructions. Any other key redraws the prompt.
    if (answer == "N") RequestLeave();
    if (answer == "Y" || answer.empty()) {
      ClearPromptLine(game.session.out);
      game.anotherGame = true;
      return;
    }
  }
}

void RunGames(Game& game, PlayerFileState& records) {
  const TurnActions actions = ProgramTurnActions(game, records);
  game.waitingCount = CountWaitingMessages(game.session.out, game.session.run, game.options);
  while (true) {
    // Taken before EnterPlayer, from the flag the previous offer left, so only the run's first
    // round counts as first.
    const bool firstGame = !game.anotherGame;
    EnterPlayer(game, records);
    if (firstGame) InstructionPrompt(game);
    NewGame(game, firstGame);
    FinishGame(game.session, game.options, records, PlayGame(game, actions));
    OfferAnotherGame(game);
  }
}

}  // namespace tovrak
