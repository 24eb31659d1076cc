// The records go where this plan puts them, under the lock the door takes
// for its own sync:
//  1. record 1;
//  2. this BBS's records past the new end of the file are copied down into
//     slots of other BBSes' records (or of surplus copies);
//  3. the other BBSes' records from the packet go into the remaining such
//     slots, in order, then after the last record;
//  4. the file ends after the last.
// This BBS's records stay where and as the door keeps them. A record of this
// BBS whose name came earlier in the file is a surplus copy: the door only
// ever updates the first record of a name, so the next import treats the
// later one as a free slot, and a repeated import plans the same result.
//
// The file is written anew beside itself and renamed over the old one (the
// door opens the file again for each use), so a kill leaves the old file or
// the new one. Where the new file cannot be made (a folder the import may not
// write, a file whose owner the import may not give away), the plan is
// written in place, record by record, in the order above: the originals of
// step 2 stay until step 4, so a kill leaves a record twice, never lost, and
// this BBS's records are never overwritten.
#include "exchange/import_standings.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <span>
#include <unordered_set>
#include <vector>

#include "core/text_util.h"
#include "exchange/blank_controls.h"
#include "exchange/durable_file.h"
#include "exchange/record_checks.h"
#include "formats/league/standing_record.h"
#include "platform/clock.h"
#include "platform/files/dos_path.h"
#include "platform/files/lock_file.h"
#include "platform/files/record_file.h"

namespace tovrak::exchange {

namespace {

constexpr size_t kBbsWidth = 35;

std::span<const uint8_t> Bytes(const std::string& record) {
  return {reinterpret_cast<const uint8_t*>(record.data()), record.size()};
}

// The file's whole records as they are now, record 1 first.
std::vector<std::string> ReadAll(const platform::RecordFile& file) {
  std::vector<std::string> records;
  const int64_t count = file.RecordCount();
  if (count == 0) return records;
  const std::vector<uint8_t> bytes = file.ReadRecords(1, count);
  for (auto at = bytes.begin(); at != bytes.end(); at += kStandingRecordLength) {
    records.emplace_back(at, at + kStandingRecordLength);
  }
  return records;
}

// Which records are this BBS's to keep: the first of each name.
std::vector<bool> OwnRecords(const std::vector<std::string>& records, const std::string& localBbs) {
  std::vector<bool> own(records.size(), false);
  std::unordered_set<std::string> names;
  for (size_t i = 1; i < records.size(); ++i) {
    const Standing standing = DecodeStanding(Bytes(records[i]));
    own[i] = BbsKey(standing.playerBbs) == localBbs && names.insert(TrimRight(standing.playerName)).second;
  }
  return own;
}

// Hands `each` the hub's records of other BBSes as they are stored: control
// bytes blanked for the screen, the percentage as the counts make it.
void ForEachOtherBbsRecord(const HubStandings& standings, const std::string& localBbs,
                           const std::function<void(const std::string&)>& each) {
  standings.forEach([&](std::string_view record) {
    if (BbsKey(record.substr(0, kBbsWidth)) == localBbs) return;
    std::string stored = WithRightPercentage(record);
    BlankStandingControls(stored);
    each(stored);
  });
}

// The packet's records of other BBSes, all at once (for a write in place).
std::vector<std::string> OtherBbsRecords(const HubStandings& standings, const std::string& localBbs) {
  std::vector<std::string> others;
  ForEachOtherBbsRecord(standings, localBbs, [&others](const std::string& record) { others.push_back(record); });
  return others;
}

// Record 1: the packet's, else the file's (`first`, empty when none), else a fresh one.
std::string ScoreToBeatRecord(const HubStandings& standings, const std::string& first) {
  if (standings.scoreToBeat) {
    std::string record = *standings.scoreToBeat;
    BlankScoreToBeatControls(record);
    return record;
  }
  if (!first.empty()) return first;
  const std::vector<uint8_t> fresh = NewScoreToBeatRecord();
  return {fresh.begin(), fresh.end()};
}

// Records bound for neighbouring slots, gathered to be written in one go.
class RunOfRecords {
 public:
  explicit RunOfRecords(platform::RecordFile& file) : file_(file) {}
  void Put(int64_t at, const std::string& record) {
    if (!bytes_.empty() && at != next_) Flush();
    if (bytes_.empty()) first_ = at;
    bytes_ += record;
    next_ = at + 1;
  }
  void Flush() {
    if (bytes_.empty()) return;
    file_.WriteRecords(first_, Bytes(bytes_));
    bytes_.clear();
  }

