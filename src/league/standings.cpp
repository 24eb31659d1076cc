// Merging the local players into the league's standings file.
#include "league/standings.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "screen/display_text.h"
#include "door/local_message.h"
#include "platform/files/dos_path.h"
#include "platform/files/lock_file.h"
#include "platform/files/record_file.h"
#include "core/league_name.h"
#include "core/short_text.h"
#include "core/text_util.h"
#include "formats/league/standing_record.h"
#include "formats/league/standings_table.h"
#include "formats/records/player_file.h"

namespace tovrak {

namespace {

// Every sound player record, read under the player file's lock and kept as
// its bytes, end to end.
std::vector<uint8_t> ReadPlayers(PlayerFileState& records) {
  const platform::LockFile::Hold hold = records.playerFileLock.Lock();
  std::vector<uint8_t> players;
  ForEachPlayer(OpenPlayerFile(records.clock), [&players](int64_t, const PlayerRecord& record) {
    if (!IsSoundPlayerRecord(record)) return true;
    const std::vector<uint8_t> bytes = EncodePlayerRecord(record);
    players.insert(players.end(), bytes.begin(), bytes.end());
    return true;
  });
  return players;
}

platform::RecordFile OpenStandingsFile() {
  const auto path = platform::FindFileAnyCase(kStandingsFileName);
  return platform::RecordFile(path.value_or(kStandingsFileName), kStandingRecordLength,
                              {.open = platform::RecordOpen::kCreate, .place = kPlaceStandings});
}

using NameKey = ShortText<25>;

struct NameKeyHash {
  size_t operator()(const NameKey& key) const { return std::hash<std::string_view>{}(key.view()); }
};

// The number of the first record of each local player's name, so that a sync
// reads the file once; the records themselves stay in the file.
class StandingsIndex {
 public:
  StandingsIndex(const platform::RecordFile& file, const std::string& bbsName)
      : localBbs_(BbsKey(bbsName)), last_(file.RecordCount()) {
    ForEachStandingRecord(file, [this](int64_t number, std::span<const uint8_t> record) { Add(number, record); });
  }

  // The record of the name as stored at the local BBS, or 0.
  int64_t Find(const std::string& stored) const {
    const auto found = first_.find(NameKey(stored));
    return found == first_.end() ? 0 : found->second;
  }
  // The record of `from` now goes by `to`; 0 when there is none.
  int64_t Rename(const std::string& from, const std::string& to) {
    const int64_t number = Find(from);
    if (number == 0) return 0;
    first_.erase(NameKey(from));
    first_.try_emplace(NameKey(to), number);
    return number;
  }
  int64_t Last() const { return last_; }

  void Add(int64_t number, std::span<const uint8_t> bytes) {
    const Standing standing = DecodeStanding(bytes);
    last_ = std::max(last_, number);
    if (BbsKey(standing.playerBbs) == localBbs_) first_.try_emplace(NameKey(TrimRight(standing.playerName)), number);
  }

 private:
  static std::string BbsKey(const std::string& bbs) { return ToUpper(TrimRight(bbs)); }

  std::string localBbs_;
  int64_t last_;
  std::unordered_map<NameKey, int64_t, NameKeyHash> first_;
};

using NameSet = std::unordered_set<std::string>;

// The league names of the players synced. Two names with one league name
// (the same 24 characters and check letter) share a record and their mail:
// the sysop is told, to give one of the players another name.
NameSet LeagueNames(const RunState& run, const std::vector<uint8_t>& players) {
  std::unordered_map<std::string, std::string> whose;
  for (size_t at = 0; at < players.size(); at += kPlayerRecordLength) {
    const std::string name = TrimRight(DecodePlayerRecord(std::span(players).subspan(at, kPlayerRecordLength)).playerName);
    const auto [found, added] = whose.try_emplace(LeagueName(name), name);
    if (added || found->second == name) continue;
    LogForSysop(run, "TOVRAK.ISC: \"" + BlankControls(found->second) + "\" and \"" + BlankControls(name) +
                         "\" share the league name \"" + BlankControls(found->first) +
                         "\", so one league record and their mail; give one of them another name");
  }
  NameSet names;
  for (const auto& [leagueName, name] : whose) names.insert(leagueName);
  return names;
}

// A long name's record from before the check letter (its first 25
// characters), renamed to its league name; 0 when there is none, or when a
// player of this BBS goes by those 25 characters.
int64_t TakeOverOldRecord(platform::RecordFile& file, StandingsIndex& index, const std::string& name,
                          const NameSet& names) {
  const std::string old = OldLeagueName(name);
  const std::string renamed = LeagueName(name);
  if (old == renamed || names.contains(old)) return 0;
  const int64_t number = index.Rename(old, renamed);
  if (number == 0) return 0;
  std::vector<uint8_t> bytes = file.Read(number);
  Standing standing = DecodeStanding(bytes);
  standing.playerName = renamed;
  EncodeStandingInto(standing, bytes);
  file.Write(number, bytes);
  return number;
}

void MergePlayer(platform::RecordFile& file, StandingsIndex& index, const PlayerRecord& player,
                 const std::string& bbsName, const NameSet& names) {
  int64_t number = index.Find(LeagueName(player.playerName));
  if (number == 0) number = TakeOverOldRecord(file, index, player.playerName, names);
  if (number != 0) {
    std::vector<uint8_t> bytes = file.Read(number);
    UpdateStanding(bytes, player, bbsName);
    file.Write(number, bytes);
    return;
  }
  const int64_t added = index.Last() + 1;
  const std::vector<uint8_t> bytes = NewStanding(player, bbsName);
  file.Write(added, bytes);
  index.Add(added, bytes);
}

}  // namespace

void SyncInterBbsFile(Output& out, RunState& run, PlayerFileState& records) {
  ClearScreen(out, 0);
  DisplayText(out, " One Moment Please.... ", {.fg = 15, .bg = 1, .row = 12, .centre = true});
  const std::vector<uint8_t> players = ReadPlayers(records);
  const std::string& bbsName = run.info.bbsName;
  platform::LockFile lock(kStandingsFileName, run.clock, kPlaceStandings);
  const platform::LockFile::Hold hold = lock.Lock();
  platform::RecordFile file = OpenStandingsFile();
  MendRecordFile(run, file);
  // A file not there yet (or left empty) starts with the score to beat alone.
  if (file.RecordCount() == 0) file.Write(1, NewScoreToBeatRecord());
  StandingsIndex index(file, bbsName);
  const NameSet names = LeagueNames(run, players);
  for (size_t at = 0; at < players.size(); at += kPlayerRecordLength) {
    const PlayerRecord player = DecodePlayerRecord(std::span(players).subspan(at, kPlayerRecordLength));
    if (ToUpper(TrimRight(player.playerName)) == "TOVRAK") continue;
    MergePlayer(file, index, player, bbsName, names);
  }
}

}  // namespace tovrak
