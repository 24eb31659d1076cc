// The player file and the league file at their sizes of concern: finding the
// caller in, and loading the table of, a player file of 100,000 records
// (target under 100 ms each), and a league sync of 10,000 local players into
// 100,000 league records (target under 1 s). On the real file system, in a
// scratch directory.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_files.h"
#include "platform/clock.h"
#include "platform/console/console.h"
#include "door/session.h"
#include "platform/line/serial_port.h"
#include "game/game.h"
#include "formats/league/standing_record.h"
#include "league/standings.h"
#include "formats/records/player_file.h"
#include "records/player_dates.h"
#include "records/player_records.h"

namespace tovrak {
namespace {

constexpr int kPlayerFileRecords = 100000;
constexpr int kLocalPlayers = 10000;
constexpr int kLeagueRecords = 100000;

// A door run with no caller line, in a scratch working directory that goes
// with it.
class RecordsRun {
 public:
  RecordsRun() {
    char scratch[] = "/tmp/tovrak-bench-XXXXXX";
    if (mkdtemp(scratch) != nullptr) dir_ = scratch;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    session_.run.info.bbsName = bench::kLocalBbs;
    options_.maxGamesPerDay = 999;
  }
  ~RecordsRun() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  RecordsRun(const RecordsRun&) = delete;
  RecordsRun& operator=(const RecordsRun&) = delete;

  Game& game() { return game_; }
  GameOptions& options() { return options_; }
  PlayerFileState& records() { return records_; }

  PlayerRecord Player(int number) { return bench::BenchPlayer(number, Today()); }
  void WritePlayerFile(int count) { bench::WritePlayerFile(kPlayerFileName, count, Today()); }
  void WriteLeagueFile(int count, int local) { bench::WriteLeagueFile(kStandingsFileName, count, local, Today()); }

 private:
  bench::PlayerDay Today() const { return {MonthText(session_.run), TodayOnDate(session_.run)}; }

  std::string dir_ = "/tmp";
  std::filesystem::path previous_;
  platform::SystemClock clock_;
  platform::Console console_{clock_};
  platform::SerialPort serial_{[] { return std::unique_ptr<platform::CallerLine>(); }};
  Session session_{clock_, console_, serial_};
  PlayerFileState records_{clock_};
  GameOptions options_;
  RandomGenerator random_;
  Game game_{session_, options_, random_, records_.player};
};

// The caller is the last of 100,000 players: the whole file is searched.
void BM_FindOrAddPlayer_LastOf100000(benchmark::State& state) {
  RecordsRun run;
  run.WritePlayerFile(kPlayerFileRecords);
  run.options().playerName = run.Player(kPlayerFileRecords).playerName;
  for (auto _ : state) {
    if (FindOrAddPlayer(run.game().session, run.options(), run.records(), true) != PlayerLookup::kExisting) {
      state.SkipWithError("the caller was not found");
    }
  }
}
BENCHMARK(BM_FindOrAddPlayer_LastOf100000)->Unit(benchmark::kMillisecond);

void BM_LoadPlayerTable_100000(benchmark::State& state) {
  RecordsRun run;
  run.WritePlayerFile(kPlayerFileRecords);
  for (auto _ : state) {
    LoadPlayerTable(run.records());
    benchmark::DoNotOptimize(run.records().table.entries.data());
  }
}
BENCHMARK(BM_LoadPlayerTable_100000)->Unit(benchmark::kMillisecond);

// Every local player is already in the league file: each sync reads it all
// and rewrites their 10,000 records.
void BM_SyncInterBbsFile_10000Into100000(benchmark::State& state) {
  RecordsRun run;
  run.WritePlayerFile(kLocalPlayers);
  run.WriteLeagueFile(kLeagueRecords, kLocalPlayers);
  for (auto _ : state) SyncInterBbsFile(run.game().session.out, run.game().session.run, run.records());
  if (std::filesystem::file_size(kStandingsFileName) != (kLeagueRecords + 1) * kStandingRecordLength) {
    state.SkipWithError("the league file grew: a local player was not found");
  }
}
BENCHMARK(BM_SyncInterBbsFile_10000Into100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovrak
