/*
 * Reads and writes player records under locks. Single reads take a shared record lock, writes and
 * updates take an exclusive one, and whole-file passes take a shared lock of the whole file,
 * decoding a batch of records at a time. The file is also checked for damage, emptied in place,
 * and searched for players by name.
 */
#include "formats/records/player_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>

#include "platform/ascii.h"
#include "core/league_name.h"
#include "core/text_util.h"
#include "platform/files/dos_path.h"
#include "platform/fault.h"

namespace tovrak {

namespace {

// Records read at once by a whole-file pass: 70 KiB.
constexpr int64_t kPlayerBatch = 512;

}  // namespace

platform::RecordFile OpenPlayerFile(platform::Clock& clock) {
  return platform::RecordFile(kPlayerFileName, kPlayerRecordLength,
                              {.open = platform::RecordOpen::kCreate, .place = kPlaceRecords, .clock = &clock});
}

PlayerRecord ReadPlayerRecord(const platform::RecordFile& file, int64_t number) {
  const platform::RecordLock lock = file.LockRecord(number, platform::LockKind::kShared);
  return DecodePlayerRecord(file.Read(number));
}

void WritePlayerRecord(platform::RecordFile& file, int64_t number, const PlayerRecord& record) {
  const platform::RecordLock lock = file.LockRecord(number);
  file.Write(number, EncodePlayerRecord(record));
}

void ForEachPlayer(const platform::RecordFile& file,
                   const std::function<bool(int64_t number, PlayerRecord& record)>& visit) {
  const platform::RecordLock lock = file.LockAll(platform::LockKind::kShared);
  const int64_t count = file.RecordCount();
  // With 1000 records the batches are 1–512 and 513–1000; `visit` may change its copy, but nothing
  // is written back.
  for (int64_t first = 1; first <= count; first += kPlayerBatch) {
    const std::vector<uint8_t> bytes = file.ReadRecords(first, std::min(kPlayerBatch, count - first + 1));
    for (size_t at = 0; at < bytes.size(); at += kPlayerRecordLength) {
      PlayerRecord record = DecodePlayerRecord(std::span(bytes).subspan(at, kPlayerRecordLength));
      if (!visit(first + static_cast<int64_t>(at / kPlayerRecordLength), record)) return;
    }
  }
}

PlayerRecord UpdatePlayerRecord(platform::RecordFile& file, int64_t number,
                                const std::function<bool(PlayerRecord&)>& change) {
  const platform::RecordLock lock = file.LockRecord(number);
  PlayerRecord record = DecodePlayerRecord(file.Read(number));
  if (change(record)) file.Write(number, EncodePlayerRecord(record));
  return record;
}

PlayerFileDamage FindPlayerFileDamage(const platform::RecordFile& file, const std::optional<PlayerRecord>& first) {
  // A cut file reports kCut even when record 1 is also unsound, and an empty file with no `first`
  // reports kNone.
  if (file.EndsInPartRecord()) return PlayerFileDamage::kCut;
  if (first && !IsSoundPlayerRecord(*first)) return PlayerFileDamage::kUnsoundFirst;
  return PlayerFileDamage::kNone;
}

void EmptyPlayerFile() {
  const auto path = platform::FindFileAnyCase(kPlayerFileName);
  // truncate keeps the file itself, so nodes holding it open still find it; a failure throws with
  // errno and the path.
  if (path && truncate(path->c_str(), 0) != 0) platform::ThrowErrno(errno, kPlaceRecords, *path);
}

std::optional<std::string> FindInPlayerFile(platform::Clock& clock, const std::string& typed) {
  const platform::RecordFile file = OpenPlayerFile(clock);
  const int64_t count = file.RecordCount();
  // Each record is read under its own shared lock rather than in batches, and the first match in
  // file order wins.
  for (int64_t number = 1; number <= count; ++number) {
    const std::string name = TrimRight(ToUpper(ReadPlayerRecord(file, number).playerName));
    if (TypedNameFits(typed, LeagueName(name))) return name;
  }
  return std::nullopt;
}

bool SamePlayer(const std::string& a, const std::string& b) {
  // Compared in place: this runs for every record of every search.
  const auto trimmed = [](const std::string& text) {
    // An empty or all-blank name gives an empty view, while leading blanks are kept, so they still
    // tell players apart; the views avoid copying each name.
    const size_t last = text.find_last_not_of(' ');
    return std::string_view(text).substr(0, last == std::string::npos ? 0 : last + 1);
  };
  return platform::SameIgnoringCase(trimmed(a), trimmed(b));
}

}  // namespace tovrak
