#include "dropfiles/tri_bbs_writer.h"

#include <optional>
#include <string>
#include <vector>

#include "dropfiles/tri_bbs.h"
#include "dropfiles/drop_file_lines_writer.h"

namespace tovrak {

namespace {

// A line the door reads into a field of its own; nothing for carried lines.
std::optional<std::string> FieldLine(const CallerInfo& info, int line) {
  switch (line) {
    case 1: return std::to_string(info.userRecordNumber);
    case 2: return info.userName;
    case 3: return info.password;
    case 4: return std::to_string(info.securityLevel);
    case 6: return YesNoText(info.ansiOn == -1);
    // The time left goes where the reader took the minutes granted.
    case 7: return std::to_string(info.minutesRemaining);
    case 8: return info.homePhone;
    case 9: return info.city;
    case 11: return std::to_string(info.nodeNumber);
    case 12: return std::to_string(info.comPort);
    case 13: return info.connectText == "LOCAL" ? "0" : info.connectText;
    // A rate the reader copied from a "LOCAL" connection goes back as "0".
    case 14: return info.portRateText == "LOCAL" ? "0" : info.portRateText;
    // This reader marks error correction as -1, unlike the SFDOORS.DAT reader's 1, so -1 is the
    // yes here.
    case 16: return YesNoText(info.errorCorrected == -1);
    case 18: return info.sysopName;
    default: return std::nullopt;
  }
}

std::string LineText(const CallerInfo& info, int line) {
  if (std::optional<std::string> field = FieldLine(info, line)) return *field;
  return CarriedLineText(info, line, TriBbsCarried(line));
}

}  // namespace

void WriteTriBbs(Door& door) {
  std::vector<std::string> lines;
  for (int line = 1; line <= kTriBbsLines; ++line) lines.push_back(LineText(door.run.info, line));
  ReplaceDropFile(door.run.info, lines);
}

}  // namespace tovrak
