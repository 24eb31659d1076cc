/*
 * Reads a drop file into numbered lines and hands the values to format readers. Read finds the
 * file in any case, reads at most a given number of lines and records their line ending. Carry
 * stores the lines a map keeps for the write-back, and ReadByMap runs each row's reader after
 * that. The call-time helpers turn the clock into the text and minute fields the formats share.
 */
#include "dropfiles/drop_file_lines.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/files/dos_path.h"
#include "platform/files/text_file.h"
#include "platform/fault.h"
#include "core/numeric_value.h"
#include "core/text_util.h"

namespace tovrak {

namespace {

// A static empty string lets Text return a reference even for lines that do not exist.
const std::string& NoLine() {
  static const std::string empty;
  return empty;
}

}  // namespace

// Uses a linear search and returns the first row for the line, or nullptr when none matches.
const MapLine* FindLine(LineMap map, int line) {
  const auto found = std::find_if(map.begin(), map.end(), [line](const MapLine& row) { return row.line == line; });
  return found == map.end() ? nullptr : &*found;
}

// A missing file throws the file-not-found fault reported at checkLine.
DropFileLines DropFileLines::Read(const std::string& path, int maxLines, int checkLine, bool trim) {
  const std::optional<std::string> found = platform::FindFileAnyCase(path);
  if (!found) throw platform::Fault(platform::kFaultFileNotFound, checkLine, "drop file " + path + " not found");
  platform::TextFileLines file = platform::ReadWholeTextLines(*found, static_cast<size_t>(maxLines));
  return DropFileLines(std::move(file.lines), maxLines, trim, file.lineEnd);
}

DropFileLines::DropFileLines(std::vector<std::string> lines, int maxLines, bool trim, platform::LineEnd lineEnd)
    : lines_(std::move(lines)), count_(0), trim_(trim), lineEnd_(lineEnd) {
  // The cap applies here too, so lines beyond maxLines never count, whatever the caller passes in.
  if (lines_.size() > static_cast<size_t>(maxLines)) lines_.resize(static_cast<size_t>(maxLines));
  count_ = static_cast<int>(lines_.size());
  if (!trim_) return;
  for (std::string& line : lines_) line = Trim(line);
}

const std::string& DropFileLines::Text(int line) const {
  if (line < 1 || line > count_) return NoLine();
  return lines_[static_cast<size_t>(line - 1)];
}

// Control characters become blanks before any trim.
std::string DropFileLines::Field(int line) const {
  const std::string shown = BlankControls(Text(line));
  return trim_ ? Trim(shown) : shown;
}

int32_t DropFileLines::Number32(int line) const { return NumericValue(Text(line)); }

int16_t DropFileLines::Number16(int line) const { return ClampTo16(NumericValue(Text(line))); }

// The maps are cleared first, so a second read keeps none of the lines from an earlier one. Lines
// mapped to kNone are skipped.
void DropFileLines::Carry(CallerInfo& info, LineMap map) const {
  info.carriedText.clear();
  info.carriedNumber.clear();
  info.carriedLineCount = count_;
  info.carriedLineEnd = lineEnd_;
  for (const MapLine& carried : map) {
    switch (carried.carry) {
      case LineCarry::kText: info.carriedText[carried.line] = Text(carried.line); break;
      case LineCarry::kNumber16: info.carriedNumber[carried.line] = Number16(carried.line); break;
      case LineCarry::kNumber32: info.carriedNumber[carried.line] = Number32(carried.line); break;
      case LineCarry::kNone: break;
    }
  }
}

// Carried values are stored before any row reader runs. The readers then run in map order.
void ReadByMap(CallerInfo& info, const DropFileLines& lines, LineMap map) {
  lines.Carry(info, map);
  for (const MapLine& row : map) {
    if (row.read != nullptr) row.read(info, lines, row.line);
  }
}

// The first two characters are the hours and the last two the minutes, so "13:05" gives 785. The
// result is clamped to 16 bits.
int16_t CallTimeMinute(std::string_view callTime) {
  const std::string_view first = callTime.substr(0, 2);
  const std::string_view last = callTime.size() > 2 ? callTime.substr(callTime.size() - 2) : callTime;
  return ClampTo16(int64_t{NumericValue(first)} * 60 + NumericValue(last));
}

void CallTimeFromClock(CallerInfo& info, platform::Clock& clock) {
  const platform::WallTime now = clock.Now();
  info.callTimeText = TwoDigits(now.hour) + ":" + TwoDigits(now.minute);
  info.callTimeMinute = CallTimeMinute(info.callTimeText);
}

// Joins month, day and year, each passed through TwoDigits, with dashes.
std::string DateFromClock(platform::Clock& clock) {
  const platform::WallTime now = clock.Now();
  return TwoDigits(now.month) + "-" + TwoDigits(now.day) + "-" + TwoDigits(now.year);
}

}  // namespace tovrak
