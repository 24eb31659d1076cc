#include "dropfiles/call_info_writer.h"

#include <optional>
#include <string>
#include <vector>

#include "dropfiles/call_info.h"
#include "dropfiles/drop_file_lines_writer.h"

namespace tovrak {

namespace {

// A line the door reads into a field of its own; nothing for carried lines.
std::optional<std::string> FieldLine(const CallerInfo& info, int line) {
  switch (line) {
    case 1: return info.userName;
    case 2: return CallInfoCodeForConnect(info.connectText);
    case 3: return info.city;
    case 4: return std::to_string(info.securityLevel);
    case 5: return std::to_string(info.minutesRemaining);
    case 6: return info.graphicsModeText;
    case 7: return info.password;
    case 8: return std::to_string(info.userRecordNumber);
    case 9: return std::to_string(info.minutesOnCall);
    case 17: return info.homePhone;
    case 22: return std::to_string(info.timesOn);
    case 25: return std::to_string(info.uploads);
    case 26: return std::to_string(info.downloads);
    case 29: return info.portText;
    case 31: return info.portRateText;
    case 35: return std::to_string(info.nodeNumber);
    default: return std::nullopt;
  }
}

std::string LineText(const CallerInfo& info, int line) {
  // A field line wins even when its value is empty, because an optional that holds an empty string
  // still counts as engaged.
  if (std::optional<std::string> field = FieldLine(info, line)) return *field;
  return CarriedLineText(info, line, CallInfoCarried(line));
}

}  // namespace

void WriteCallInfo(Door& door) {
  std::vector<std::string> lines;
  for (int line = 1; line <= kCallInfoLines; ++line) lines.push_back(LineText(door.run.info, line));
  ReplaceDropFile(door.run.info, lines);
}

}  // namespace tovrak
