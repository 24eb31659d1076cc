/*
 * Carries out reset-peer. Under the hub store's lock it loads the league state and zeroes one
 * peer's epoch, epoch start time, last applied sequence and retired epochs. It then saves the
 * state and logs what was forgotten. With epoch 0 and no retired epochs, ArrivalOf calls that
 * peer's next packet a new epoch, and RecordApplied retires nothing for it.
 */
#include "exchange/reset_peer.h"

#include <cstdio>
#include <filesystem>

#include "exchange/hub_store.h"
#include "exchange/league_log.h"
#include "exchange/league_state.h"
#include "exchange/packet_trust.h"
#include "platform/clock.h"
#include "platform/files/lock_file.h"

namespace tovrak::exchange {

namespace {

int Reset(const LeagueConfig& config, const FtnAddress& address) {
  std::filesystem::create_directories(config.workDir);
  // The hub's rounds hold this lock while they change the state.
  platform::SystemClock clock;
  platform::LockFile lock((config.workDir / kHubStoreName).string(), clock);
  // The hold lasts to the end of Reset, so it covers both the load and the save.
  const platform::LockFile::Hold hold = lock.Lock();
  LeagueState state = LoadLeagueState(config.workDir);
  // operator[] adds a zeroed PeerState for an address the state does not know yet, and that entry
  // is then saved.
  PeerState& peer = state.peers[address];
  const std::string was = "epoch " + EpochText(peer.epoch) + ", sequence " + std::to_string(peer.lastApplied) + ", " +
                          std::to_string(peer.retiredEpochs.size()) + " epochs left before";
  // speaksVersion2 is left set, so SignatureRefusal still refuses an unsigned packet from this
  // peer.
  peer.epoch = 0;
  peer.epochStartedAt = 0;
  peer.lastApplied = 0;
  peer.retiredEpochs.clear();
  SaveLeagueState(config.workDir, state);
  LeagueLog(config.workDir, "reset-peer: forgot what was applied from " + ToString(address) + " (" + was +
                                "): its next packet is taken as a new start");
  std::printf("Forgot what was applied from %s (%s).\n", ToString(address).c_str(), was.c_str());
  return 0;
}

}  // namespace

int RunResetPeer(const LeagueConfig& config, const std::string& address) {
  const auto parsed = ParseFtnAddress(address);
  if (!parsed) {
    std::fprintf(stderr, "tovrak-league: reset-peer: \"%s\" is not an FTN address\n", address.c_str());
    return 2;
  }
  return RunLogged(config.workDir, "reset-peer: ", [&] { return Reset(config, *parsed); });
}

}  // namespace tovrak::exchange
