// The import on a member of a whole league's standings: a packet of 100
// BBSes of 1,000 players each into a league file holding this BBS's 1,000
// players (target under 1 s). On the real file system, in a scratch directory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/import.h"
#include "exchange/league_config.h"
#include "exchange/packet.h"
#include "formats/league/standing_record.h"
#include "formats/records/player_record.h"

namespace tovrak::exchange {
namespace {

constexpr int kBbses = 100;
constexpr int kPlayersPerBbs = 1000;
const std::string kLocalBbs = "BBS 0";
constexpr size_t kWonAt = 90;  // a standing record's games won

std::string StandingOf(int bbs, int player) {
  PlayerRecord record;
  record.playerName = "PLAYER " + std::to_string(player);
  record.gamesWon = player % 7;
  record.gamesLost = player % 5;
  record.winPct = "0.500";
  record.monthGames = 3;
  record.lastOnDate = "03-14-26";
  const std::vector<uint8_t> bytes = NewStanding(record, "BBS " + std::to_string(bbs));
  return {bytes.begin(), bytes.end()};
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A member's folders in a scratch directory that goes with it.
class Member {
 public:
  Member() {
    char scratch[] = "/tmp/tovrak-bench-XXXXXX";
    if (mkdtemp(scratch) != nullptr) root_ = scratch;
    config_ = {.bbsName = kLocalBbs, .leagueCode = "01", .address = {1, 100, 2, 0}, .hub = {1, 100, 1, 0},
               .doorDir = root_, .inbound = root_ / "in", .outbound = root_ / "out", .workDir = root_ / "league",
               .key = LeagueKey{}};
    std::filesystem::create_directories(config_.inbound);
    std::filesystem::create_directories(config_.workDir);
    for (int bbs = 0; bbs < kBbses; ++bbs) {
      for (int player = 0; player < kPlayersPerBbs; ++player) packet_.standings.push_back(StandingOf(bbs, player));
    }
    const std::vector<uint8_t> top = NewScoreToBeatRecord();
    packet_.scoreToBeat = std::string(top.begin(), top.end());
    packet_.tenBest = "Ten best\r\n";
    packet_.header = {.kind = PacketKind::kHubStandings, .leagueCode = "01", .sender = config_.hub, .epoch = 1};
  }
  ~Member() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  Member(const Member&) = delete;
  Member& operator=(const Member&) = delete;

  const LeagueConfig& config() const { return config_; }

  // This BBS's own players in the league file, alone or with every other
  // BBS's as the last round left them, and the hub's next standings packet in
  // the inbound.
  void Prepare(bool lastRound) {
    std::string league = packet_.scoreToBeat.value();
    const int records = lastRound ? kBbses * kPlayersPerBbs : kPlayersPerBbs;
    for (int i = 0; i < records; ++i) {
      std::string record = packet_.standings[i];
      if (i >= kPlayersPerBbs) ++record[kWonAt];  // one game fewer last round
      league += record;
    }
    WriteBytes(root_ / kStandingsFileName, league);
    ++packet_.header.sequence;
    WriteBytes(config_.inbound / PacketFileName(packet_.header), EncodePacket(packet_, {{config_.address, *config_.key}}));
  }

 private:
  std::filesystem::path root_ = "/tmp";
  LeagueConfig config_;
  Packet packet_;
};

void BM_ImportStandings_100BbsesOf1000(benchmark::State& state) {
  Member member;
  for (auto _ : state) {
    state.PauseTiming();
    member.Prepare(state.range(0) != 0);
    state.ResumeTiming();
    if (RunImport(member.config()) != 0) state.SkipWithError("the import refused its packet");
  }
  const auto expected = static_cast<uintmax_t>(1 + kBbses * kPlayersPerBbs) * kStandingRecordLength;
  if (std::filesystem::file_size(member.config().doorDir / kStandingsFileName) != expected) {
    state.SkipWithError("the league file does not hold every player once");
  }
}
// Arg 0: a member's first import (its own players alone); 1: a later round
// (every player is there already, each other BBS's record is rewritten in place).
BENCHMARK(BM_ImportStandings_100BbsesOf1000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovrak::exchange
