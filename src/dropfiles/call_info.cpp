/*
 * Reads a CALLINFO.BBS drop file into the caller record. ReadCallInfo checks the file, reads its
 * lines and stores the lines that go back unchanged. Three helpers then fill the caller, time and
 * connection fields. The connect code table maps codes to texts for reading and texts to codes for
 * the write-back.
 */
#include "dropfiles/call_info.h"

#include <algorithm>
#include <iterator>

#include "dropfiles/check_drop_file.h"
#include "dropfiles/door_sys.h"
#include "dropfiles/port_rule.h"
#include "core/text_util.h"

namespace tovrak {

namespace {

// Stored as the drop-file type in the caller record.
constexpr int16_t kCallInfoType = 4;
// Passed both to CheckDropFile and to the line reader.
constexpr int kCheckLine = 20;
constexpr size_t kCallTimeLength = 5;
constexpr size_t kCallDateLength = 8;

// The lines the door keeps only to write them back. Lines 11, 18, 28 and 33
// are also read into fields, but go back to the BBS as read.
constexpr CarriedLine kCarriedLines[] = {
    {10, LineCarry::kText},     {11, LineCarry::kText},     {12, LineCarry::kText},
    {13, LineCarry::kNumber32}, {14, LineCarry::kNumber32}, {15, LineCarry::kNumber32},
    {16, LineCarry::kNumber32}, {18, LineCarry::kText},     {19, LineCarry::kText},
    {20, LineCarry::kText},     {21, LineCarry::kText},     {23, LineCarry::kNumber16},
    {24, LineCarry::kText},     {27, LineCarry::kText},     {28, LineCarry::kText},
    {30, LineCarry::kText},     {32, LineCarry::kText},     {33, LineCarry::kText},
    {34, LineCarry::kText},     {36, LineCarry::kText},
};

struct ConnectCode {
  const char* code;
  const char* connect;
};

// Searched from the front in both directions. Each code and each text appears once, so the mapping
// can be reversed.
constexpr ConnectCode kConnectCodes[] = {
    {"0", "2400"}, {"1", "300"}, {"2", "1200"}, {"3", "9600"}, {"4", "19200"}, {"5", "LOCAL"},
};

void TakeCaller(CallerInfo& info, const DropFileLines& lines) {
  info.userName = lines.Field(1);
  info.city = lines.Field(3);
  info.securityLevel = lines.Number32(4);
  info.graphicsModeText = lines.Field(6);
  // Colour is on, as -1, only for "COLOR" in that exact case.
  info.colourOn = info.graphicsModeText == "COLOR" ? int16_t{-1} : int16_t{0};
  info.password = lines.Text(7);
  info.userRecordNumber = lines.Number32(8);
  // Only user record 1 counts as the sysop.
  info.isSysop = info.userRecordNumber == 1 ? 1 : 0;
  info.homePhone = lines.Field(17);
  info.timesOn = lines.Number16(22);
  info.uploads = lines.Number32(25);
  info.downloads = lines.Number32(26);
}

void TakeTimes(CallerInfo& info, const DropFileLines& lines) {
  info.minutesGranted = lines.Number16(5);
  info.minutesOnCall = lines.Number16(9);
  info.callTimeText = Trim(lines.Field(11).substr(0, kCallTimeLength));
  info.callTimeMinute = CallTimeMinute(info.callTimeText);
  info.lastCallDate = lines.Field(18).substr(0, kCallDateLength);
  std::replace(info.lastCallDate.begin(), info.lastCallDate.end(), '/', '-');
}

void TakeConnection(CallerInfo& info, const DropFileLines& lines) {
  info.connectText = ConnectFromCallInfoCode(lines.Field(2));
  if (info.connectText == "LOCAL") info.localMode = 1;
  if (ToUpper(lines.Text(28)) == "LOCAL") {
    info.connectText = "LOCAL";
    info.localMode = 1;
  }
  info.portText = lines.Field(29);
  // portText is set before ApplyPortRule, which works on the record.
  ApplyPortRule(info);
  if (!lines.Text(31).empty()) info.portRateText = lines.Field(31);
  if (lines.Text(33).find("MNP") != std::string::npos) info.errorCorrected = -1;
  // A missing or zero node number becomes 1.
  info.nodeNumber = std::max<int16_t>(lines.Number16(35), 1);
}

}  // namespace

LineCarry CallInfoCarried(int line) { return CarriedAs(kCarriedLines, line); }

std::string ConnectFromCallInfoCode(std::string_view code) {
  const auto* found = std::find_if(std::begin(kConnectCodes), std::end(kConnectCodes),
                                   [code](const ConnectCode& entry) { return code == entry.code; });
  // Matching is exact and case-sensitive, so "local" or "14400" comes back unchanged.
  return found == std::end(kConnectCodes) ? std::string(code) : found->connect;
}

std::string CallInfoCodeForConnect(std::string_view connectText) {
  const auto* found = std::find_if(std::begin(kConnectCodes), std::end(kConnectCodes),
                                   [connectText](const ConnectCode& entry) { return connectText == entry.connect; });
  return found == std::end(kConnectCodes) ? std::string(connectText) : found->code;
}

// The check comes first, so a missing file ends the run before any reading. The carried lines are
// stored before the fields are taken.
void ReadCallInfo(Door& door) {
  CallerInfo& info = door.run.info;
  info.dropFileType = kCallInfoType;
  CheckDropFile(door, info.dropFilePath, kCheckLine);
  const DropFileLines lines = DropFileLines::Read(info.dropFilePath, kCallInfoLines, kCheckLine);
  lines.Carry(info, kCarriedLines);
  TakeCaller(info, lines);
  TakeTimes(info, lines);
  TakeConnection(info, lines);
  // The local screen is always on after reading this file.
  info.localScreenOn = -1;
}

}  // namespace tovrak
