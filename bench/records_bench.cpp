// The player file and the league file at their sizes of concern: finding the
// caller in, and loading the table of, a player file of 100,000 records
// (target under 100 ms each), and a league sync of 10,000 local players into
// 100,000 league records (target under 1 s). On the real file system, in a
// scratch directory.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "door/door.h"
#include "platform/serial_port.h"
#include "game/game.h"
#include "league/standing_record.h"
#include "league/standings.h"
#include "records/player_file.h"
#include "records/player_records.h"

namespace tovrak {
namespace {

constexpr int kPlayerFileRecords = 100000;
constexpr int kLocalPlayers = 10000;
constexpr int kLeagueRecords = 100000;
const std::string kLocalBbs = "The Dugout BBS";

// A door run with no caller line, in a scratch working directory that goes
// with it.
class RecordsRun {
 public:
  RecordsRun() {
    char scratch[] = "/tmp/tovrak-bench-XXXXXX";
    if (mkdtemp(scratch) != nullptr) dir_ = scratch;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    door_.run.info.bbsName = kLocalBbs;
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
  RunRecords& records() { return records_; }

  // A player of this month, as the door writes one.
  PlayerRecord Player(int number) {
    PlayerRecord record;
    record.createdMonth = MonthText(door_.run);
    record.playerName = "PLAYER " + std::to_string(number);
    record.playerName.resize(30, ' ');
    record.gamesWon = number % 7;
    record.gamesLost = number % 5;
    record.winPct = WinPctText(record.gamesWon, record.gamesLost);
    record.monthGames = 3;
    record.lastOnDate = TodayOnDate(door_.run);
    record.todayGames = 1;
    return record;
  }

  void WritePlayerFile(int count) {
    std::ofstream file(kPlayerFileName, std::ios::binary | std::ios::trunc);
    for (int number = 1; number <= count; ++number) {
      const std::vector<uint8_t> bytes = EncodePlayerRecord(Player(number));
      file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }

  // The score to beat, then `local` players of this BBS among `count` players.
  void WriteLeagueFile(int count, int local) {
    std::ofstream file(kStandingsFileName, std::ios::binary | std::ios::trunc);
    const auto put = [&file](const std::vector<uint8_t>& bytes) {
      file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    put(NewScoreToBeatRecord());
    const int step = count / local;
    for (int i = 0; i < count; ++i) {
      const bool isLocal = i % step == 0 && i / step < local;
      put(NewStanding(Player(isLocal ? i / step + 1 : i), isLocal ? kLocalBbs : "BBS " + std::to_string(i % 97)));
    }
  }

 private:
  std::string dir_ = "/tmp";
  std::filesystem::path previous_;
  platform::SystemClock clock_;
  platform::Console console_{clock_};
  platform::SerialPort serial_{[] { return std::unique_ptr<platform::CallerLine>(); }};
  Door door_{clock_, console_, serial_};
  RunRecords records_{clock_};
  GameOptions options_;
  RandomGenerator random_;
  Game game_{door_, options_, random_, records_.player};
};

// The caller is the last of 100,000 players: the whole file is searched.
void BM_FindOrAddPlayer_LastOf100000(benchmark::State& state) {
  RecordsRun run;
  run.WritePlayerFile(kPlayerFileRecords);
  run.options().playerName = run.Player(kPlayerFileRecords).playerName;
  for (auto _ : state) {
    if (FindOrAddPlayer(run.game().door, run.options(), run.records(), true) != PlayerLookup::kExisting) {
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
  for (auto _ : state) SyncInterBbsFile(run.game().door.out, run.game().door.run, run.records());
  if (std::filesystem::file_size(kStandingsFileName) != (kLeagueRecords + 1) * kStandingRecordLength) {
    state.SkipWithError("the league file grew: a local player was not found");
  }
}
BENCHMARK(BM_SyncInterBbsFile_10000Into100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovrak
