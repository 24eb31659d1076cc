#include "records/player_records.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/format_win_pct.h"
#include "core/text_util.h"
#include "door/door_name.h"
#include "door/local_message.h"
#include "records/last_close.h"
#include "records/monthly.h"
#include "records/play_policy.h"
#include "formats/records/player_file.h"
#include "records/player_dates.h"
#include "records/player_file_damage.h"

namespace tovrak {

namespace {

PlayerTableEntry TableEntry(const PlayerRecord& record) {
  const std::string pct = ShownWinPct(record.winPct);
  return {.excluded = false,
          .name = record.playerName,
          .won = record.gamesWon,
          .lost = record.gamesLost,
          .pct = pct,
          .lastOn = record.lastOnDate};
}

// A sound record of the caller's name: one the door may use and write.
bool IsCallers(const GameOptions& options, const PlayerRecord& record) {
  return IsSoundPlayerRecord(record) && SamePlayer(record.playerName, options.playerName);
}

// Adds one finished game to a record's totals and recomputes its percentage.
void AddGameResult(PlayerRecord& record, bool won) {
  (won ? record.gamesWon : record.gamesLost) += 1;
  record.winPct = WinPctText(record.gamesWon, record.gamesLost);
}

// What one pass over the player file finds: record 1, and the first sound
// record of the caller's name (number 0: none).
struct CallerSearch {
  std::optional<PlayerRecord> first;
  int64_t number = 0;
  PlayerRecord callers;
};

CallerSearch SearchForCaller(const GameOptions& options, const platform::RecordFile& file) {
  CallerSearch search;
  ForEachPlayer(file, [&options, &search](int64_t number, PlayerRecord& record) {
    if (number == 1) search.first = record;
    if (!IsCallers(options, record)) return true;
    search.number = number;
    search.callers = std::move(record);
    return false;
  });
  return search;
}

// Makes the record the search found the caller's; false when it found none.
bool TakeCaller(PlayerFileState& records, CallerSearch&& search) {
  if (search.number == 0) return false;
  records.player.playerRecNo = static_cast<int>(search.number);
  records.buffer = std::move(search.callers);
  return true;
}

// The numbers of the sound records of the caller's name.
std::vector<int64_t> CallersRecords(const GameOptions& options, const platform::RecordFile& file) {
  std::vector<int64_t> numbers;
  ForEachPlayer(file, [&options, &numbers](int64_t number, const PlayerRecord& record) {
    if (IsCallers(options, record)) numbers.push_back(number);
    return true;
  });
  return numbers;
}

}  // namespace

PlayerLookup FindOrAddPlayer(Session& session, const GameOptions& options, PlayerFileState& records, bool firstGame) {
  const platform::LockFile::Hold hold = records.playerFileLock.Lock();
  platform::RecordFile file = OpenPlayerFile(records.clock);
  CallerSearch search = SearchForCaller(options, file);
  // A cut record after sound ones is what a write stopped by a full disk
  // leaves; a file that is the door's elsewhere is mended, a foreign one kept.
  if (!search.first || IsSoundPlayerRecord(*search.first)) MendRecordFile(session.run, file);
  const bool damaged = PlayerFileDamaged(session.run, records, file, search.first);
  if (!damaged && search.first && MonthlyCheck(session.run, options, firstGame, *search.first) &&
      AfterLastClose(session.run, records)) {
    file.Close();
    PerformMonthlyMaintenance(session, options, records);
    return PlayerLookup::kMonthClosed;
  }
  if (TakeCaller(records, std::move(search))) return PlayerLookup::kExisting;
  // A record the file could not take lives on for the run's next games.
  if (records.bufferOnly && IsCallers(options, records.buffer)) return PlayerLookup::kExisting;
  AddCallerRecord(session.run, options, records, file);
  file.Close();
  ApplyCarryOver(session.run, options, records, records.buffer);
  FillCurrentPlayer(session.run, records);
  return PlayerLookup::kAdded;
}

bool LocateCaller(const GameOptions& options, PlayerFileState& records, const platform::RecordFile& file) {
  const int64_t count = file.RecordCount();
  const int64_t known = records.player.playerRecNo;
  if (known >= 1 && known <= count) {
    const PlayerRecord record = ReadPlayerRecord(file, known);
    if (IsCallers(options, record)) {
      records.buffer = record;
      return true;
    }
  }
  if (TakeCaller(records, SearchForCaller(options, file))) return true;
  // A record that could not be kept lives in the buffer for the run.
  return records.bufferOnly && IsCallers(options, records.buffer);
}

void AddCallerRecord(const RunState& run, const GameOptions& options, PlayerFileState& records, platform::RecordFile& file) {
  PlayerRecord record;
  record.createdMonth = MonthText(run);
  record.playerName = ToUpper(options.playerName);
  record.monthGames = 1;
  record.lastOnDate = TodayOnDate(run);
  record.todayGames = 1;
  records.buffer = record;
  records.player.playerRecNo = 0;
  // After a cut record a new one would not start on a record's boundary: the
  // damaged file is left alone and the record kept for this run only.
  records.bufferOnly = file.EndsInPartRecord();
  if (records.bufferOnly) return;
  // The number is taken from the file's length under the lock, right before
  // the record is written there.
  const int64_t number = file.RecordCount() + 1;
  WritePlayerRecord(file, number, record);
  records.player.playerRecNo = static_cast<int>(number);
}

void StoreCallerRecord(PlayerFileState& records, platform::RecordFile& file) {
  if (records.player.playerRecNo > 0) WritePlayerRecord(file, records.player.playerRecNo, records.buffer);
}

void FillCurrentPlayer(RunState& run, PlayerFileState& records) {
  const PlayerRecord& record = records.buffer;
  CurrentPlayer& player = records.player;
  run.info.colourOn = record.ansiFlag == "Y";
  player.currentTodayGames = record.todayGames;
  player.currentWon = record.gamesWon;
  player.currentLost = record.gamesLost;
  player.currentPct = record.winPct;
}

void StoreGameResult(const GameOptions& options, PlayerFileState& records, bool won) {
  const platform::LockFile::Hold hold = records.playerFileLock.Lock();
  platform::RecordFile file = OpenPlayerFile(records.clock);
  PlayerRecord& mine = records.buffer;
  bool stored = false;
  for (const int64_t number : CallersRecords(options, file)) {
    const PlayerRecord now = UpdatePlayerRecord(file, number, [&options, won](PlayerRecord& record) {
      if (!IsCallers(options, record)) return false;
      AddGameResult(record, won);
      return true;
    });
    if (!stored || number == records.player.playerRecNo) mine = now;
    stored = true;
  }
  // No record of the caller's (the month was closed meanwhile, or it could
  // not be kept): the game counts for this run.
  if (!stored) AddGameResult(mine, won);
  CurrentPlayer& player = records.player;
  player.currentWon = mine.gamesWon;
  player.currentLost = mine.gamesLost;
  player.currentPct = mine.winPct;
}

void LoadPlayerTable(PlayerFileState& records) {
  const platform::LockFile::Hold hold = records.playerFileLock.Lock();
  const platform::RecordFile file = OpenPlayerFile(records.clock);
  std::vector<PlayerTableEntry>& entries = records.table.entries;
  // The last table goes before the new one is filled: never two at once.
  entries = {};
  entries.reserve(static_cast<size_t>(file.RecordCount()));
  ForEachPlayer(file, [&entries](int64_t, const PlayerRecord& record) {
    // The door's own record and damaged ones are never listed.
    const bool listed = !SamePlayer(record.playerName, kDoorName) && IsSoundPlayerRecord(record);
    entries.push_back(listed ? TableEntry(record) : PlayerTableEntry{});
    return true;
  });
  SortPlayerTable(records.table);
}

void ToggleAnsiPreference(RunState& run, const GameOptions& options, PlayerFileState& records) {
  CallerInfo& info = run.info;
  const bool turnOn = !info.colourOn;
  info.colourOn = turnOn;
  const platform::LockFile::Hold hold = records.playerFileLock.Lock();
  platform::RecordFile file = OpenPlayerFile(records.clock);
  // A caller whose record went with the month's close gets a new one at his
  // next game; until then the choice lives for this run only.
  if (!LocateCaller(options, records, file)) return;
  // One character assigned (not a literal copied): GCC 12's -Wrestrict
  // misreads the literal's copy at -O2.
  records.buffer.ansiFlag.assign(1, turnOn ? 'Y' : 'N');
  StoreCallerRecord(records, file);
}

}  // namespace tovrak
