/*
 * Rebuilds SFDOORS.DAT line by line. FieldLine gives the door's own value for each line it reads,
 * and LineText falls back to the value the reader carried. WriteSfDoors collects 32 or 33 lines
 * and hands them to ReplaceDropFile.
 */
#include "dropfiles/sf_doors_writer.h"

#include <optional>
#include <string>
#include <vector>

#include "dropfiles/sf_doors.h"
#include "dropfiles/drop_file_lines_writer.h"

namespace tovrak {

namespace {

constexpr int kShortFile = 32;

// A line the door reads into a field of its own; nothing for carried lines.
std::optional<std::string> FieldLine(const CallerInfo& info, int line) {
  switch (line) {
    case 1: return std::to_string(info.userRecordNumber);
    case 2: return info.userName;
    case 3: return info.password;
    case 4: return info.firstName;
    // Undoes the reader, which turned a connection numbered 0 into "LOCAL".
    case 5: return info.connectText == "LOCAL" ? "0" : info.connectText;
    case 6: return std::to_string(info.comPort);
    // The time left goes here, not the minutes granted that the reader took from this line.
    case 7: return std::to_string(info.minutesRemaining);
    case 11: return std::to_string(info.securityLevel);
    case 12: return std::to_string(info.uploads);
    case 13: return std::to_string(info.downloads);
    // Only the reader's 1 counts; 0 and -1 both go back as "FALSE".
    case 21: return info.errorCorrected == 1 ? "TRUE" : "FALSE";
    case 24: return std::to_string(info.nodeNumber);
    case 31: return info.homePhone;
    case 32: return info.city;
    default: return std::nullopt;
  }
}

std::string LineText(const CallerInfo& info, int line) {
  if (std::optional<std::string> field = FieldLine(info, line)) return *field;
  return CarriedLineText(info, line, SfDoorsCarried(line));
}

}  // namespace

void WriteSfDoors(Door& door) {
  const CallerInfo& info = door.run.info;
  const int count = CarriedText(info, kSfDoorsLines).empty() ? kShortFile : kSfDoorsLines;
  std::vector<std::string> lines;
  for (int line = 1; line <= count; ++line) lines.push_back(LineText(info, line));
  ReplaceDropFile(info, lines);
}

}  // namespace tovrak
