// The exchange program's own files of any content, as its next run reads
// them: the state file league.state and the hub's store hub.dat, the input's
// first two bytes telling how long the state file is. Invariants: no
// crash or sanitizer report; a damaged file is refused with an error, never
// guessed; a file that loads saves back to one that loads the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "exchange/hub_store.h"
#include "exchange/league_state.h"
#include "fuzz_expect.h"
#include "fuzz_scratch.h"

namespace {

using namespace tovrak::exchange;
using tovrak::fuzz::Expect;

bool SameState(const LeagueState& a, const LeagueState& b) {
  if (a.epoch != b.epoch || a.nextSequence != b.nextSequence || a.nextMessageNumber != b.nextMessageNumber ||
      a.peers.size() != b.peers.size()) {
    return false;
  }
  for (const auto& [address, peer] : a.peers) {
    const auto other = b.peers.find(address);
    if (other == b.peers.end() || other->second.lastApplied != peer.lastApplied ||
        other->second.epoch != peer.epoch || other->second.retiredEpochs != peer.retiredEpochs ||
        other->second.speaksVersion2 != peer.speaksVersion2) {
      return false;
    }
  }
  return true;
}

void CheckState(std::string_view bytes) {
  tovrak::fuzz::WriteWholeFile("league.state", bytes);
  LeagueState state;
  try {
    state = LoadLeagueState(".");
  } catch (const std::runtime_error&) {
    return;
  }
  SaveLeagueState(".", state);
  Expect(SameState(LoadLeagueState("."), state), "a loaded state saves back the same");
}

void CheckStore(std::string_view bytes) {
  tovrak::fuzz::WriteWholeFile("hub.dat", bytes);
  HubStore store;
  try {
    store = LoadHubStore(".");
  } catch (const std::runtime_error&) {
    return;
  }
  SaveHubStore(".", store);
  const HubStore again = LoadHubStore(".");
  Expect(again.standings.size() == store.standings.size() && again.mail == store.mail &&
             again.lastMessage.size() == store.lastMessage.size(),
         "a loaded store saves back the same");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  tovrak::fuzz::EnterScratchDirectory(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  const size_t split = std::min<size_t>(data[0] * 256 + data[1], bytes.size());
  CheckState(bytes.substr(0, split));
  CheckStore(bytes.substr(split));
  return 0;
}
