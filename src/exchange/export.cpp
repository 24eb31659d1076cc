#include "exchange/export.h"

#include <ctime>
#include <exception>
#include <optional>
#include <vector>

#include "exchange/durable_file.h"
#include "exchange/league_log.h"
#include "exchange/league_state.h"
#include "exchange/outbound.h"
#include "exchange/outgoing_messages.h"
#include "exchange/own_standings.h"
#include "exchange/packet.h"
#include "exchange/packet_signing.h"
#include "exchange/upgrade.h"
#include "exchange/league_config.h"

namespace tovrak::exchange {

namespace {

// Writes the packet into out/ and names in the hub's flow file every packet
// there: the mailer deletes a packet once sent, so one still in out/ was not
// sent (an export stopped before naming it). Returns the new packet's path.
std::filesystem::path SendToHub(const LeagueConfig& config, const LeagueState& state, Packet& packet) {
  const std::filesystem::path out = std::filesystem::absolute(OutFolder(config));
  const std::filesystem::path path = out / PacketFileName(packet.header);
  WriteFileReplacing(path, EncodeSigned(packet, MemberSigning(config), state.epoch));
  const std::filesystem::path flowFile = FlowFilePath(config.outbound, config.address.zone, config.hub);
  for (const std::filesystem::path& waiting : PacketsIn(out)) {
    AddToFlowFile(flowFile, waiting, true, LoggedBusyWait(config.workDir));
  }
  return path;
}

int Export(const LeagueConfig& config) {
  platform::SystemClock clock;
  std::optional<std::vector<std::string>> own = OwnStandings(clock, config.bbsName);
  if (!own) {
    LeagueLog(config.workDir, "export: no TOVRAK.ISC in the door's directory yet (InterBbsEnabled off, or no game "
                              "since it was turned on): nothing sent");
    return 0;
  }
  LeagueState state = LoadLeagueState(config.workDir);
  UpgradeWorkFolder(config, state);
  Packet packet;
  packet.standings = std::move(*own);
  const std::vector<OutgoingMessage> messages = StampOutgoingMessages(clock, config, state);
  for (const OutgoingMessage& message : messages) packet.messages.push_back(message.bytes);
  packet.header = {.kind = PacketKind::kMemberExport, .leagueCode = config.leagueCode, .sender = config.address,
                   .senderBbs = config.bbsName, .sequence = state.nextSequence++, .createdAt = std::time(nullptr)};
  // The sequence is taken before the packet is written: a kill leaves a gap, never a number used twice.
  SaveLeagueState(config.workDir, state);
  const std::filesystem::path path = SendToHub(config, state, packet);
  PeerState& hub = state.peers[config.hub];
  hub.lastSent = packet.header.sequence;
  hub.lastSentAt = packet.header.createdAt;
  SaveLeagueState(config.workDir, state);
  MarkMessagesSent(clock, messages);
  LeagueLog(config.workDir, "export: " + path.filename().string() + " for the hub " + ToString(config.hub) + ": " +
                                std::to_string(packet.standings.size()) + " standings, " +
                                std::to_string(packet.messages.size()) + " messages" +
                                (config.key ? "" : " (unsigned: no Key in the configuration)"));
  return 0;
}

}  // namespace

int RunExport(const LeagueConfig& config) {
  return RunLogged(config.workDir, "export failed: ", [&config] { return Export(config); });
}

}  // namespace tovrak::exchange
