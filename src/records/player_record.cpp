/*
 * Converts a player record to and from its fixed-length byte image, and judges whether a decoded
 * record is sound. Encoding and decoding use the same Layout offsets field by field, so a record
 * decoded and encoded again gives the same bytes. Soundness looks at the month, the last-on date,
 * the name's bytes and the signs of the counts.
 */
#include "records/player_record.h"

#include <algorithm>

#include "platform/fault.h"
#include "platform/record_image.h"
#include "core/numeric_value.h"

namespace tovrak {

namespace {

struct Layout {
  // Byte offsets; each field's width is the gap to the next: name 30, hall number 8, each count 2,
  // percentage 5, date 8, colour flag 1.
  static constexpr size_t kMonth = 0, kName = 2, kHall = 32, kWon = 40, kLost = 42, kPct = 44, kMonthGames = 49,
                          kLastOn = 51, kToday = 59, kAnsi = 61, kReserved = 62;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsMonth(const std::string& text) {
  // Both bytes are checked as digits first, so the text comparison orders them as numbers: "07"
  // passes, while "00" and "13" fail.
  return text.size() == 2 && IsDigit(text[0]) && IsDigit(text[1]) && text >= "01" && text <= "12";
}

bool IsDate(const std::string& text) {
  if (text.size() != 8) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    // Positions 2 and 5 must be dashes and every other position a digit, as in 03-14-26.
    if (i == 2 || i == 5 ? text[i] != '-' : !IsDigit(text[i])) return false;
  }
  return true;
}

bool IsPrintable(const std::string& text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<uint8_t>(c);
    // Control bytes and DEL make the text unsound; bytes above 0x7F pass.
    return byte < 0x20 || byte == 0x7F;
  });
}

}  // namespace

std::vector<uint8_t> EncodePlayerRecord(const PlayerRecord& record) {
  using L = Layout;
  // Starts as all blanks, so any byte that no field below writes stays a space.
  std::vector<uint8_t> bytes(kPlayerRecordLength, ' ');
  platform::PutText(bytes, L::kMonth, 2, record.createdMonth);
  platform::PutText(bytes, L::kName, 30, record.playerName);
  platform::PutDouble(bytes, L::kHall, record.hallNumber);
  // ClampTo16 bounds each count before it goes into its two-byte word.
  platform::PutWord(bytes, L::kWon, ClampTo16(record.gamesWon));
  platform::PutWord(bytes, L::kLost, ClampTo16(record.gamesLost));
  platform::PutText(bytes, L::kPct, 5, record.winPct);
  platform::PutWord(bytes, L::kMonthGames, ClampTo16(record.monthGames));
  platform::PutText(bytes, L::kLastOn, 8, record.lastOnDate);
  platform::PutWord(bytes, L::kToday, ClampTo16(record.todayGames));
  platform::PutText(bytes, L::kAnsi, 1, record.ansiFlag);
  std::copy(record.reserved.begin(), record.reserved.end(), bytes.begin() + L::kReserved);
  return bytes;
}

PlayerRecord DecodePlayerRecord(std::span<const uint8_t> bytes) {
  using L = Layout;
  // Any other length is refused before a field is read, so the reserved copy never runs past the
  // end.
  if (bytes.size() != kPlayerRecordLength) {
    throw platform::Fault(platform::kFaultBadRecordNumber, 0,
                          "a player record of " + std::to_string(bytes.size()) + " bytes");
  }
  PlayerRecord record;
  record.createdMonth = platform::TextAt(bytes, L::kMonth, 2);
  record.playerName = platform::TextAt(bytes, L::kName, 30);
  record.hallNumber = platform::DoubleAt(bytes, L::kHall);
  record.gamesWon = platform::WordAt(bytes, L::kWon);
  record.gamesLost = platform::WordAt(bytes, L::kLost);
  record.winPct = platform::TextAt(bytes, L::kPct, 5);
  record.monthGames = platform::WordAt(bytes, L::kMonthGames);
  record.lastOnDate = platform::TextAt(bytes, L::kLastOn, 8);
  record.todayGames = platform::WordAt(bytes, L::kToday);
  record.ansiFlag = platform::TextAt(bytes, L::kAnsi, 1);
  std::copy(bytes.begin() + L::kReserved, bytes.end(), record.reserved.begin());
  return record;
}

bool IsSoundPlayerRecord(const PlayerRecord& record) {
  // Only these four counts are checked for sign; the hall number, percentage and colour flag are
  // not judged.
  const int counts[] = {record.gamesWon, record.gamesLost, record.monthGames, record.todayGames};
  return IsMonth(record.createdMonth) && IsDate(record.lastOnDate) && IsPrintable(record.playerName) &&
         std::none_of(std::begin(counts), std::end(counts), [](int count) { return count < 0; });
}

}  // namespace tovrak
