// Merging the local players into the league's standings file.
#include "league/standings.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "screen/display_text.h"
#include "platform/dos_files.h"
#include "platform/lock_file.h"
#include "platform/record_file.h"
#include "core/text_util.h"
#include "league/standing_record.h"
#include "records/player_file.h"

namespace tovrak {

namespace {

// Every sound player record, read under the player file's lock.
std::vector<PlayerRecord> ReadPlayers(RunRecords& records) {
  const platform::LockFile::Hold hold = records.playerFileLock.Lock();
  std::vector<PlayerRecord> players = ReadAllPlayers(OpenPlayerFile(records.clock));
  std::erase_if(players, [](const PlayerRecord& player) { return !IsSoundPlayerRecord(player); });
  return players;
}

platform::RecordFile OpenStandingsFile() {
  const auto path = platform::FindDosFile(kStandingsFileName);
  return platform::RecordFile(path.value_or(kStandingsFileName), kStandingRecordLength,
                              {.open = platform::RecordOpen::kCreate, .place = kPlaceStandings});
}

// A player's name in the file: its first 25 characters.
std::string StoredName(const std::string& name) { return TrimRight(name.substr(0, 25)); }

// The file's records in memory with the first record of each local player's
// name, so that a sync reads the file once.
class StandingsIndex {
 public:
  StandingsIndex(const platform::RecordFile& file, const std::string& bbsName) : localBbs_(BbsKey(bbsName)) {
    for (int64_t number = 2; number <= file.RecordCount(); ++number) Add(number, file.Read(number));
  }

  // The record of `name` at the local BBS, or 0.
  int64_t Find(const std::string& name) const {
    const auto found = first_.find(StoredName(name));
    return found == first_.end() ? 0 : found->second;
  }
  std::vector<uint8_t>& Bytes(int64_t number) { return records_[number - 2]; }
  int64_t Last() const { return static_cast<int64_t>(records_.size()) + 1; }

  void Add(int64_t number, std::vector<uint8_t> bytes) {
    const Standing standing = DecodeStanding(bytes);
    records_.push_back(std::move(bytes));
    if (BbsKey(standing.playerBbs) == localBbs_) first_.try_emplace(TrimRight(standing.playerName), number);
  }

 private:
  static std::string BbsKey(const std::string& bbs) { return ToUpper(TrimRight(bbs)); }

  std::string localBbs_;
  std::vector<std::vector<uint8_t>> records_;  // record 2 onwards
  std::unordered_map<std::string, int64_t> first_;
};

void MergePlayer(platform::RecordFile& file, StandingsIndex& index, const PlayerRecord& player,
                 const std::string& bbsName) {
  if (const int64_t number = index.Find(player.playerName); number != 0) {
    std::vector<uint8_t>& bytes = index.Bytes(number);
    UpdateStanding(bytes, player, bbsName);
    file.Write(number, bytes);
    return;
  }
  const int64_t number = index.Last() + 1;
  std::vector<uint8_t> bytes = NewStanding(player, bbsName);
  file.Write(number, bytes);
  index.Add(number, std::move(bytes));
}

}  // namespace

void SyncInterBbsFile(Output& out, Run& run, RunRecords& records) {
  ClearScreen(out, 0);
  DisplayText(out, " One Moment Please.... ", {.fg = 15, .bg = 1, .row = 12, .centre = true});
  const std::vector<PlayerRecord> players = ReadPlayers(records);
  const std::string& bbsName = run.info.bbsName;
  platform::LockFile lock(kStandingsFileName, run.clock, kPlaceStandings);
  const platform::LockFile::Hold hold = lock.Lock();
  platform::RecordFile file = OpenStandingsFile();
  // A file not there yet (or left empty) starts with the score to beat alone.
  if (file.RecordCount() == 0) file.Write(1, NewScoreToBeatRecord());
  StandingsIndex index(file, bbsName);
  for (const PlayerRecord& player : players) {
    if (ToUpper(TrimRight(player.playerName)) == "TOVRAK") continue;
    MergePlayer(file, index, player, bbsName);
  }
}

}  // namespace tovrak
