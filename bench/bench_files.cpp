/*
 * Builds the benchmarks' record files. BenchPlayer makes one record from a number and a day.
 * WritePlayerFile encodes players 1 to count back to back into a truncated file. WriteLeagueFile
 * writes the score-to-beat record, then count standings with the local players spread among those
 * of other BBSes.
 */
#include "bench_files.h"

#include <cstdint>
#include <fstream>
#include <vector>

#include "core/format_win_pct.h"
#include "formats/league/standing_record.h"
#include "records/player_records.h"

namespace tovrak::bench {

namespace {

void Put(std::ofstream& file, const std::vector<uint8_t>& bytes) {
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

PlayerRecord BenchPlayer(int number, const PlayerDay& day) {
  PlayerRecord record;
  record.createdMonth = day.month;
  record.playerName = "PLAYER " + std::to_string(number);
  record.playerName.resize(30, ' ');
  record.gamesWon = number % 7;
  record.gamesLost = number % 5;
  record.winPct = WinPctText(record.gamesWon, record.gamesLost);
  record.monthGames = 3;
  record.lastOnDate = day.date;
  record.todayGames = 1;
  return record;
}

void WritePlayerFile(const std::filesystem::path& path, int count, const PlayerDay& day) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  for (int number = 1; number <= count; ++number) Put(file, EncodePlayerRecord(BenchPlayer(number, day)));
}

void WriteLeagueFile(const std::filesystem::path& path, int count, int local, const PlayerDay& day) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  Put(file, NewScoreToBeatRecord());
  const int step = count / local;
  for (int i = 0; i < count; ++i) {
    // Every step-th record is local until `local` of them are written. With count 100000 and local
    // 10000, step is 10, so i 0, 10 and 20 become players 1, 2 and 3. With count 25 and local 10,
    // step is 2, and the check keeps i 20 from being an eleventh.
    const bool isLocal = i % step == 0 && i / step < local;
    const PlayerRecord player = BenchPlayer(isLocal ? i / step + 1 : i, day);
    Put(file, NewStanding(player, isLocal ? kLocalBbs : "BBS " + std::to_string(i % 97)));
  }
}

}  // namespace tovrak::bench
