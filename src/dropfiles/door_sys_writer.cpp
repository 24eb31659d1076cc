#include "dropfiles/door_sys_writer.h"

#include <optional>
#include <string>
#include <vector>

#include "dropfiles/door_sys.h"
#include "dropfiles/drop_file_lines_writer.h"
#include "core/numeric_value.h"
#include "core/text_util.h"

namespace tovrak {

namespace {

constexpr int kShortFile = 32;
constexpr int kWithLine33 = 33;
constexpr int kSecondsLeftLine = 18;

// The seconds left agree with the minutes left of line 19 where the BBS
// wrote a number; any other text goes back as it was read.
std::string SecondsLeft(const CallerInfo& info) {
  const std::string read = CarriedText(info, kSecondsLeftLine);
  return IsWholeNumber(read) ? std::to_string(int32_t{info.minutesRemaining} * 60) : read;
}

// A line the door reads into a field of its own; nothing for carried lines.
std::optional<std::string> FieldLine(const CallerInfo& info, int line) {
  switch (line) {
    case 1: return info.portText;
    case 4: return std::to_string(info.nodeNumber);
    case 5: return info.portRateText;
    case 6: return YesNoText(info.localScreenOn == -1);
    case 7: return YesNoText(info.printerOn == -1);
    case 8: return YesNoText(info.pageBellOn == -1);
    case 9: return YesNoText(info.callerAlarmOn == -1);
    case 10: return info.userName;
    case 11: return info.city;
    case 12: return info.homePhone;
    case 13: return info.dataPhone;
    case 14: return info.password;
    case 15: return std::to_string(info.securityLevel);
    case 16: return std::to_string(info.timesOn);
    case 17: return info.lastCallDate;
    case kSecondsLeftLine: return SecondsLeft(info);
    case 19: return std::to_string(info.minutesRemaining);
    case 20: return info.graphicsModeText;
    case 26: return std::to_string(info.userRecordNumber);
    case 28: return std::to_string(info.uploads);
    case 29: return std::to_string(info.downloads);
    case 36: return info.alias;
    case 38: return YesNoText(info.errorCorrected == 1);
    case 44: return info.callTimeText;
    default: return std::nullopt;
  }
}

std::string LineText(const CallerInfo& info, int line) {
  if (std::optional<std::string> field = FieldLine(info, line)) return *field;
  if (line == 24) return TrimLeft(CarriedText(info, line));
  return CarriedLineText(info, line, DoorSysCarried(line));
}

// 32 lines, 33 when line 33 carried text, all 52 when line 34 did. Line 33 is
// then written even when empty, so that line 34 never moves up into its place.
int LineCount(const CallerInfo& info) {
  if (!CarriedText(info, 34).empty()) return kDoorSysLines;
  if (!CarriedText(info, 33).empty()) return kWithLine33;
  return kShortFile;
}

}  // namespace

void WriteDoorSys(Door& door) {
  const CallerInfo& info = door.run.info;
  std::vector<std::string> lines;
  const int count = LineCount(info);
  for (int line = 1; line <= count; ++line) lines.push_back(LineText(info, line));
  ReplaceDropFile(info, lines);
}

}  // namespace tovrak
