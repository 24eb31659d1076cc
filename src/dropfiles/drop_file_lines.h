// What the text drop-file readers share: the file's lines as numbered values,
// and the line map each format describes itself with once, which drives both
// its reader and its writer (drop_file_lines_writer.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/caller_info.h"
#include "platform/clock.h"
#include "platform/files/line_end.h"

namespace tovrak {

// How a line the door does not use itself is kept for the write-back: as
// text, or as a number (16 or 32 bits as the format gives it).
enum class LineCarry { kNone, kText, kNumber16, kNumber32 };

class DropFileLines;

// How the reader takes line `line` into the door's fields, and how the writer
// gives the line back from them.
using ReadLine = void (*)(CallerInfo& info, const DropFileLines& lines, int line);
using WriteLine = std::string (*)(const CallerInfo& info, int line);

// One row of a format's line map (line_map.h builds the common ones).
struct MapLine {
  int line;
  LineCarry carry;  // kept as read for the write-back; kNone: not kept
  ReadLine read;    // nullptr: no field of the door's
  WriteLine write;  // nullptr: written back as it was kept
};
using LineMap = std::span<const MapLine>;

// The row of `map` for `line`; nullptr when it names none.
const MapLine* FindLine(LineMap map, int line);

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

  // Line `line` (from 1) as read; "" past the end.
  const std::string& Text(int line) const;
  // A line that becomes a field shown on screen: control characters blanked
  // (and, in a trimmed file, blanks removed at both ends again).
  std::string Field(int line) const;
  int32_t Number32(int line) const;
  int16_t Number16(int line) const;

  // Replaces the carried values of `info` with this file's lines as `map`
  // keeps them, and with the line count and line end the write-back follows.
  void Carry(CallerInfo& info, LineMap map) const;

 private:
  std::vector<std::string> lines_;
  int count_;
  bool trim_;
  platform::LineEnd lineEnd_;
};

// Carries the lines `map` keeps, then takes each line it reads, in its order.
void ReadByMap(CallerInfo& info, const DropFileLines& lines, LineMap map);

// Minutes after midnight of an "hh:mm" text: the number of its first two
// characters times 60 plus the number of its last two.
int16_t CallTimeMinute(std::string_view callTime);

// The system time as "hh:mm" into callTimeText, and callTimeMinute from it.
void CallTimeFromClock(CallerInfo& info, platform::Clock& clock);
// The system date as "mm-dd-yy".
std::string DateFromClock(platform::Clock& clock);

}  // namespace tovrak
