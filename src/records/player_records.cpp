#include "records/player_records.h"

#include <utility>

#include "core/text_util.h"
#include "game/title_screen.h"
#include "records/monthly.h"
#include "records/play_policy.h"
#include "records/player_file.h"

namespace tovrak {

namespace {

PlayerTableEntry TableEntry(PlayerRecord&& record) {
  PlayerTableEntry entry{.excluded = false,
                         .name = std::move(record.playerName),
                         .won = record.gamesWon,
                         .lost = record.gamesLost,
                         .pct = std::move(record.winPct),
                         .lastOn = std::move(record.lastOnDate)};
  if (!entry.pct.empty() && entry.pct[0] == '0') entry.pct[0] = ' ';
  return entry;
}

// A sound record of the caller's name: one the door may use and write.
bool IsCallers(const Game& game, const PlayerRecord& record) {
  return IsSoundPlayerRecord(record) && SamePlayer(record.playerName, game.options.playerName);
}

// Adds one finished game to a record's totals and recomputes its percentage.
void AddGameResult(PlayerRecord& record, bool won) {
  (won ? record.gamesWon : record.gamesLost) += 1;
  record.winPct = WinPctText(record.gamesWon, record.gamesLost);
}

// Makes the first sound record of the caller's name the caller's; false when
// there is none.
bool TakeFirstOfCaller(Game& game, const std::vector<PlayerRecord>& players) {
  for (size_t i = 0; i < players.size(); ++i) {
    if (!IsCallers(game, players[i])) continue;
    game.player.playerRecNo = static_cast<int>(i + 1);
    game.records.buffer = players[i];
    return true;
  }
  return false;
}

}  // namespace

PlayerLookup FindOrAddPlayer(Game& game) {
  const platform::LockFile::Hold hold = game.records.playerFileLock.Lock();
  platform::RecordFile file = OpenPlayerFile();
  const std::vector<PlayerRecord> players = ReadAllPlayers(file);
  const bool damaged = PlayerFileDamaged(game, file, players);
  if (!damaged && !players.empty() && MonthlyCheck(game, players.front())) {
    file.Close();
    PerformMonthlyMaintenance(game);
    return PlayerLookup::kMonthClosed;
  }
  if (TakeFirstOfCaller(game, players)) return PlayerLookup::kExisting;
  // A record the file could not take lives on for the run's next games.
  if (game.records.bufferOnly && IsCallers(game, game.records.buffer)) return PlayerLookup::kExisting;
  AddCallerRecord(game, file);
  file.Close();
  ApplyCarryOver(game, game.records.buffer);
  FillCurrentPlayer(game);
  return PlayerLookup::kAdded;
}

bool LocateCaller(Game& game, const platform::RecordFile& file) {
  const int64_t count = file.RecordCount();
  const int64_t known = game.player.playerRecNo;
  if (known >= 1 && known <= count) {
    const PlayerRecord record = ReadPlayerRecord(file, known);
    if (IsCallers(game, record)) {
      game.records.buffer = record;
      return true;
    }
  }
  if (TakeFirstOfCaller(game, ReadAllPlayers(file))) return true;
  // A record that could not be kept lives in the buffer for the run.
  return game.records.bufferOnly && IsCallers(game, game.records.buffer);
}

void AddCallerRecord(Game& game, platform::RecordFile& file) {
  PlayerRecord record;
  record.createdMonth = MonthText(game.door);
  record.playerName = ToUpper(game.options.playerName);
  record.monthGames = 1;
  record.lastOnDate = TodayOnDate(game.door);
  record.todayGames = 1;
  game.records.buffer = record;
  game.player.playerRecNo = 0;
  // After a cut record a new one would not start on a record's boundary: the
  // damaged file is left alone and the record kept for this run only.
  game.records.bufferOnly = file.EndsInPartRecord();
  if (game.records.bufferOnly) return;
  // The number is taken from the file's length under the lock, right before
  // the record is written there.
  const int64_t number = file.RecordCount() + 1;
  WritePlayerRecord(file, number, record);
  game.player.playerRecNo = static_cast<int>(number);
}

void StoreCallerRecord(Game& game, platform::RecordFile& file) {
  if (game.player.playerRecNo > 0) WritePlayerRecord(file, game.player.playerRecNo, game.records.buffer);
}

void FillCurrentPlayer(Game& game) {
  const PlayerRecord& record = game.records.buffer;
  CurrentPlayer& player = game.player;
  game.door.info.colourOn = record.ansiFlag == "Y";
  player.currentTodayGames = record.todayGames;
  player.currentWon = record.gamesWon;
  player.currentLost = record.gamesLost;
  player.currentPct = record.winPct;
}

void StoreGameResult(Game& game, bool won) {
  const platform::LockFile::Hold hold = game.records.playerFileLock.Lock();
  platform::RecordFile file = OpenPlayerFile();
  const std::vector<PlayerRecord> players = ReadAllPlayers(file);
  PlayerRecord& mine = game.records.buffer;
  bool stored = false;
  for (size_t i = 0; i < players.size(); ++i) {
    if (!IsCallers(game, players[i])) continue;
    const auto number = static_cast<int64_t>(i + 1);
    const PlayerRecord now = UpdatePlayerRecord(file, number, [&game, won](PlayerRecord& record) {
      if (!IsCallers(game, record)) return false;
      AddGameResult(record, won);
      return true;
    });
    if (!stored || number == game.player.playerRecNo) mine = now;
    stored = true;
  }
  // No record of the caller's (the month was closed meanwhile, or it could
  // not be kept): the game counts for this run.
  if (!stored) AddGameResult(mine, won);
  CurrentPlayer& player = game.player;
  player.currentWon = mine.gamesWon;
  player.currentLost = mine.gamesLost;
  player.currentPct = mine.winPct;
}

void LoadPlayerTable(Game& game) {
  const platform::LockFile::Hold hold = game.records.playerFileLock.Lock();
  const platform::RecordFile file = OpenPlayerFile();
  std::vector<PlayerRecord> players = ReadAllPlayers(file);
  PlayerTable& table = game.records.table;
  table.entries.assign(players.size(), PlayerTableEntry{});
  for (size_t i = 0; i < players.size(); ++i) {
    PlayerRecord& record = players[i];
    // The door's own record and damaged ones are never listed.
    if (SamePlayer(record.playerName, kDoorName) || !IsSoundPlayerRecord(record)) continue;
    table.entries[i] = TableEntry(std::move(record));
  }
  SortPlayerTable(table);
}

void ToggleAnsiPreference(Game& game) {
  CallerInfo& info = game.door.info;
  const bool turnOn = !info.colourOn;
  info.colourOn = turnOn;
  const platform::LockFile::Hold hold = game.records.playerFileLock.Lock();
  platform::RecordFile file = OpenPlayerFile();
  // A caller whose record went with the month's close gets a new one at his
  // next game; until then the choice lives for this run only.
  if (!LocateCaller(game, file)) return;
  // One character assigned (not a literal copied): GCC 12's -Wrestrict
  // misreads the literal's copy at -O2.
  game.records.buffer.ansiFlag.assign(1, turnOn ? 'Y' : 'N');
  StoreCallerRecord(game, file);
}

}  // namespace tovrak
