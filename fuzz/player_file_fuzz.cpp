// The player file TOVRAK.USR, of any length and content, through what the
// door does with it for a caller: the table of players loaded and sorted, the
// top-players screen and the bulletins' lines, then the caller found or added
// (not in a run's first game: the month's close has tests of its own).
// Invariants: no crash or sanitizer report; one table entry per whole record;
// every listed entry's name, percentage and date, and every bulletin line,
// within their widths and free of control characters; nothing but the door's
// own control bytes reaches the caller; the file changes only by whole
// records, at most the caller's one appended.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_expect.h"
#include "fuzz_scratch.h"
#include "record_file_check.h"
#include "formats/records/player_record.h"
#include "records/player_records.h"
#include "records/top_players.h"

namespace {

using tovrak::fuzz::Expect;
using tovrak::fuzz::ExpectShown;

// Bulletin lines start with nine blanks.
constexpr size_t kBulletinEntryWidth = 80 - 9;

void CheckTable(const tovrak::PlayerTable& table, size_t fileSize) {
  Expect(table.entries.size() == fileSize / tovrak::kPlayerRecordLength, "one table entry per whole record");
  for (const tovrak::PlayerTableEntry& entry : table.entries) {
    if (entry.excluded) continue;
    ExpectShown(entry.name, 30, "listed name");
    ExpectShown(entry.pct, 5, "listed percentage");
    ExpectShown(entry.lastOn, 8, "listed date");
    ExpectShown(tovrak::BulletinEntry(entry), kBulletinEntryWidth, "bulletin line");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  tovrak::fuzz::EnterScratchDirectory(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!tovrak::fuzz::WithinRecords(size, tovrak::kPlayerRecordLength, 35)) return -1;
  const std::string_view before(reinterpret_cast<const char*>(data), size);
  const std::string after = tovrak::fuzz::VisitRecordFile(
      tovrak::kPlayerFileName, before, [size](tovrak::Session& session, const tovrak::GameOptions& options) {
        tovrak::PlayerFileState records(session.run.clock);
        // The damage note goes to TOVRAK.LOG and standard error, once a run:
        // not what is fuzzed here, and it would grow the log at every input.
        records.damageLogged = true;
        tovrak::LoadPlayerTable(records);
        CheckTable(records.table, size);
        tovrak::ShowTopPlayers(session, records.table, options.topPlayersMax);
        tovrak::FindOrAddPlayer(session, options, records, false);
      });
  tovrak::fuzz::ExpectWholeRecordChanges(before, after, tovrak::kPlayerRecordLength);
  Expect(after.size() <= size + tovrak::kPlayerRecordLength, "at most the caller's record appended");
  return 0;
}
