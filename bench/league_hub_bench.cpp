// A hub round of a league of 100 members with 1,000 players each: taking the
// 100 members' packets from the inbound folder and writing the round's
// standings packet of 100,000 players (target under 2 s). On the real file
// system, in a scratch directory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/hub.h"
#include "exchange/packet.h"
#include "formats/league/standing_record.h"
#include "formats/records/player_record.h"

namespace tovrak::exchange {
namespace {

constexpr int kMembers = 100;
constexpr int kPlayersPerMember = 1000;

std::string MemberBbs(int member) { return "Member BBS " + std::to_string(member); }

// The members' export packets, encoded once.
std::vector<Packet> MemberPackets() {
  std::vector<Packet> packets;
  for (int member = 0; member < kMembers; ++member) {
    // Members get addresses 1:200/1 to 1:200/100, apart from the hub's own 1:200/0.
    Packet packet{.header = {.leagueCode = "01",
                             .sender = {1, 200, member + 1, 0},
                             .senderBbs = MemberBbs(member),
                             .sequence = 1,
                             .epoch = 1}};
    for (int player = 0; player < kPlayersPerMember; ++player) {
      // Won and lost vary by player and member: player 3 of member 5 has (21 + 5) % 90 = 26 won
      // and 3 lost.
      const std::vector<uint8_t> record = NewStanding({.playerName = "PLAYER " + std::to_string(player),
                                                       .gamesWon = (player * 7 + member) % 90,
                                                       .gamesLost = player % 40,
                                                       .lastOnDate = "12-01-26"},
                                                      MemberBbs(member));
      packet.standings.emplace_back(record.begin(), record.end());
    }
    packets.push_back(std::move(packet));
  }
  return packets;
}

void BM_HubRound(benchmark::State& state) {
  char scratch[] = "/tmp/tovrak-hub-bench-XXXXXX";
  if (mkdtemp(scratch) == nullptr) {
    state.SkipWithError("no scratch directory");
    return;
  }
  const std::filesystem::path root = scratch;
  LeagueConfig config{.bbsName = "League Hub",
                      .leagueCode = "01",
                      .address = {1, 200, 0, 0},
                      .hub = {1, 200, 0, 0},
                      .doorDir = root,
                      .inbound = root / "inbound",
                      .outbound = root / "outbound",
                      .workDir = root / "work"};
  // The packets are encoded once here, outside the timed loop, and only written out again for each
  // round.
  std::vector<std::pair<std::string, std::string>> files;  // name, bytes
  for (const Packet& packet : MemberPackets()) {
    // Each member is listed with the same address and the same default LeagueKey that its packet
    // is encoded with below.
    config.members.push_back({packet.header.sender, "PASSWORD", packet.header.senderBbs, LeagueKey{}});
    files.emplace_back(PacketFileName(packet.header), EncodePacket(packet, {{packet.header.sender, LeagueKey{}}}));
  }
  for (auto _ : state) {
    // With timing paused, the three folders are emptied and recreated and the 100 packets put
    // back, so every timed round starts from the same inbound. Only RunHub is measured.
    state.PauseTiming();
    for (const char* folder : {"inbound", "outbound", "work"}) {
      std::filesystem::remove_all(root / folder);
      std::filesystem::create_directories(root / folder);
    }
    for (const auto& [name, bytes] : files) std::ofstream(config.inbound / name, std::ios::binary) << bytes;
    state.ResumeTiming();
    // A nonzero status from RunHub marks the run as an error.
    if (RunHub(config) != 0) state.SkipWithError("the hub refused a packet");
  }
  // Removes the whole scratch tree after all the rounds.
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_HubRound)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tovrak::exchange
