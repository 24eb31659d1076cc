// The league file is rewritten in place, record by record, under the lock the
// door takes for its own sync, in an order that keeps it sound after a kill
// between any two writes:
//  1. record 1;
//  2. this BBS's records past the new end of the file are copied down into
//     slots of other BBSes' records (or of surplus copies); the originals stay
//     until step 4, so a kill leaves a record twice, never lost;
//  3. the other BBSes' records from the packet go into the remaining such
//     slots, in order, then after the last record;
//  4. the file is cut to its new length.
// This BBS's records are never overwritten. A record of this BBS whose name
// came earlier in the file is a surplus copy: the door only ever updates the
// first record of a name, so the next import treats the later one as a free
// slot, and a repeated import plans and writes the same result.
#include "exchange/import_standings.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <unordered_set>
#include <vector>

#include "core/text_util.h"
#include "exchange/blank_controls.h"
#include "exchange/durable_file.h"
#include "exchange/import_kill_point.h"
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

void ApplyTo(platform::RecordFile& file, const std::string& localBbs, const Packet& packet) {
  const std::vector<std::string> records = ReadAll(file);
  const std::vector<bool> own = OwnRecords(records, localBbs);
  const std::vector<std::string> others = OtherBbsRecords(packet, localBbs);
  const auto last = static_cast<int64_t>(1 + std::count(own.begin(), own.end(), true) + others.size());
  const auto number = [](size_t index) { return static_cast<int64_t>(index) + 1; };
  // Each record is written at most once, so `records` still tells what it
  // holds; one that holds it already is left alone.
  const auto put = [&](int64_t at, const std::string& record) {
    const auto index = static_cast<size_t>(at - 1);
    if (index < records.size() && records[index] == record) return;
    BeforeImportWrite();
    file.Write(at, Bytes(record));
  };

  put(1, ScoreToBeatRecord(packet, records));
  // Slots up to the new end that this BBS's records do not hold, in order.
  std::vector<int64_t> slots;
  for (size_t i = 1; i < records.size() && number(i) <= last; ++i) {
    if (!own[i]) slots.push_back(number(i));
  }
  auto slot = slots.begin();
  for (size_t i = 1; i < records.size(); ++i) {
    if (own[i] && number(i) > last) put(*slot++, records[i]);
  }
  int64_t next = std::max<int64_t>(number(records.size()), 2);
  for (const std::string& record : others) put(slot != slots.end() ? *slot++ : next++, record);
  if (file.RecordCount() > last || file.EndsInPartRecord()) {
    BeforeImportWrite();
    std::filesystem::resize_file(file.Path(), static_cast<uintmax_t>(last) * kStandingRecordLength);
  }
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
  ApplyTo(file, BbsKey(bbsName), packet);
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
