#include "exchange/import.h"

#include <ctime>
#include <stdexcept>
#include <string_view>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "exchange/apply_order.h"
#include "exchange/durable_file.h"
#include "exchange/import_messages.h"
#include "exchange/import_standings.h"
#include "exchange/league_log.h"
#include "exchange/league_state.h"
#include "exchange/outbound.h"
#include "exchange/packet.h"
#include "exchange/packet_file.h"
#include "exchange/packet_trust.h"
#include "exchange/record_checks.h"
#include "exchange/upgrade.h"
#include "exchange/league_config.h"

namespace tovrak::exchange {

namespace {

// A packet taken from the inbound: all but its standing records, which are
// read from the file as they are applied.
struct InboundPacket {
  std::filesystem::path path;
  Packet packet;
};

std::string Named(const std::filesystem::path& path) { return path.filename().string(); }

// Why a sound packet is not one for this BBS to import, or nothing.
std::optional<std::string> Refusal(const LeagueConfig& config, const PacketHeader& header) {
  if (header.sender != config.hub) return "from " + ToString(header.sender) + ", not the hub " + ToString(config.hub);
  if (header.leagueCode != config.leagueCode) return "of league " + header.leagueCode + ", not " + config.leagueCode;
  if (header.kind == PacketKind::kMemberExport) return "a member's export, not the hub's";
  return std::nullopt;
}

std::string Apply(const LeagueConfig& config, const InboundPacket& inbound) {
  const Packet& packet = inbound.packet;
  if (packet.header.kind == PacketKind::kHubStandings) {
    const PacketFile file(inbound.path, config.maxPacketBytes);
    if (!file.Good()) throw std::runtime_error("it changed since it was checked: " + file.Bad() + file.Failure());
    const uint64_t players = ApplyStandings(config.doorDir, config.bbsName, StandingsOf(file, packet.scoreToBeat));
    ApplyTenBest(config.doorDir, packet);
    return std::to_string(players) + " standings";
  }
  const MessagesApplied applied = ApplyMessages(config.doorDir, config.bbsName, packet);
  const std::string cut = applied.cutBytes == 0 ? ""
                          : ", " + std::to_string(applied.cutBytes) + " bytes of a cut record cut off TOVRAK.MSG first";
  return std::to_string(applied.added) + " messages added, " + std::to_string(applied.held) + " held already, " +
         std::to_string(applied.refused) + " refused" + cut;
}

// Applies one packet, then records it in the state, then takes it out of the
// inbound: a kill before the state is saved applies it again next time (each
// step can be repeated), one after finds it seen before. A packet seen
// before goes into the work folder's done/ unapplied.
void Import(const LeagueConfig& config, LeagueState& state, const InboundPacket& inbound) {
  const PacketHeader& header = inbound.packet.header;
  PeerState& hub = state.peers[header.sender];
  if (ArrivalOf(hub, header) == Arrival::kReplay) {
    const std::filesystem::path done = MoveAside(inbound.path, DoneFolder(config));
    LeagueLog(config.workDir, "import: " + Named(inbound.path) + " seen before (sequence " +
                                  std::to_string(header.sequence) + ", epoch " + EpochText(header.epoch) +
                                  "), moved to " + done.string());
    return;
  }
  const std::string what = Apply(config, inbound);
  if (const std::string change = EpochChangeText(hub, header); !change.empty()) {
    LeagueLog(config.workDir, "import: the hub " + change);
  }
  RecordApplied(hub, header, std::time(nullptr));
  SaveLeagueState(config.workDir, state);
  std::filesystem::remove(inbound.path);
  LeagueLog(config.workDir, "import: applied " + Named(inbound.path) + " (sequence " +
                                std::to_string(header.sequence) + "): " + what);
}

// Why the packet's record 1 or standing records cannot be taken, or "";
// the records are checked as they are read.
std::string StandingsRefusal(const std::filesystem::path& path, const PacketFile& file, const Packet& rest) {
  if (rest.scoreToBeat) {
    if (std::string why = ScoreToBeatRefusal(*rest.scoreToBeat); !why.empty()) return why;
  }
  StandingsChecker checker;
  std::string why;
  const bool read = file.ForEachStanding([&](std::string_view record) {
    if (why.empty()) why = checker.Check(record);
  });
  if (!read) throw TryLater("could not read " + Named(path) + "; left in the inbound");
  return why;
}

// The packet at `path` from the hub, or nothing when it was moved into bad/
// (with a log line). TryLater when it could not be read now.
std::optional<InboundPacket> Take(const LeagueConfig& config, const LeagueState& state, const std::filesystem::path& path) {
  const PacketFile file(path, config.maxPacketBytes);
  if (!file.Failure().empty()) throw TryLater("could not read " + Named(path) + " (" + file.Failure() + "); left in the inbound");
  std::optional<std::string> why;
  if (!file.Good()) why = file.Bad();
  if (!why) why = Refusal(config, file.Header());
  if (!why) {
    const auto hub = state.peers.find(config.hub);
    const PeerState sender = hub == state.peers.end() ? PeerState{} : hub->second;
    if (std::string bad = SignatureRefusal(file.Checked(), sender, config.address, config.key); !bad.empty()) why = std::move(bad);
  }
  std::optional<Packet> packet;
  if (!why) {
    packet = file.ReadAllButStandings();
    if (!packet) throw TryLater("could not read " + Named(path) + "; left in the inbound");
    if (std::string wrong = StandingsRefusal(path, file, *packet); !wrong.empty()) why = std::move(wrong);
  }
  if (!why) return InboundPacket{path, std::move(*packet)};
  const std::filesystem::path bad = MoveToBad(path);
  LeagueLog(config.workDir, "import: refused " + Named(path) + " (" + *why + "), moved to " + bad.string());
  return std::nullopt;
}

// The packets are applied in the order the hub wrote them.
int ImportAll(const LeagueConfig& config) {
  LeagueState state = LoadLeagueState(config.workDir);
  UpgradeWorkFolder(config, state);
  int code = 0;
  for (const std::filesystem::path& path : InApplyingOrder(PacketsIn(config.inbound))) {
    const std::optional<InboundPacket> inbound = Take(config, state, path);
    if (!inbound) {
      code = 1;
      continue;
    }
    try {
      Import(config, state, *inbound);
    } catch (const std::exception& error) {
      // The packet stays in the inbound for the next import; later ones wait.
      LeagueLog(config.workDir, "import: could not apply " + Named(path) + ": " + error.what());
      return kExitTryLater;
    }
  }
  return code;
}

}  // namespace

int RunImport(const LeagueConfig& config) {
  return RunLogged(config.workDir, "import: ", [&config] { return ImportAll(config); });
}

}  // namespace tovrak::exchange
