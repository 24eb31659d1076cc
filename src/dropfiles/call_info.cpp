#include "dropfiles/call_info.h"

#include <algorithm>
#include <iterator>

#include "core/text_util.h"
#include "dropfiles/drop_file_lines.h"
#include "dropfiles/drop_file_lines_writer.h"
#include "dropfiles/line_map.h"
#include "dropfiles/port_rule.h"

namespace tovrak {

namespace {

using I = CallerInfo;
using namespace line_map;

constexpr size_t kCallDateLength = 8;

struct ConnectCode {
  const char* code;
  const char* connect;
};

constexpr ConnectCode kConnectCodes[] = {
    {"0", "2400"}, {"1", "300"}, {"2", "1200"}, {"3", "9600"}, {"4", "19200"}, {"5", "LOCAL"},
};

void ReadConnectCode(CallerInfo& info, const DropFileLines& lines, int line) {
  info.connectText = ConnectFromCallInfoCode(lines.Field(line));
  if (info.connectText == "LOCAL") info.localMode = true;
}

std::string WriteConnectCode(const CallerInfo& info, int) { return CallInfoCodeForConnect(info.connectText); }

void ReadGraphics(CallerInfo& info, const DropFileLines& lines, int line) {
  info.graphicsModeText = lines.Field(line);
  info.colourOn = info.graphicsModeText == "COLOR";
}

void ReadLastCallDate(CallerInfo& info, const DropFileLines& lines, int line) {
  info.lastCallDate = lines.Field(line).substr(0, kCallDateLength);
  std::replace(info.lastCallDate.begin(), info.lastCallDate.end(), '/', '-');
}

// A console call, whatever line 2 said.
void ReadLocalCall(CallerInfo& info, const DropFileLines& lines, int line) {
  if (ToUpper(lines.Text(line)) != "LOCAL") return;
  info.connectText = "LOCAL";
  info.localMode = true;
}

// After lines 2 and 28, so that a local port still makes the call "LOCAL".
void ReadPort(CallerInfo& info, const DropFileLines& lines, int line) {
  info.portText = lines.Field(line);
  ApplyPortRule(info);
}

void ReadPortRate(CallerInfo& info, const DropFileLines& lines, int line) {
  if (!lines.Text(line).empty()) info.portRateText = lines.Field(line);
}

void ReadErrorCorrection(CallerInfo& info, const DropFileLines& lines, int line) {
  if (lines.Text(line).find("MNP") != std::string::npos) info.errorCorrected = true;
}

void ReadNode(CallerInfo& info, const DropFileLines& lines, int line) {
  info.nodeNumber = std::max<int16_t>(lines.Number16(line), 1);
}

// Every line: the door's own fields, and the lines kept to go back to the BBS
// as read (lines 11, 18, 28 and 33 are also read into fields).
constexpr MapLine kLines[] = {
    Shown<&I::userName>(1),
    {2, LineCarry::kNone, ReadConnectCode, WriteConnectCode},
    Shown<&I::city>(3),
    Number32<&I::securityLevel>(4),
    MinutesLeft(5),
    {6, LineCarry::kNone, ReadGraphics, WriteText<&I::graphicsModeText>},
    AsIs<&I::password>(7),
    {8, LineCarry::kNone, ReadRecordNumber, WriteNumber<&I::userRecordNumber>},
    Number16<&I::minutesOnCall>(9),
    Kept(10, LineCarry::kText),
    Kept(11, LineCarry::kText, ReadCallTime),
    Kept(12, LineCarry::kText),
    Kept(13, LineCarry::kNumber32),
    Kept(14, LineCarry::kNumber32),
    Kept(15, LineCarry::kNumber32),
    Kept(16, LineCarry::kNumber32),
    Shown<&I::homePhone>(17),
    Kept(18, LineCarry::kText, ReadLastCallDate),
    Kept(19, LineCarry::kText),
    Kept(20, LineCarry::kText),
    Kept(21, LineCarry::kText),
    Number16<&I::timesOn>(22),
    Kept(23, LineCarry::kNumber16),
    Kept(24, LineCarry::kText),
    Number32<&I::uploads>(25),
    Number32<&I::downloads>(26),
    Kept(27, LineCarry::kText),
    Kept(28, LineCarry::kText, ReadLocalCall),
    {29, LineCarry::kNone, ReadPort, WriteText<&I::portText>},
    Kept(30, LineCarry::kText),
    {31, LineCarry::kNone, ReadPortRate, WriteText<&I::portRateText>},
    Kept(32, LineCarry::kText),
    Kept(33, LineCarry::kText, ReadErrorCorrection),
    Kept(34, LineCarry::kText),
    {35, LineCarry::kNone, ReadNode, WriteNumber<&I::nodeNumber>},
    Kept(36, LineCarry::kText),
};

}  // namespace

std::string ConnectFromCallInfoCode(std::string_view code) {
  const auto* found = std::find_if(std::begin(kConnectCodes), std::end(kConnectCodes),
                                   [code](const ConnectCode& entry) { return code == entry.code; });
  return found == std::end(kConnectCodes) ? std::string(code) : found->connect;
}

std::string CallInfoCodeForConnect(std::string_view connectText) {
  const auto* found = std::find_if(std::begin(kConnectCodes), std::end(kConnectCodes),
                                   [connectText](const ConnectCode& entry) { return connectText == entry.connect; });
  return found == std::end(kConnectCodes) ? std::string(connectText) : found->code;
}

DropFileRead ReadCallInfo(CallerInfo& info, platform::Clock&) {
  info.dropFileKind = DropFileKind::kCallInfo;
  const DropFileLines lines = DropFileLines::Read(info.dropFilePath, kCallInfoLines, kCallInfoCheckLine);
  ReadByMap(info, lines, kLines);
  info.localScreenOn = true;
  return DropFileRead::kRead;
}

void WriteCallInfo(const CallerInfo& info, platform::Clock&) {
  ReplaceDropFile(info, WriteByMap(info, kLines, kCallInfoLines));
}

}  // namespace tovrak
