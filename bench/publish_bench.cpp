// Publishing the web sites: the hub's of a league of 100 members with 1,000
// players each (target under 1 s), and a door's pages for a player file of
// 100,000 players with its top-players bulletin of 32,766 lines (under
// 0.5 s). Each writes a new site (argument 0) or finds it up to date (1).
// With TOVRAK_PUBLISH_BENCH_DIR set, the files are made there and kept, for
// tools/bench-publish to measure the programs' memory on them.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_files.h"
#include "exchange/hub_publish.h"
#include "exchange/hub_store.h"
#include "formats/league/standing_record.h"
#include "platform/clock.h"
#include "app/member_data.h"

namespace tovrak::exchange {
namespace {

namespace fs = std::filesystem;

constexpr int kMembers = 100;
constexpr int kPlayersPerMember = 1000;
constexpr int kDoorPlayers = 100000;
constexpr int kBulletinLines = 32766;

// The scratch folder: TOVRAK_PUBLISH_BENCH_DIR's (kept), else a new one (removed).
struct Scratch {
  fs::path root;
  bool keep = false;
  explicit Scratch(const char* name) {
    if (const char* dir = std::getenv("TOVRAK_PUBLISH_BENCH_DIR")) {
      root = fs::path(dir) / name;
      keep = true;
      fs::create_directories(root);
      return;
    }
    std::string pattern = "/tmp/tovrak-publish-bench-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) root = pattern;
  }
  ~Scratch() {
    if (!keep && !root.empty()) fs::remove_all(root);
  }
};

LeagueConfig HubFixture(const fs::path& root) {
  LeagueConfig config{.bbsName = "League Hub", .leagueCode = "01", .address = {1, 200, 0, 0},
                      .hub = {1, 200, 0, 0}, .doorDir = root, .inbound = root / "inbound",
                      .outbound = root / "outbound", .workDir = root / "league"};
  for (const char* folder : {"inbound", "outbound", "league"}) fs::create_directories(root / folder);
  HubStore store;
  StandingsSpool spool(config.workDir);
  std::ofstream cfg(root / "hub.cfg");
  cfg << "BbsName League Hub\nLeagueCode 01\nAddress 1:200/0\nHub 1:200/0\nDoorDir " << root.string()
      << "\nInbound " << config.inbound.string() << "\nOutbound " << config.outbound.string() << "\n";
  for (int member = 1; member <= kMembers; ++member) {
    const std::string bbs = "Member BBS " + std::to_string(member);
    config.members.push_back({{1, 200, member, 0}, "PASSWORD", bbs});
    cfg << "Member 1:200/" << member << " PASSWORD " << bbs << "\n";
    std::vector<std::string> records;
    for (int player = 0; player < kPlayersPerMember; ++player) {
      const std::vector<uint8_t> record = NewStanding({.playerName = "PLAYER " + std::to_string(player),
                                                       .gamesWon = (player * 7 + member) % 90,
                                                       .gamesLost = player % 40, .lastOnDate = "12-01-26"}, bbs);
      records.emplace_back(record.begin(), record.end());
    }
    store.standings[{1, 200, member, 0}] = spool.Add(records);
  }
  SaveHubStore(config.workDir, store);
  return config;
}

void BM_PublishLeague(benchmark::State& state) {
  Scratch scratch("hub");
  const LeagueConfig config = HubFixture(scratch.root);
  const fs::path site = scratch.root / "site";
  for (auto _ : state) {
    state.PauseTiming();
    if (state.range(0) == 0) fs::remove_all(site);
    state.ResumeTiming();
    if (RunHubPublish(config, site) != 0) state.SkipWithError("publish failed");
  }
}
BENCHMARK(BM_PublishLeague)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The door's directory: TOVRAK.USR and a top-players bulletin as the door writes them.
void DoorFixture(const fs::path& door) {
  bench::WritePlayerFile(door / "TOVRAK.USR", kDoorPlayers, {"12", "12-01-26"});
  std::ofstream bulletin(door / "TOPPLAY.ANS", std::ios::binary);
  bulletin << "\x1b[2J\x1b[1;37;41m                    Top Players\r\n";
  for (int line = 1; line <= kBulletinLines; ++line) {
    bulletin << "\x1b[1;36;40m         \x1b[1;36;40mPLAYER " << line << "..................    3      2   .600    12-01-26\r\n";
  }
}

void BM_PublishMemberPages(benchmark::State& state) {
  Scratch scratch("door");
  DoorFixture(scratch.root);
  const fs::path before = fs::current_path();
  fs::current_path(scratch.root);
  GameOptions options;
  options.topPlayersAnsPath = "TOPPLAY.ANS";
  platform::SystemClock clock;
  for (auto _ : state) {
    state.PauseTiming();
    if (state.range(0) == 0) fs::remove_all(scratch.root / "site");
    state.ResumeTiming();
    publish::WriteMemberSite(scratch.root / "site", publish::GatherMemberSite(options, "The Dugout BBS", clock));
  }
  fs::current_path(before);
}
BENCHMARK(BM_PublishMemberPages)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tovrak::exchange
