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
#include <span>
#include <unordered_set>
#include <vector>

#include "core/text_util.h"
#include "exchange/blank_controls.h"
#include "exchange/durable_file.h"
#include "exchange/import_kill_point.h"
#include "exchange/replace_record_file.h"
#include "league/standing_record.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/lock_file.h"
#include "platform/record_file.h"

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

// The packet's records of other BBSes, blanked for the screen.
std::vector<std::string> OtherBbsRecords(const Packet& packet, const std::string& localBbs) {
  std::vector<std::string> others;
  others.reserve(packet.standings.size());
  for (const std::string& record : packet.standings) {
    if (BbsKey(std::string_view(record).substr(0, kBbsWidth)) == localBbs) continue;
    others.push_back(record);
    BlankStandingControls(others.back());
  }
  return others;
}

// Record 1: the packet's, else the file's, else a fresh one.
std::string ScoreToBeatRecord(const Packet& packet, const std::vector<std::string>& records) {
  if (packet.scoreToBeat) {
    std::string record = *packet.scoreToBeat;
    BlankScoreToBeatControls(record);
    return record;
  }
  if (!records.empty()) return records.front();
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
    BeforeImportWrite();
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
int64_t PlaceRecords(const std::vector<std::string>& records, const std::string& localBbs, const Packet& packet,
                     const Place& place) {
  const std::vector<bool> own = OwnRecords(records, localBbs);
  const std::vector<std::string> others = OtherBbsRecords(packet, localBbs);
  const auto last = static_cast<int64_t>(1 + std::count(own.begin(), own.end(), true) + others.size());
  const auto number = [](size_t index) { return static_cast<int64_t>(index) + 1; };
  place(1, ScoreToBeatRecord(packet, records));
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
void ApplyTo(platform::RecordFile& file, const std::string& localBbs, const Packet& packet) {
  const std::vector<std::string> records = ReadAll(file);
  RunOfRecords run(file);
  const int64_t last = PlaceRecords(records, localBbs, packet, [&](int64_t at, const std::string& record) {
    const auto index = static_cast<size_t>(at - 1);
    if (index < records.size() && records[index] == record) return run.Flush();
    run.Put(at, record);
  });
  run.Flush();
  if (file.RecordCount() > last || file.EndsInPartRecord()) {
    BeforeImportWrite();
    std::filesystem::resize_file(file.Path(), static_cast<uintmax_t>(last) * kStandingRecordLength);
  }
}

// The new file: the same records in the same places as ApplyTo leaves.
void WriteNew(const platform::RecordFile& file, const std::string& localBbs, const Packet& packet,
              const RecordSink& sink) {
  const std::vector<std::string> records = ReadAll(file);
  std::vector<std::string> placed(records.size());  // empty: the record there stays
  const int64_t last = PlaceRecords(records, localBbs, packet, [&placed](int64_t at, const std::string& record) {
    if (static_cast<size_t>(at) > placed.size()) placed.resize(static_cast<size_t>(at));
    placed[static_cast<size_t>(at - 1)] = record;
  });
  for (size_t i = 0; i < static_cast<size_t>(last); ++i) sink(placed[i].empty() ? records[i] : placed[i]);
}

}  // namespace

std::string BbsKey(std::string_view bbs) { return ToUpper(TrimRight(bbs)); }

std::string DoorFilePath(const std::filesystem::path& doorDir, const std::string& name) {
  const std::string path = (doorDir / name).string();
  return platform::FindDosFile(path).value_or(path);
}

void ApplyStandings(const std::filesystem::path& doorDir, const std::string& bbsName, const Packet& packet) {
  platform::SystemClock clock;
  const std::string path = DoorFilePath(doorDir, kStandingsFileName);
  platform::LockFile lock(path, clock, kPlaceStandings);
  const platform::LockFile::Hold hold = lock.Lock();
  platform::RecordFile file(path, kStandingRecordLength,
                            {.open = platform::RecordOpen::kCreate, .place = kPlaceStandings, .clock = &clock});
  const std::string localBbs = BbsKey(bbsName);
  if (ReplaceRecordFile(path, [&](const RecordSink& put) { WriteNew(file, localBbs, packet, put); })) return;
  ApplyTo(file, localBbs, packet);
}

void ApplyTenBest(const std::filesystem::path& doorDir, const Packet& packet) {
  const std::string path = DoorFilePath(doorDir, kTenBestFileName);
  std::string text = packet.tenBest;
  BlankTenBestControls(text);
  if (ReadWholeFile(path) == text) return;
  BeforeImportWrite();
  WriteFileReplacing(path, text);
}

}  // namespace tovrak::exchange
