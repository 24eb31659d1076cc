/*
 * Builds the league standings from the standings file, where record 1 holds the score to beat and
 * each later record holds a player. LoadStandings and LoadScoreToBeat both go through
 * WithStandingsFile, which holds the file's lock for the whole read and falls back to a new score
 * to beat when the file is missing or empty. Ranking first walks the player records in batches,
 * keeping only a five-byte percentage key and a record number for each. It then sorts out the best
 * `most` and only afterwards rereads and decodes those records into entries.
 */
#include "formats/league/standings_table.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include "core/format_win_pct.h"
#include "platform/files/dos_path.h"
#include "platform/files/lock_file.h"
#include "platform/files/record_file.h"

namespace tovrak {

namespace {

// Records read at once by a pass over the file: 125 KiB.
constexpr int64_t kStandingsBatch = 512;
constexpr size_t kPctOffset = 94;
constexpr size_t kPctWidth = 5;

// A record's place in the order: its percentage text as a number that orders
// as the text does (all are five characters), and its number.
struct Ranked {
  uint64_t key;
  int64_t number;
};

uint64_t PctKey(std::span<const uint8_t> record) {
  uint64_t key = 0;
  for (size_t i = 0; i < kPctWidth; ++i) {
    const uint8_t byte = record[kPctOffset + i];
    // Bytes are packed most significant first, so keys compare as the texts do byte by byte:
    // "1.000" gives 0x312E303030. A leading '0' is keyed as a blank, so it ranks equal to a
    // leading blank and below a leading digit.
    key = (key << 8) | (i == 0 && byte == '0' ? ' ' : byte);
  }
  return key;
}

// Every player record's place.
std::vector<Ranked> Rank(const platform::RecordFile& file) {
  std::vector<Ranked> ranked;
  // Record 1 is the score to beat, so there is one player fewer than records; the max keeps an
  // empty file from giving a negative size.
  ranked.reserve(static_cast<size_t>(std::max<int64_t>(file.RecordCount() - 1, 0)));
  ForEachStandingRecord(file, [&ranked](int64_t number, std::span<const uint8_t> record) {
    ranked.push_back({PctKey(record), number});
  });
  return ranked;
}

StandingsEntry Entry(const platform::RecordFile& file, int64_t number) {
  // Rereads the single record by its number, since Rank kept only keys; the percentage is turned
  // into its shown form here.
  const Standing standing = DecodeStanding(file.Read(number));
  return {.playerName = standing.playerName,
          .won = standing.won,
          .lost = standing.lost,
          .winPct = ShownWinPct(standing.winPct),
          .playerBbs = standing.playerBbs,
          .location = standing.location};
}

// The first `most` players, best percentage first, equal ones in file order.
Standings Decode(const platform::RecordFile& file, size_t most) {
  Standings standings;
  standings.top = DecodeScoreToBeat(file.Read(1));
  std::vector<Ranked> ranked = Rank(file);
  // The default `most` of size_t(-1) is cut to the number of players, so all of them are kept.
  const auto kept = ranked.begin() + static_cast<std::ptrdiff_t>(std::min(most, ranked.size()));
  std::partial_sort(ranked.begin(), kept, ranked.end(), [](const Ranked& a, const Ranked& b) {
    // std::partial_sort is not stable, so ties are broken on record number to keep file order.
    return a.key != b.key ? a.key > b.key : a.number < b.number;
  });
  standings.entries.reserve(static_cast<size_t>(kept - ranked.begin()));
  for (auto place = ranked.begin(); place != kept; ++place) standings.entries.push_back(Entry(file, place->number));
  return standings;
}

// `read` on the standings file, under its lock; `fallback` when there is none
// or it is empty.
template <class Result, class Read>
Result WithStandingsFile(platform::Clock& clock, Result fallback, const Read& read) {
  platform::LockFile lock(kStandingsFileName, clock, kPlaceStandings);
  // The hold lives until return, so `read` runs under the lock.
  const platform::LockFile::Hold hold = lock.Lock();
  const auto path = platform::FindFileAnyCase(kStandingsFileName);
  if (!path) return fallback;
  const platform::RecordFile file(*path, kStandingRecordLength,
                                  {.open = platform::RecordOpen::kReadOnly, .place = kPlaceStandings});
  return file.RecordCount() > 0 ? read(file) : fallback;
}

ScoreToBeat NewScoreToBeat() { return DecodeScoreToBeat(NewScoreToBeatRecord()); }

}  // namespace

void ForEachStandingRecord(const platform::RecordFile& file,
                           const std::function<void(int64_t number, std::span<const uint8_t> record)>& visit) {
  const int64_t count = file.RecordCount();
  // Player records start at 2. With 1030 records the batches are 2–513, 514–1025 and 1026–1030,
  // the last cut to count - first + 1 = 5. Fewer than two records read nothing.
  for (int64_t first = 2; first <= count; first += kStandingsBatch) {
    const std::vector<uint8_t> bytes = file.ReadRecords(first, std::min(kStandingsBatch, count - first + 1));
    for (size_t at = 0; at < bytes.size(); at += kStandingRecordLength) {
      visit(first + static_cast<int64_t>(at / kStandingRecordLength),
            std::span(bytes).subspan(at, kStandingRecordLength));
    }
  }
}

Standings LoadStandings(platform::Clock& clock, size_t most) {
  return WithStandingsFile(clock, Standings{.top = NewScoreToBeat()},
                           [most](const platform::RecordFile& file) { return Decode(file, most); });
}

ScoreToBeat LoadScoreToBeat(platform::Clock& clock) {
  return WithStandingsFile(clock, NewScoreToBeat(),
                           [](const platform::RecordFile& file) { return DecodeScoreToBeat(file.Read(1)); });
}

std::string ScoreText(double value) {
  // Infinities and NaN show as "0".
  if (!std::isfinite(value)) return "0";
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.16G", value);
  std::string text = buffer;
  // An exponent is written with D, not E: 1e20 prints as "1E+20" and shows as "1D+20".
  if (const size_t e = text.find('E'); e != std::string::npos) text[e] = 'D';
  // Only a zero before the point is dropped: "0.5" becomes ".5" and "-0.25" becomes "-.25", while
  // "10.5" is untouched.
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  return text;
}

}  // namespace tovrak
