#include "exchange/hub.h"

#include <ctime>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/hub_home.h"
#include "exchange/hub_intake.h"
#include "exchange/hub_round.h"
#include "exchange/hub_store.h"
#include "exchange/league_log.h"
#include "exchange/league_state.h"
#include "exchange/outbound.h"
#include "exchange/upgrade.h"
#include "exchange/league_config.h"
#include "platform/clock.h"
#include "platform/files/lock_file.h"

namespace tovrak::exchange {

namespace {

void RemoveAll(const std::vector<std::filesystem::path>& files) {
  for (const std::filesystem::path& file : files) std::filesystem::remove(file);
}

// Takes the round's sequence numbers and saves them in the state as it was
// loaded (nothing applied yet), before any packet is written: a round cut
// short never reuses a number for other contents.
uint32_t ReserveSequences(const LeagueConfig& config, LeagueState loaded, LeagueState& state, uint32_t count) {
  const uint32_t first = state.nextSequence;
  state.nextSequence += count;
  loaded.nextSequence = state.nextSequence;
  SaveLeagueState(config.workDir, loaded);
  return first;
}

// The hub's state and store as the last run left them, brought up to date.
struct HubFiles {
  LeagueState state;
  HubStore store;
};
HubFiles LoadHubFiles(const LeagueConfig& config) {
  HubFiles files{LoadLeagueState(config.workDir), LoadHubStore(config.workDir)};
  UpgradeWorkFolder(config, files.state);
  if (files.store.fromVersion1) {
    SaveHubStore(config.workDir, files.store);
    LeagueLog(config.workDir, "upgrade: hub.dat converted to format 2 (message numbers kept per epoch)");
  }
  return files;
}

// One round under the hub's lock, so two runs never interleave. The store
// is saved before the state that marks the packets applied, and the packets
// are removed only after both: a run cut short anywhere is completed by the
// next, which applies the same packets again to the same effect. A hub
// whose BBS plays takes its own players first (numbering its messages saves
// the state as loaded), and gets the round in its door directory before the
// store is saved.
int HubRound(const LeagueConfig& config) {
  std::filesystem::create_directories(config.workDir);
  platform::SystemClock clock;
  platform::LockFile lock((config.workDir / kHubStoreName).string(), clock);
  const platform::LockFile::Hold hold = lock.Lock();
  const int64_t now = std::time(nullptr);
  auto [state, store] = LoadHubFiles(config);
  StandingsSpool spool(config.workDir);
  const HomeTaken home = HubPlays(config) ? TakeHomeBbs(clock, config, state, store, spool) : HomeTaken{};
  const LeagueState loaded = state;
  const HubIntake intake = TakeMemberPackets(config, state, store, spool, now);
  if (!intake.applied.empty() || home.changed) {
    const uint32_t first = ReserveSequences(config, loaded, state, HubRoundPackets(config, store));
    const HomeRound round = WriteHubRound(config, first, state, store, now);
    if (HubPlays(config)) ApplyRoundAtHome(config, round);
    SaveHubStore(config.workDir, store);
    SaveLeagueState(config.workDir, state);
    MarkMessagesSent(clock, home.messages);
  }
  RemoveAll(intake.applied);
  for (const std::filesystem::path& file : intake.replayed) MoveAside(file, DoneFolder(config));
  ForgetRemovedMembers(config, state);
  RemoveSentPackets(config);
  return intake.refused > 0 ? 1 : 0;
}

}  // namespace

int RunHub(const LeagueConfig& config) {
  return RunLogged(config.workDir, "hub: stopped: ", [&config] { return HubRound(config); });
}

}  // namespace tovrak::exchange
