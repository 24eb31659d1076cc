// What the text drop-file readers share: the file's lines as numbered values,
// and the table of the lines a format keeps only to write them back, which
// its reader and its writer both follow.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/caller_info.h"
#include "platform/clock.h"
#include "platform/line_end.h"

namespace tovrak {

// How a line the door does not use itself is kept for the write-back: as
// text, or as a number (16 or 32 bits as the format gives it).
enum class LineCarry { kNone, kText, kNumber16, kNumber32 };

struct CarriedLine {
  int line;
  LineCarry carry;
};
using CarriedLines = std::span<const CarriedLine>;

// How `table` keeps `line`; kNone for a line it does not name.
LineCarry CarriedAs(CarriedLines table, int line);

// A text drop file's lines; lines the file did not have read as empty.
class DropFileLines {
 public:
  // Reads at most `maxLines` lines of the drop file at `path` (found whatever
  // its case), each whole however long, with blanks removed at both ends when
  // `trim` is set. A missing file is Fault 53 at
  // `checkLine`.
  static DropFileLines Read(const std::string& path, int maxLines, int checkLine, bool trim = true);
  DropFileLines(std::vector<std::string> lines, int maxLines, bool trim,
                platform::LineEnd lineEnd = platform::LineEnd::kCrLf);

  // How many lines the file had (at most maxLines).
  int Count() const { return count_; }
  // Line `line` (from 1) as read; "" past the end.
  const std::string& Text(int line) const;
  // A line that becomes a field shown on screen: control characters blanked
  // (and, in a trimmed file, blanks removed at both ends again).
  std::string Field(int line) const;
  int32_t Number32(int line) const;
  int16_t Number16(int line) const;

  // Replaces the carried values of `info` with this file's lines as `table`
  // keeps them, and with the line count and line end the write-back follows.
  void Carry(CallerInfo& info, CarriedLines table) const;

 private:
  std::vector<std::string> lines_;
  int count_;
  bool trim_;
  platform::LineEnd lineEnd_;
};

// The system time as "hh:mm" into callTimeText, and callTimeMinute from it.
void CallTimeFromClock(CallerInfo& info, const platform::Clock& clock);
// The system date as "mm-dd-yy".
std::string DateFromClock(const platform::Clock& clock);

}  // namespace tovrak
