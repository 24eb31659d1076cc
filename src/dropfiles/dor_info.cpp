#include "dropfiles/dor_info.h"

#include <algorithm>

#include "dropfiles/check_drop_file.h"
#include "dropfiles/port_rule.h"
#include "core/numeric_value.h"

namespace tovrak {

namespace {

constexpr int16_t kDorInfoType = 6;
constexpr int kCheckLine = 40;
constexpr size_t kNameTail = 12;      // "DORINFOx.DEF"
constexpr size_t kNodeInTail = 7;     // the x, counted from 0
constexpr const char* kLastCallDate = "01-01-80";  // the format has none

// The lines the door keeps only to write them back. Line 1 is the BBS's own
// name: its bytes go back as read, whatever character set the BBS uses.
// Line 5 is also read into a field, but goes back to the BBS as read.
constexpr CarriedLine kCarriedLines[] = {
    {1, LineCarry::kText}, {2, LineCarry::kText}, {3, LineCarry::kText},
    {5, LineCarry::kText}, {6, LineCarry::kText}, {13, LineCarry::kText},
};

void TakeCaller(CallerInfo& info, const DropFileLines& lines) {
  info.firstName = lines.Field(7);
  info.lastName = lines.Field(8);
  info.userName = info.firstName + " " + info.lastName;
  info.city = lines.Field(9);
  info.graphicsModeText = lines.Field(10);
  info.colourOn = info.graphicsModeText == "0" ? int16_t{0} : int16_t{-1};
  info.securityLevel = lines.Number32(11);
  info.minutesGranted = lines.Number16(12);
  info.timesOn = 1;
  info.lastCallDate = kLastCallDate;
}

// Line 5 reads like "38400 BAUD,N,8,1": its first word is the connection.
// The port rule comes after it, so that a local port still makes the
// connection "LOCAL".
void TakeConnection(CallerInfo& info, const DropFileLines& lines) {
  const std::string rate = lines.Field(5);
  info.connectText = rate.substr(0, rate.find(' '));
  info.portText = lines.Field(4);
  ApplyPortRule(info);
  // A port outside 1..15 does not make the caller the sysop: hosts write COM0
  // for telnet callers too, and a caller on the line never gets the sysop's
  // allowances.
  info.portRateText = info.connectText;
}

}  // namespace

LineCarry DorInfoCarried(int line) { return CarriedAs(kCarriedLines, line); }

int16_t DorInfoNode(std::string_view path) {
  const std::string_view tail = path.substr(path.size() - std::min(path.size(), kNameTail));
  const int32_t node = tail.size() > kNodeInTail ? NumericValue(tail.substr(kNodeInTail, 1)) : 0;
  return node < 1 ? int16_t{1} : static_cast<int16_t>(node);
}

void ReadDorInfo(Door& door) {
  CallerInfo& info = door.run.info;
  info.dropFileType = kDorInfoType;
  CheckDropFile(door, info.dropFilePath, kCheckLine);
  const DropFileLines lines = DropFileLines::Read(info.dropFilePath, kDorInfoLines, kCheckLine);
  lines.Carry(info, kCarriedLines);
  TakeCaller(info, lines);
  TakeConnection(info, lines);
  info.nodeNumber = DorInfoNode(info.dropFilePath);
  info.localScreenOn = -1;
  CallTimeFromClock(door);
}

}  // namespace tovrak
