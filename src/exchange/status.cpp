/*
 * Builds the text of the status command from the configuration and the saved league state. It
 * shows a heading, the sequence and epoch this BBS will send next, and two lines per peer. Then
 * come the packets in the out folder, the inbound and the bad folder. Peers puts the configured
 * peers first, then any address the state holds that the configuration lacks. A listed peer with
 * no state gets a default PeerState, so it reads "never". RunStatus loads the state and prints
 * this text.
 */
#include "exchange/status.h"

#include <cstdio>
#include <ctime>
#include <exception>
#include <iostream>

#include "exchange/league_log.h"
#include "exchange/outbound.h"
#include "exchange/packet_trust.h"
#include "exchange/league_config.h"

namespace tovrak::exchange {

namespace {

struct Peer {
  FtnAddress address;
  std::string name;
};

// The hub on a member; the members on the hub; and any other sender the
// state remembers.
std::vector<Peer> Peers(const LeagueConfig& config, const LeagueState& state) {
  std::vector<Peer> peers;
  // On the hub its own address is the hub's, so it is not listed as its own peer.
  if (config.address != config.hub) peers.push_back({config.hub, "the hub"});
  for (const LeagueMember& member : config.members) peers.push_back({member.address, member.bbsName});
  for (const auto& [address, peer] : state.peers) {
    bool listed = false;
    // An address from the state that is already in the list is not added again.
    for (const Peer& known : peers) listed = listed || known.address == address;
    if (!listed) peers.push_back({address, "(not in the configuration)"});
  }
  return peers;
}

std::string When(uint32_t sequence, int64_t at) {
  // Sequence 0 means nothing was sent or applied, so the time is not read.
  if (sequence == 0) return "never";
  const std::time_t time = static_cast<std::time_t>(at);
  std::tm local{};
  // The time is local, so the text follows TZ; the test sets UTC.
  localtime_r(&time, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M", &local);
  return "#" + std::to_string(sequence) + " at " + stamp;
}

// Whether the peer signs, its epoch, and how often it started again.
std::string EpochLine(const PeerState& state) {
  // reset-peer clears the epoch but keeps speaksVersion2, which is the case the first text
  // reports.
  if (state.epoch == 0) return state.speaksVersion2 ? "signs; forgotten by reset-peer\n" : "unsigned packets so far\n";
  // When(1, ...) gives "#1 at " plus the stamp, and substr(6) drops those six characters to leave
  // the date and time.
  std::string text = "signs, epoch " + EpochText(state.epoch) + " since " + When(1, state.epochStartedAt).substr(6);
  const size_t restarts = state.retiredEpochs.size();
  if (restarts > 0) text += "; started again " + std::to_string(restarts) + (restarts == 1 ? " time" : " times");
  return text + "\n";
}

std::string PeerLine(const Peer& peer, const PeerState& state) {
  char line[160];
  // The line is cut to 159 characters by snprintf when longer.
  std::snprintf(line, sizeof line, "  %-18s %-35s sent %s; received %s\n", ToString(peer.address).c_str(),
                peer.name.c_str(), When(state.lastSent, state.lastSentAt).c_str(),
                When(state.lastApplied, state.lastReceivedAt).c_str());
  // 21 spaces line the second line up under the name column: two spaces, 18 for the address and
  // one between.
  return line + std::string(21, ' ') + EpochLine(state);
}

// The packets in `folder`; with `outbound`, whether a flow file still names each.
std::string Packets(const std::string& title, const std::filesystem::path& folder,
                    const std::filesystem::path* outbound = nullptr) {
  const std::vector<std::filesystem::path> packets = PacketsIn(folder);
  std::string text = title + " (" + folder.string() + "): " + std::to_string(packets.size()) + "\n";
  for (const std::filesystem::path& packet : packets) {
    text += "  " + packet.filename().string();
    // A packet shows as sent unless StillToBeSent finds it still named in a flow file.
    if (outbound != nullptr) text += StillToBeSent(*outbound, packet) ? "  waiting for the mailer" : "  sent";
    text += "\n";
  }
  return text;
}

}  // namespace

std::string LeagueStatusText(const LeagueConfig& config, const LeagueState& state) {
  std::string text = "League " + config.leagueCode + ", " + config.bbsName + " (" + ToString(config.address) + ")" +
                     (config.address == config.hub ? ", the hub" : ", hub " + ToString(config.hub)) + "\n";
  text += "Next packet: #" + std::to_string(state.nextSequence) + " in epoch " + EpochText(state.epoch) + "\n";
  for (const Peer& peer : Peers(config, state)) {
    const auto found = state.peers.find(peer.address);
    // A peer the state has never heard from is shown with a zeroed PeerState.
    text += PeerLine(peer, found == state.peers.end() ? PeerState{} : found->second);
  }
  text += Packets("Packets written", OutFolder(config), &config.outbound);
  text += Packets("Received, not yet taken in", config.inbound);
  text += Packets("Bad packets", BadFolder(config));
  return text;
}

int RunStatus(const LeagueConfig& config) {
  return RunLogged(config.workDir, "status: ", [&config] {
    std::cout << LeagueStatusText(config, LoadLeagueState(config.workDir));
    return 0;
  });
}

}  // namespace tovrak::exchange
