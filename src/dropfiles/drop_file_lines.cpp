#include "dropfiles/drop_file_lines.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "dropfiles/door_sys.h"
#include "platform/dos_files.h"
#include "platform/fault.h"
#include "core/numeric_value.h"
#include "core/text_util.h"

namespace tovrak {

namespace {

std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value % 100);
  return text;
}

const std::string& NoLine() {
  static const std::string empty;
  return empty;
}

}  // namespace

LineCarry CarriedAs(CarriedLines table, int line) {
  const auto found = std::find_if(table.begin(), table.end(),
                                  [line](const CarriedLine& carried) { return carried.line == line; });
  return found == table.end() ? LineCarry::kNone : found->carry;
}

DropFileLines DropFileLines::Read(const std::string& path, int maxLines, int checkLine, bool trim) {
  const std::optional<std::string> found = platform::FindDosFile(path);
  if (!found) throw platform::Fault(platform::kFaultFileNotFound, checkLine, "drop file " + path + " not found");
  platform::TextFileLines file = platform::ReadWholeTextLines(*found, static_cast<size_t>(maxLines));
  return DropFileLines(std::move(file.lines), maxLines, trim, file.lineEnd);
}

DropFileLines::DropFileLines(std::vector<std::string> lines, int maxLines, bool trim, platform::LineEnd lineEnd)
    : lines_(std::move(lines)), count_(0), trim_(trim), lineEnd_(lineEnd) {
  if (lines_.size() > static_cast<size_t>(maxLines)) lines_.resize(static_cast<size_t>(maxLines));
  count_ = static_cast<int>(lines_.size());
  if (!trim_) return;
  for (std::string& line : lines_) line = Trim(line);
}

const std::string& DropFileLines::Text(int line) const {
  if (line < 1 || line > count_) return NoLine();
  return lines_[static_cast<size_t>(line - 1)];
}

std::string DropFileLines::Field(int line) const {
  const std::string shown = BlankControls(Text(line));
  return trim_ ? Trim(shown) : shown;
}

int32_t DropFileLines::Number32(int line) const { return NumericValue(Text(line)); }

int16_t DropFileLines::Number16(int line) const { return ClampTo16(NumericValue(Text(line))); }

void DropFileLines::Carry(CallerInfo& info, CarriedLines table) const {
  info.carriedText.clear();
  info.carriedNumber.clear();
  info.carriedLineCount = count_;
  info.carriedLineEnd = lineEnd_;
  for (const CarriedLine& carried : table) {
    switch (carried.carry) {
      case LineCarry::kText: info.carriedText[carried.line] = Text(carried.line); break;
      case LineCarry::kNumber16: info.carriedNumber[carried.line] = Number16(carried.line); break;
      case LineCarry::kNumber32: info.carriedNumber[carried.line] = Number32(carried.line); break;
      case LineCarry::kNone: break;
    }
  }
}

void CallTimeFromClock(Door& door) {
  const platform::WallTime now = door.run.clock.Now();
  door.run.info.callTimeText = TwoDigits(now.hour) + ":" + TwoDigits(now.minute);
  door.run.info.callTimeMinute = CallTimeMinute(door.run.info.callTimeText);
}

std::string DateFromClock(const Door& door) {
  const platform::WallTime now = door.run.clock.Now();
  return TwoDigits(now.month) + "-" + TwoDigits(now.day) + "-" + TwoDigits(now.year);
}

}  // namespace tovrak
