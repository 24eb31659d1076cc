/*
 * Reads and writes the league state as a text file with one keyword line per setting, sender or
 * retired epoch. LoadLeagueState passes each line to ReadLine, which fills a LeagueState and a
 * format number shared across lines. Any line that is refused, has unread failures or carries
 * extra words stops the load through Damaged. SaveLeagueState writes the format line first, then
 * the settings, then each peer followed by its retired epochs.
 */
#include "exchange/league_state.h"

#include <optional>
#include <sstream>
#include <stdexcept>

#include "exchange/durable_file.h"
#include "exchange/league_key.h"

namespace tovrak::exchange {

namespace {

// One line per setting: "format 2", "epoch HEX", "next-sequence N",
// "next-message N"; per sender "peer ADDRESS APPLIED RECEIVED-AT SENT
// SENT-AT EPOCH SIGNS EPOCH-STARTED-AT" and one "retired ADDRESS EPOCH" line
// per epoch it has left. The first version had no format or epoch lines and
// only the first five of a peer's values.
constexpr const char* kStateFileName = "league.state";

[[noreturn]] void Damaged(const std::filesystem::path& path, int line) {
  throw std::runtime_error(path.string() + " line " + std::to_string(line) +
                           " is damaged; the league's state is not guessed (restore it or remove it on purpose)");
}

std::optional<FtnAddress> AddressWord(std::istringstream& words) {
  std::string address;
  words >> address;
  return ParseFtnAddress(address);
}

// Reads one line into `state`; false when it is not a state line.
bool ReadLine(std::istringstream& words, LeagueState& state, int& format) {
  std::string name;
  words >> name;
  // Only format 2 is accepted, so "format 3" is refused. Peer lines read after this one get the
  // three extra values.
  if (name == "format") return static_cast<bool>(words >> format) && format == 2;
  if (name == "epoch") return static_cast<bool>(words >> std::hex >> state.epoch >> std::dec);
  if (name == "next-sequence") return static_cast<bool>(words >> state.nextSequence);
  if (name == "next-message") return static_cast<bool>(words >> state.nextMessageNumber);
  const auto address = AddressWord(words);
  if (!address) return false;
  // operator[] creates the sender's entry when it is absent, so a "retired" line can come before
  // or after its "peer" line.
  PeerState& peer = state.peers[*address];
  if (name == "retired") {
    uint64_t epoch = 0;
    words >> std::hex >> epoch >> std::dec;
    peer.retiredEpochs.push_back(epoch);
    return true;
  }
  if (name != "peer") return false;
  words >> peer.lastApplied >> peer.lastReceivedAt >> peer.lastSent >> peer.lastSentAt;
  // A format-1 peer line has four values and a format-2 one has seven, so "peer 1:1/1 1 2 3 4"
  // after "format 2" leaves the stream failed.
  if (format == 2) words >> std::hex >> peer.epoch >> std::dec >> peer.speaksVersion2 >> peer.epochStartedAt;
  return true;
}

}  // namespace

LeagueState NewLeagueState() {
  LeagueState state;
  state.epoch = RandomNonZero64();
  // The remainder is 0 to 0x7FFFFFFE, so the number always lies in 1..0x7FFFFFFF.
  state.nextMessageNumber = static_cast<uint32_t>(RandomNonZero64() % 0x7FFFFFFFU) + 1;
  return state;
}

LeagueState LoadLeagueState(const std::filesystem::path& workDir) {
  const std::filesystem::path path = workDir / kStateFileName;
  const auto text = ReadWholeFile(path);
  if (!text) return NewLeagueState();
  LeagueState state;
  int format = 1;
  std::istringstream lines(*text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream words(line);
    std::string rest;
    // words.fail() catches missing or non-numeric values that the readers did not test. Reading
    // one more word catches extra ones, as in "next-message 3 4".
    if (!ReadLine(words, state, format) || words.fail() || (words >> rest)) Damaged(path, number);
  }
  // No format line was seen, so any epoch line that was read is replaced by a fresh random one.
  if (format == 1) {
    state.fromVersion1 = true;
    state.epoch = RandomNonZero64();
  }
  if (state.epoch == 0) Damaged(path, 1);
  return state;
}

void SaveLeagueState(const std::filesystem::path& workDir, const LeagueState& state) {
  std::ostringstream out;
  // Writing the format line first makes the loader read every peer line with all seven values.
  // speaksVersion2 is written as 0 or 1, which reads back into a bool.
  out << "format 2\n" << std::hex << "epoch " << state.epoch << std::dec << "\n";
  out << "next-sequence " << state.nextSequence << "\n";
  out << "next-message " << state.nextMessageNumber << "\n";
  for (const auto& [address, peer] : state.peers) {
    out << "peer " << ToString(address) << " " << peer.lastApplied << " " << peer.lastReceivedAt << " "
        << peer.lastSent << " " << peer.lastSentAt << " " << std::hex << peer.epoch << std::dec << " "
        << peer.speaksVersion2 << " " << peer.epochStartedAt << "\n";
    for (const uint64_t epoch : peer.retiredEpochs) {
      out << "retired " << ToString(address) << " " << std::hex << epoch << std::dec << "\n";
    }
  }
  WriteFileReplacing(workDir / kStateFileName, out.str());
}

}  // namespace tovrak::exchange
