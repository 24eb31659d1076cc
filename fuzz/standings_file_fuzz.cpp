// The league's standings file TOVRAK.ISC, of any length and content, as the
// door reads it: the standings loaded (record 1's score to beat, then every
// player sorted by percentage) and the standings screen shown page by page.
// Invariants: no crash or sanitizer report; one entry per whole record after
// the first; the score to beat's number within its line; nothing but the
// door's own control bytes reaches the caller; the file is left byte for byte
// as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_expect.h"
#include "fuzz_scratch.h"
#include "formats/league/standing_record.h"
#include "league/standings.h"
#include "formats/league/standings_table.h"
#include "record_file_check.h"

namespace {

using tovrak::fuzz::Expect;

// The longest ScoreText: a sign, 16 digits, a point and an exponent.
constexpr size_t kScoreWidth = 24;

void CheckStandings(const tovrak::Standings& standings, size_t fileSize) {
  const size_t records = fileSize / tovrak::kStandingRecordLength;
  Expect(standings.entries.size() == (records > 0 ? records - 1 : 0), "one entry per whole record after the first");
  tovrak::fuzz::ExpectShown(tovrak::ScoreText(standings.top.score), kScoreWidth, "score to beat");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  tovrak::fuzz::EnterScratchDirectory(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Record 1 and sixteen players: two pages of the standings screen.
  if (!tovrak::fuzz::WithinRecords(size, tovrak::kStandingRecordLength, 17)) return -1;
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const std::string after = tovrak::fuzz::VisitRecordFile(
      tovrak::kStandingsFileName, file, [size](tovrak::Session& session, const tovrak::GameOptions& options) {
        CheckStandings(tovrak::LoadStandings(session.run.clock), size);
        tovrak::ShowStandings(session, options);
      });
  Expect(after == file, "the file is left as it was");
  return 0;
}
