/*
 * Keeps the caller's record in the player file and builds the table of all players from it. Each
 * function here that opens the file takes playerFileLock first and holds it until it returns, so
 * no other holder of the lock can read or append between its steps. The caller's record is kept in
 * game.records.buffer with its number in game.player.playerRecNo; FillCurrentPlayer copies the
 * buffer into the in-game counts, and LoadPlayerTable writes those counts back.
 */
#include "tovrak/records/player_records.h"

#include "quorvax/text_util.h"
#include "tovrak/game/title_screen.h"
#include "tovrak/records/monthly.h"
#include "tovrak/records/play_policy.h"
#include "tovrak/records/player_file.h"

namespace tovrak {

namespace {

PlayerTableEntry TableEntry(const PlayerRecord& record) {
  PlayerTableEntry entry{.excluded = false,
                         .name = record.playerName,
                         .won = record.gamesWon,
                         .lost = record.gamesLost,
                         .pct = record.winPct,
                         .lastOn = record.lastOnDate};
  // Blanks a leading '0' so "0.250" becomes " .250": every fraction then starts with a blank and
  // the descending string sort orders by value, whereas '0' following ' ' would put "0.250" above
  // " .500".
  if (!entry.pct.empty() && entry.pct[0] == '0') entry.pct[0] = ' ';
  return entry;
}

}  // namespace

PlayerLookup FindOrAddPlayer(Game& game) {
  const platform::LockFile::Hold hold = game.records.playerFileLock.Lock();
  platform::RecordFile file = OpenPlayerFile();
  const int64_t count = file.RecordCount();
  for (int64_t number = 1; number <= count; ++number) {
    const PlayerRecord record = ReadPlayerRecord(file, number);
    // Only record 1 goes to MonthlyCheck; when the month closes, the maintenance runs with the
    // lock still held and the caller is neither found nor added.
    if (number == 1 && MonthlyCheck(game, record)) {
      file.Close();
      PerformMonthlyMaintenance(game);
      return PlayerLookup::kMonthClosed;
    }
    if (SamePlayer(record.playerName, game.options.playerName)) {
      game.player.playerRecNo = static_cast<int>(number);
      game.records.buffer = record;
      return PlayerLookup::kExisting;
    }
  }
  // No record matched, or the file is empty, so the caller is appended and gets carried-over state
  // and the in-game counts at once; the kExisting path only sets the buffer.
  AddCallerRecord(game, file);
  file.Close();
  ApplyCarryOver(game, game.records.buffer);
  FillCurrentPlayer(game);
  return PlayerLookup::kAdded;
}

bool LocateCaller(Game& game, const platform::RecordFile& file) {
  const std::string& caller = game.options.playerName;
  const int64_t count = file.RecordCount();
  const int64_t known = game.player.playerRecNo;
  // Tries the remembered record number first and scans from record 1 when it is out of range or
  // now holds another name; on false, buffer and playerRecNo stay as they were. Takes no lock
  // itself.
  if (known >= 1 && known <= count) {
    const PlayerRecord record = ReadPlayerRecord(file, known);
    if (SamePlayer(record.playerName, caller)) {
      game.records.buffer = record;
      return true;
    }
  }
  for (int64_t number = 1; number <= count; ++number) {
    const PlayerRecord record = ReadPlayerRecord(file, number);
    if (!SamePlayer(record.playerName, caller)) continue;
    game.player.playerRecNo = static_cast<int>(number);
    game.records.buffer = record;
    return true;
  }
  return false;
}

void AddCallerRecord(Game& game, platform::RecordFile& file) {
  PlayerRecord record;
  record.createdMonth = MonthText(game.door);
  // The name is stored upper-cased; won, lost, percentage and colour flag keep PlayerRecord's
  // defaults.
  record.playerName = ToUpper(game.options.playerName);
  record.monthGames = 1;
  record.lastOnDate = TodayOnDate(game.door);
  record.todayGames = 1;
  // The number is taken from the file's length under the lock, right before
  // the record is written there.
  const int64_t number = file.RecordCount() + 1;
  WritePlayerRecord(file, number, record);
  game.player.playerRecNo = static_cast<int>(number);
  game.records.buffer = record;
}

void FillCurrentPlayer(Game& game) {
  const PlayerRecord& record = game.records.buffer;
  CurrentPlayer& player = game.player;
  // Any flag other than "Y" turns colour off; -1 marks it on.
  game.door.info.colourOn = record.ansiFlag == "Y" ? -1 : 0;
  player.currentTodayGames = record.todayGames;
  player.currentWon = record.gamesWon;
  player.currentLost = record.gamesLost;
  player.currentPct = record.winPct;
}

void LoadPlayerTable(Game& game, bool writeBack) {
  const platform::LockFile::Hold hold = game.records.playerFileLock.Lock();
  platform::RecordFile file = OpenPlayerFile();
  const CurrentPlayer& player = game.player;
  PlayerTable& table = game.records.table;
  const int64_t count = file.RecordCount();
  // One slot per record, so the index is the record number minus 1; the door's own record is
  // skipped and its slot keeps a default entry.
  table.entries.assign(static_cast<size_t>(count), PlayerTableEntry{});
  for (int64_t number = 1; number <= count; ++number) {
    PlayerRecord record = ReadPlayerRecord(file, number);
    if (SamePlayer(record.playerName, kDoorName)) continue;  // the door's own record is never listed
    // Every record matching the caller gets the in-game won, lost and percentage before it is
    // listed, so the table shows the current counts.
    if (writeBack && SamePlayer(record.playerName, game.options.playerName)) {
      record.gamesWon = player.currentWon;
      record.gamesLost = player.currentLost;
      record.winPct = player.currentPct;
      WritePlayerRecord(file, number, record);
    }
    table.entries[static_cast<size_t>(number - 1)] = TableEntry(record);
  }
  file.Close();
  SortPlayerTable(table);
}

void ToggleAnsiPreference(Game& game) {
  CallerInfo& info = game.door.info;
  const bool turnOn = info.colourOn == 0;
  info.colourOn = turnOn ? -1 : 0;
  const platform::LockFile::Hold hold = game.records.playerFileLock.Lock();
  platform::RecordFile file = OpenPlayerFile();
  // A caller whose record went with the month's close gets a new one at his
  // next game; until then the choice lives for this run only.
  if (!LocateCaller(game, file)) return;
  game.records.buffer.ansiFlag = turnOn ? "Y" : "N";
  WritePlayerRecord(file, game.player.playerRecNo, game.records.buffer);
}

}  // namespace tovrak