 private:
  platform::RecordFile& file_;
  std::string bytes_;
  int64_t first_ = 0;
  int64_t next_ = 0;
};

using Place = std::function<void(int64_t at, const std::string& record)>;

// Places the packet among the file's `records` (record 1 first): hands each
// record to `place` with its number, in the order above, and returns the
// new number of records. Each number is placed at most once, so `records`
// still tells what a slot holds.
int64_t PlaceRecords(const std::vector<std::string>& records, const std::string& localBbs, const HubStandings& standings,
                     const Place& place) {
  const std::vector<bool> own = OwnRecords(records, localBbs);
  const std::vector<std::string> others = OtherBbsRecords(standings, localBbs);
  const auto last = static_cast<int64_t>(1 + std::count(own.begin(), own.end(), true) + others.size());
  const auto number = [](size_t index) { return static_cast<int64_t>(index) + 1; };
  place(1, ScoreToBeatRecord(standings, records.empty() ? std::string() : records.front()));
  // Slots up to the new end that this BBS's records do not hold, in order.
  std::vector<int64_t> slots;
  for (size_t i = 1; i < records.size() && number(i) <= last; ++i) {
    if (!own[i]) slots.push_back(number(i));
  }
  auto slot = slots.begin();
  for (size_t i = 1; i < records.size(); ++i) {
    if (own[i] && number(i) > last) place(*slot++, records[i]);
  }
  int64_t next = std::max<int64_t>(number(records.size()), 2);
  for (const std::string& record : others) place(slot != slots.end() ? *slot++ : next++, record);
  return last;
}

// In place: a record that holds its new bytes already is left alone;
// neighbours go out in one write; no write ever covers a record of this BBS
// that stays.
void ApplyTo(platform::RecordFile& file, const std::string& localBbs, const HubStandings& standings) {
  const std::vector<std::string> records = ReadAll(file);
  RunOfRecords run(file);
  const int64_t last = PlaceRecords(records, localBbs, standings, [&](int64_t at, const std::string& record) {
    const auto index = static_cast<size_t>(at - 1);
    if (index < records.size() && records[index] == record) return run.Flush();
    run.Put(at, record);
  });
  run.Flush();
  if (file.RecordCount() > last || file.EndsInPartRecord()) {
    std::filesystem::resize_file(file.Path(), static_cast<uintmax_t>(last) * kStandingRecordLength);
  }
}

// The league file read once, a chunk at a time: its record 1, and which
// records are this BBS's to keep (the first of each name) with their bytes;
// what a new file needs of it, whatever the league's size.
struct OldFile {
  int64_t count = 0;  // whole records, record 1 among them
  std::string first;  // record 1, or "" when the file is empty
  std::vector<bool> own;
  std::map<int64_t, std::string> ownRecords;  // by record number
};

OldFile ScanOldFile(const platform::RecordFile& file, const std::string& localBbs) {
  constexpr int64_t kAtATime = 256;
  OldFile old{.count = file.RecordCount()};
  old.own.assign(static_cast<size_t>(old.count), false);
  std::unordered_set<std::string> names;
  for (int64_t from = 1; from <= old.count; from += kAtATime) {
    const std::vector<uint8_t> bytes = file.ReadRecords(from, std::min(kAtATime, old.count - from + 1));
    for (size_t at = 0; at < bytes.size(); at += kStandingRecordLength) {
      const int64_t number = from + static_cast<int64_t>(at / kStandingRecordLength);
      const std::string record(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                               bytes.begin() + static_cast<std::ptrdiff_t>(at + kStandingRecordLength));
      if (number == 1) old.first = record;
      const Standing standing = DecodeStanding(Bytes(record));
      if (number == 1 || BbsKey(standing.playerBbs) != localBbs || !names.insert(TrimRight(standing.playerName)).second) continue;
      old.own[static_cast<size_t>(number - 1)] = true;
      old.ownRecords[number] = record;
    }
  }
  return old;
}

// The new file, record by record: the same records in the same places as
// ApplyTo leaves (this BBS's records where they are, those past the new end
// moved down into the first free slots, then the other BBSes' records in the
// packet's order), the packet read as it goes.
void WriteNew(const platform::RecordFile& file, const std::string& localBbs, const HubStandings& standings,
              const FileSink& sink) {
  const OldFile old = ScanOldFile(file, localBbs);
  int64_t others = 0;
  ForEachOtherBbsRecord(standings, localBbs, [&others](const std::string&) { ++others; });
  const int64_t last = 1 + static_cast<int64_t>(old.ownRecords.size()) + others;
  sink(ScoreToBeatRecord(standings, old.first));
  int64_t next = 2;  // the number of the next record written
  const auto ownRun = [&] {
    for (; next <= last && next <= old.count && old.own[static_cast<size_t>(next - 1)]; ++next) {
      sink(old.ownRecords.at(next));
    }
  };
  const auto fill = [&](const std::string& record) {
    ownRun();
    sink(record);
    ++next;
  };
  for (auto moved = old.ownRecords.upper_bound(last); moved != old.ownRecords.end(); ++moved) fill(moved->second);
  ForEachOtherBbsRecord(standings, localBbs, fill);
  ownRun();
}

}  // namespace

std::string BbsKey(std::string_view bbs) { return ToUpper(TrimRight(bbs)); }

std::string DoorFilePath(const std::filesystem::path& doorDir, const std::string& name) {
  const std::string path = (doorDir / name).string();
  return platform::FindFileAnyCase(path).value_or(path);
}

HubStandings StandingsOf(const Packet& packet) {
  return {packet.scoreToBeat, [&packet](const std::function<void(std::string_view)>& each) {
            for (const std::string& record : packet.standings) each(record);
          }};
}

HubStandings StandingsOf(const PacketFile& file, const std::optional<std::string>& scoreToBeat) {
  return {scoreToBeat, [&file](const std::function<void(std::string_view)>& each) {
            if (!file.ForEachStanding(each)) throw std::runtime_error("cannot read the standings of the packet");
          }};
}

uint64_t ApplyStandings(const std::filesystem::path& doorDir, const std::string& bbsName,
                        const HubStandings& standings) {
  platform::SystemClock clock;
  const std::string path = DoorFilePath(doorDir, kStandingsFileName);
  platform::LockFile lock(path, clock, kPlaceStandings);
  const platform::LockFile::Hold hold = lock.Lock();
  platform::RecordFile file(path, kStandingRecordLength,
                            {.open = platform::RecordOpen::kCreate, .place = kPlaceStandings, .clock = &clock});
  const std::string localBbs = BbsKey(bbsName);
  uint64_t count = 0;
  const HubStandings counted{standings.scoreToBeat, [&](const std::function<void(std::string_view)>& each) {
                               count = 0;
                               standings.forEach([&](std::string_view record) {
                                 ++count;
                                 each(record);
                               });
                             }};
  // A new file beside it, TOVRAK.ISC.new, keeping its owner, group and mode.
  const ReplaceOptions beside{.newSuffix = ".new", .keepOwnerAndMode = true};
  if (!ReplaceFile(path, [&](const FileSink& put) { WriteNew(file, localBbs, counted, put); }, beside)) {
    ApplyTo(file, localBbs, counted);
  }
  return count;
}

void ApplyTenBest(const std::filesystem::path& doorDir, const Packet& packet) {
  const std::string path = DoorFilePath(doorDir, kTenBestFileName);
  std::string text = packet.tenBest;
  BlankTenBestControls(text);
  if (ReadWholeFile(path) == text) return;
  WriteFileReplacing(path, text);
}

}  // namespace tovrak::exchange
