#include "exchange/hub.h"

#include <ctime>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/hub_intake.h"
#include "exchange/hub_round.h"
#include "exchange/hub_store.h"
#include "exchange/league_log.h"
#include "exchange/league_state.h"
#include "exchange/outbound.h"
#include "exchange/work_folders.h"
#include "platform/clock.h"
#include "platform/lock_file.h"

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

// One round under the hub's lock, so two runs never interleave. The store
// is saved before the state that marks the packets applied, and the packets
// are removed only after both: a run cut short anywhere is completed by the
// next, which applies the same packets again to the same effect.
int HubRound(const LeagueConfig& config) {
  std::filesystem::create_directories(config.workDir);
  platform::SystemClock clock;
  platform::LockFile lock((config.workDir / kHubStoreName).string(), clock);
  const platform::LockFile::Hold hold = lock.Lock();
  const int64_t now = std::time(nullptr);
  const LeagueState loaded = LoadLeagueState(config.workDir);
  LeagueState state = loaded;
  HubStore store = LoadHubStore(config.workDir);
  const HubIntake intake = TakeMemberPackets(config, state, store, now);
  if (!intake.applied.empty()) {
    const uint32_t first = ReserveSequences(config, loaded, state, HubRoundPackets(config, store));
    WriteHubRound(config, first, state, store, now);
    SaveHubStore(config.workDir, store);
    SaveLeagueState(config.workDir, state);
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
