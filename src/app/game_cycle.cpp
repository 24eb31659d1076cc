#include "app/game_cycle.h"

#include "screen/clear_to_eol.h"
#include "screen/display_text.h"
#include "platform/files/dos_path.h"
#include "platform/files/text_file.h"
#include "door/input_line.h"
#include "door/time_ops.h"
#include "game/banners.h"
#include "game/game_setup.h"
#include "game/read_key.h"
#include "app/game_wiring.h"
#include "messages/message_center.h"
#include "records/play_policy.h"
#include "records/player_records.h"

namespace tovrak {

namespace {
void ShowInstructions(Door& door) {
  ClearScreen(door.out, 0);
  std::string file = "TOVRAK.INS";
  ShowTextFile(door, file, true, true);
}

// The limit screen for a caller who has played today's games, then the end
// of the run.
[[noreturn]] void EndAtDayLimit(Game& game) {
  ShowGameLimitReached(game.door, game.options, game.player);
  LeaveDoor(game);
}

// Finds or adds the caller's record and admits the caller. After a monthly
// close the run starts again from the messages check.
void EnterPlayer(Game& game, RunRecords& records) {
  const bool firstGame = !game.anotherGame;
  PlayerLookup found = FindOrAddPlayer(game.door, game.options, records, firstGame);
  while (found == PlayerLookup::kMonthClosed) {
    game.waitingCount = CountWaitingMessages(game.door.out, game.door.run, game.options);
    found = FindOrAddPlayer(game.door, game.options, records, firstGame);
  }
  if (found == PlayerLookup::kExisting && !AdmitPlayer(game.door.run, game.options, records)) EndAtDayLimit(game);
}
}  // namespace

void InstructionPrompt(Game& game) {
  const bool defaultYes = game.options.instructionsDefault;
  while (true) {
    ClearToEol(game.door.out, 22, 1, 0);
    DisplayText(game.door.out, std::string(" Want Instructions? ") + (defaultYes ? "<%}y/n}> " : "<%}y/N}> "),
                {.fg = 15, .row = 22, .centre = true, .colourCodes = true});
    const std::string answer = ReadKey(game);
    if (answer == "Y" || (answer.empty() && defaultYes)) {
      ShowInstructions(game.door);
      return;
    }
    if (answer == "N" || answer.empty()) return;
  }
}

std::array<std::string, 10> ReadRoster() {
  std::array<std::string, 10> roster{};
  platform::TextLineReader file(platform::FindFileAnyCase("TOVRAK.ROS").value_or("TOVRAK.ROS"),
                                platform::TextLineReader::LongLines::kCut, platform::TextLineReader::kMaxSettingsBytes);
  for (int batter = 1; batter <= 9; ++batter) {
    std::string name = file.ReadLine();
    name.resize(33, ' ');
    roster[static_cast<size_t>(batter)] = name;
  }
  return roster;
}

void FinishGame(Door& door, const GameOptions& options, RunRecords& records, GameEnd end) {
  // Counted before anything of the end reaches the caller: one who hangs up
  // as soon as he sees it (or while it is on its way) keeps the game.
  StoreGameResult(options, records, end == GameEnd::kWon);
  switch (end) {
    case GameEnd::kWon:
      ClearToEol(door.out, 13, 29, 0);
      DisplayText(door.out, " You Have Beaten Me - Congratulations! ", {.fg = 14, .bg = 4, .row = 14, .col = 29});
      break;
    case GameEnd::kLost:
      ClearToEol(door.out, 13, 29, 0);
      DisplayText(door.out, " I WIN! Guess I Was Just Lucky! ", {.fg = 14, .bg = 4, .row = 14, .col = 29});
      break;
    case GameEnd::kQuitNotAhead:
      DisplayText(door.out, " Better Luck Next Time ", {.fg = 15, .bg = 4, .row = 22, .col = 29});
      break;
  }
  LoadPlayerTable(records);
  if (end == GameEnd::kWon) Delay(door, 3);
  if (end == GameEnd::kQuitNotAhead) ClearPromptLine(door.out);
}

void OfferAnotherGame(Game& game) {
  while (true) {
    ClearBannerArea(game.door.out);
    if (DayLimit(game.options, game.player) <= game.player.currentTodayGames) {
      DisplayText(game.door.out, " Press   ANY   Key ", {.fg = 4, .bg = 7, .blink = true, .row = 22, .col = 29});
      ReadKey(game);
      EndAtDayLimit(game);
    }
    DisplayText(game.door.out, " }Another Game?} <Y/n> ",
                {.fg = 15, .bg = 4, .blink = true, .row = 22, .col = 29, .colourCodes = true});
    const std::string answer = ReadKey(game);
    if (answer == "N") LeaveDoor(game);
    if (answer == "Y" || answer.empty()) {
      ClearPromptLine(game.door.out);
      game.anotherGame = true;
      return;
    }
  }
}

void RunGames(Game& game, RunRecords& records) {
  const TurnActions actions = ProgramTurnActions(game, records);
  game.waitingCount = CountWaitingMessages(game.door.out, game.door.run, game.options);
  while (true) {
    const bool firstGame = !game.anotherGame;
    EnterPlayer(game, records);
    if (firstGame) InstructionPrompt(game);
    NewGame(game, firstGame);
    FinishGame(game.door, game.options, records, PlayGame(game, actions));
    OfferAnotherGame(game);
  }
}

}  // namespace tovrak
