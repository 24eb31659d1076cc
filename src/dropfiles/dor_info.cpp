#include "dropfiles/dor_info.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/numeric_value.h"
#include "dropfiles/drop_file_lines.h"
#include "dropfiles/drop_file_lines_writer.h"
#include "dropfiles/line_map.h"
#include "dropfiles/port_rule.h"

namespace tovrak {

namespace {

using I = CallerInfo;
using namespace line_map;

constexpr int kShortFile = 12;
constexpr size_t kNameTail = 12;                   // "DORINFOx.DEF"
constexpr size_t kNodeInTail = 7;                  // the x, counted from 0
constexpr const char* kLastCallDate = "01-01-80";  // the format has none

// The format's numbers carry a leading blank where a minus sign would stand.
template <auto Field>
std::string WriteSigned(const CallerInfo& info, int) {
  const int32_t value = info.*Field;
  std::string text = value < 0 ? "" : " ";
  return text.append(std::to_string(value));
}

std::string WritePort(const CallerInfo& info, int) { return info.localMode ? "COM0" : info.portText; }

// Line 5 reads like "38400 BAUD,N,8,1": its first word is the connection.
// The port rule comes after it (and after line 4, the port), so that a local
// port still makes the connection "LOCAL".
void ReadConnection(CallerInfo& info, const DropFileLines& lines, int line) {
  const std::string rate = lines.Field(line);
  info.connectText = rate.substr(0, rate.find(' '));
  ApplyPortRule(info);
  // A port outside 1..15 does not make the caller the sysop: hosts write COM0
  // for telnet callers too, and a caller on the line never gets the sysop's
  // allowances.
  info.portRateText = info.connectText;
}

void ReadLastName(CallerInfo& info, const DropFileLines& lines, int line) {
  info.lastName = lines.Field(line);
  info.userName = info.firstName + " " + info.lastName;
}

void ReadGraphics(CallerInfo& info, const DropFileLines& lines, int line) {
  info.graphicsModeText = lines.Field(line);
  info.colourOn = info.graphicsModeText != "0";
}

// Every line: the door's own fields, and the lines kept to go back to the BBS
// as read. Line 1 is the BBS's own name: its bytes go back as read (blanks
// around it removed), whatever character set the BBS uses. Line 5 is also
// read into a field.
constexpr MapLine kLines[] = {
    {1, LineCarry::kText, nullptr, WriteKeptTrimmed},
    Kept(2, LineCarry::kText),
    Kept(3, LineCarry::kText),
    {4, LineCarry::kNone, ReadShown<&I::portText>, WritePort},
    Kept(5, LineCarry::kText, ReadConnection),
    Kept(6, LineCarry::kText),
    Shown<&I::firstName>(7),
    {8, LineCarry::kNone, ReadLastName, WriteText<&I::lastName>},
    Shown<&I::city>(9),
    {10, LineCarry::kNone, ReadGraphics, WriteText<&I::graphicsModeText>},
    {11, LineCarry::kNone, ReadNumber32<&I::securityLevel>, WriteSigned<&I::securityLevel>},
    {12, LineCarry::kNone, ReadNumber16<&I::minutesGranted>, WriteSigned<&I::minutesRemaining>},
    Kept(13, LineCarry::kText),
};

}  // namespace

int16_t DorInfoNode(std::string_view path) {
  const std::string_view tail = path.substr(path.size() - std::min(path.size(), kNameTail));
  const int32_t node = tail.size() > kNodeInTail ? NumericValue(tail.substr(kNodeInTail, 1)) : 0;
  return node < 1 ? int16_t{1} : static_cast<int16_t>(node);
}

DropFileRead ReadDorInfo(CallerInfo& info, platform::Clock& clock) {
  info.dropFileKind = DropFileKind::kDorInfo;
  const DropFileLines lines = DropFileLines::Read(info.dropFilePath, kDorInfoLines, kDorInfoCheckLine);
  ReadByMap(info, lines, kLines);
  info.timesOn = 1;
  info.lastCallDate = kLastCallDate;
  info.nodeNumber = DorInfoNode(info.dropFilePath);
  info.localScreenOn = true;
  CallTimeFromClock(info, clock);
  return DropFileRead::kRead;
}

void WriteDorInfo(const CallerInfo& info, platform::Clock&) {
  const int count = CarriedText(info, kDorInfoLines).empty() ? kShortFile : kDorInfoLines;
  ReplaceDropFile(info, WriteByMap(info, kLines, count));
}

}  // namespace tovrak
