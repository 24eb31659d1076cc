#include "exchange/league_state.h"

#include <sstream>
#include <stdexcept>

#include "exchange/durable_file.h"

namespace tovrak::exchange {

namespace {

// One line per setting: "next-sequence N", "next-message N", and per peer
// "peer ADDRESS APPLIED RECEIVED-AT SENT SENT-AT".
constexpr const char* kStateFileName = "league.state";

[[noreturn]] void Damaged(const std::filesystem::path& path, int line) {
  throw std::runtime_error(path.string() + " line " + std::to_string(line) +
                           " is damaged; the league's state is not guessed (restore it or remove it on purpose)");
}

}  // namespace

LeagueState LoadLeagueState(const std::filesystem::path& workDir) {
  const std::filesystem::path path = workDir / kStateFileName;
  LeagueState state;
  const auto text = ReadWholeFile(path);
  if (!text) return state;
  std::istringstream lines(*text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream words(line);
    std::string name;
    words >> name;
    if (name == "next-sequence") {
      words >> state.nextSequence;
    } else if (name == "next-message") {
      words >> state.nextMessageNumber;
    } else if (name == "peer") {
      std::string address;
      PeerState peer;
      words >> address >> peer.lastApplied >> peer.lastReceivedAt >> peer.lastSent >> peer.lastSentAt;
      const auto parsed = ParseFtnAddress(address);
      if (!parsed) Damaged(path, number);
      state.peers[*parsed] = peer;
    } else {
      Damaged(path, number);
    }
    std::string rest;
    if (words.fail() || (words >> rest)) Damaged(path, number);
  }
  return state;
}

void SaveLeagueState(const std::filesystem::path& workDir, const LeagueState& state) {
  std::ostringstream out;
  out << "next-sequence " << state.nextSequence << "\n";
  out << "next-message " << state.nextMessageNumber << "\n";
  for (const auto& [address, peer] : state.peers) {
    out << "peer " << ToString(address) << " " << peer.lastApplied << " " << peer.lastReceivedAt << " "
        << peer.lastSent << " " << peer.lastSentAt << "\n";
  }
  WriteFileReplacing(workDir / kStateFileName, out.str());
}

}  // namespace tovrak::exchange
