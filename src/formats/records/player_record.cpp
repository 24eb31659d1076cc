/*
 * Maps PlayerRecord to and from its fixed 142-byte form through one layout table, and judges
 * whether a decoded record looks like one the door wrote. Encoding and decoding both go through
 * kLayout, so an offset changed there changes reading and writing together. Decoding then blanks
 * the control characters of the percentage. The soundness check only tests fields and never alters
 * the record.
 */
#include "formats/records/player_record.h"

#include <algorithm>

#include "platform/ascii.h"
#include "core/record_layout.h"
#include "core/text_util.h"

namespace tovrak {

namespace {

// Fields sit back to back: month 0-1, name 2-31, the double 32-39, then 16-bit counts at 40, 42,
// 49 and 59 between the texts, and the 80 reserved bytes filling 62 to 141.
constexpr RecordLayout kLayout{"player record",
                               kPlayerRecordLength,
                               ' ',
                               TextField{&PlayerRecord::createdMonth, 0, 2},
                               TextField{&PlayerRecord::playerName, 2, 30},
                               DoubleField{&PlayerRecord::hallNumber, 32},
                               WordField{&PlayerRecord::gamesWon, 40},
                               WordField{&PlayerRecord::gamesLost, 42},
                               TextField{&PlayerRecord::winPct, 44, 5},
                               WordField{&PlayerRecord::monthGames, 49},
                               TextField{&PlayerRecord::lastOnDate, 51, 8},
                               WordField{&PlayerRecord::todayGames, 59},
                               TextField{&PlayerRecord::ansiFlag, 61, 1},
                               BytesField{&PlayerRecord::reserved, 62}};
// Evaluated at compile time, so a layout that fails FieldsFit breaks the build instead of
// misreading files at run time.
static_assert(kLayout.FieldsFit());

bool IsMonth(const std::string& text) {
  // Digits are checked before the range because a string compare alone would pass "0:", which
  // sorts between "01" and "12".
  return text.size() == 2 && platform::IsDigit(text[0]) && platform::IsDigit(text[1]) && text >= "01" && text <= "12";
}

bool IsDate(const std::string& text) {
  if (text.size() != 8) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    // Positions 2 and 5 must be '-' and all others digits: "03-14-26" passes, and "03/14/26" fails
    // at index 2. Day and month ranges are not checked here.
    if (i == 2 || i == 5 ? text[i] != '-' : !platform::IsDigit(text[i])) return false;
  }
  return true;
}

bool IsPrintable(const std::string& text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<uint8_t>(c);
    // Bytes 0x80 and above pass, so CP437 letters in a name count as printable.
    return byte < 0x20 || byte == 0x7F;
  });
}

}  // namespace

std::vector<uint8_t> EncodePlayerRecord(const PlayerRecord& record) { return kLayout.Encode(record); }

PlayerRecord DecodePlayerRecord(std::span<const uint8_t> bytes) {
  PlayerRecord record = kLayout.Decode(bytes);
  // The percentage is only shown (and worked out again after a game), so a
  // damaged one is kept, its control characters blanked.
  record.winPct = BlankControls(record.winPct);
  return record;
}

bool IsSoundPlayerRecord(const PlayerRecord& record) {
  const int counts[] = {record.gamesWon, record.gamesLost, record.monthGames, record.todayGames};
  return IsMonth(record.createdMonth) && IsDate(record.lastOnDate) && IsPrintable(record.playerName) &&
         std::none_of(std::begin(counts), std::end(counts), [](int count) { return count < 0; });
}

}  // namespace tovrak
