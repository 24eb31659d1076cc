#include "records/monthly.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "screen/display_text.h"
#include "platform/files/dos_path.h"
#include "core/text_util.h"
#include "door/time_ops.h"
#include "records/hall_of_fame.h"
#include "records/last_close.h"
#include "formats/records/player_file.h"
#include "records/player_dates.h"
#include "records/player_records.h"

namespace tovrak {

namespace {

// The first sound record of the best player's name, when there is one.
std::optional<PlayerRecord> FindByName(platform::Clock& clock, std::string_view name) {
  std::optional<PlayerRecord> found;
  ForEachPlayer(OpenPlayerFile(clock), [&found, &name](int64_t, PlayerRecord& record) {
    if (!IsSoundPlayerRecord(record) || TrimRight(record.playerName) != TrimRight(name)) return true;
    found = std::move(record);
    return false;
  });
  return found;
}

}  // namespace

bool MonthlyCheck(const RunState& run, const GameOptions& options, bool firstGame, const PlayerRecord& first) {
  return options.monthlyReset && firstGame && IsSoundPlayerRecord(first) &&
         first.createdMonth != MonthText(run);
}

void PerformMonthlyMaintenance(Session& session, const GameOptions& options, PlayerFileState& records) {
  const platform::LockFile::Hold hold = records.playerFileLock.Lock();
  ClearScreen(session.out, 0);
  DisplayText(session.out, "Performing Monthly Hall of Fame Maintenance", {.fg = 15, .bg = 1, .row = 11, .col = 19});
  DisplayText(session.out, "- One Moment Please -", {.fg = 15, .bg = 1, .row = 13, .col = 30});
  Delay(session, 3);
  CloseMonth(session.run, options, records);
  EmptyPlayerFile();
  // Last: a run killed before it either left the file to close again (its
  // Hall of Fame line is kept once) or an empty file with nothing to close.
  RememberClose(session.run);
}

void CloseMonth(const RunState& run, const GameOptions& options, PlayerFileState& records) {
  if (!platform::FindFileAnyCase(kPlayerFileName)) return;
  LoadPlayerTable(records);
  const std::vector<PlayerTableEntry>& entries = records.table.entries;
  // Nobody won a game this month: no line.
  if (entries.empty() || entries.front().excluded || !(std::strtod(std::string(entries.front().pct).c_str(), nullptr) > 0)) return;
  const std::optional<PlayerRecord> best = FindByName(records.clock, entries.front().name);
  if (!best) return;
  AppendHallOfFame(run, options, MonthLabel(best->createdMonth, run.clock.Now()), best->playerName, best->hallNumber);
}

std::string MonthLabel(const std::string& createdMonth, const platform::WallTime& now) {
  const int year = now.month == 1 ? now.year - 1 : now.year;
  char label[16];
  std::snprintf(label, sizeof label, "/%02d", ((year % 100) + 100) % 100);
  return createdMonth + label;
}

}  // namespace tovrak
