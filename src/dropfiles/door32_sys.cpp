#include "dropfiles/door32_sys.h"

#include "dropfiles/drop_file_lines.h"
#include "dropfiles/line_map.h"

namespace tovrak {

namespace {

using I = CallerInfo;
using namespace line_map;

constexpr int32_t kCommSerial = 1;
constexpr int32_t kCommTelnet = 2;
constexpr const char* kLastCallDate = "01-01-80";  // the format has none

// 1 a serial line, 2 a telnet socket; 0, and any comm type no host writes,
// a local caller.
void ReadCommType(CallerInfo& info, const DropFileLines& lines, int line) {
  const int32_t type = lines.Number32(line);
  info.handedLine = type == kCommTelnet   ? HandedLine::kTelnet
                    : type == kCommSerial ? HandedLine::kSerial
                                          : HandedLine::kLocal;
}

void ReadSpeed(CallerInfo& info, const DropFileLines& lines, int line) {
  info.connectText = lines.Field(line);
  info.portRateText = info.connectText;
}

// 0 is ASCII; 1 ANSI, and every emulation above it (Avatar, RIP, Max
// graphics) is taken as ANSI.
void ReadEmulation(CallerInfo& info, const DropFileLines& lines, int line) {
  info.graphicsModeText = lines.Field(line);
  info.colourOn = lines.Number32(line) >= 1;
}

constexpr MapLine Read(int line, ReadLine read) { return {line, LineCarry::kNone, read, nullptr}; }

// The lines the door uses; line 4 (the host's software and version) is not
// one of them.
constexpr MapLine kLines[] = {
    Read(1, ReadCommType),
    Read(2, ReadNumber32<&I::handedFd>),
    Read(3, ReadSpeed),
    Read(5, ReadRecordNumber),
    Read(6, ReadShown<&I::userName>),
    Read(7, ReadShown<&I::alias>),
    Read(8, ReadNumber32<&I::securityLevel>),
    Read(9, ReadNumber16<&I::minutesGranted>),
    Read(10, ReadEmulation),
    Read(11, ReadNumber16<&I::nodeNumber>),
};

}  // namespace

DropFileRead ReadDoor32Sys(CallerInfo& info, platform::Clock& clock) {
  info.dropFileKind = DropFileKind::kDoor32Sys;
  const DropFileLines lines = DropFileLines::Read(info.dropFilePath, kDoor32SysLines, kDoor32SysCheckLine);
  ReadByMap(info, lines, kLines);
  // Comm type 0: a caller at the BBS's own console, as the status line
  // shows. The caller line is still standard input and output.
  info.localMode = info.handedLine == HandedLine::kLocal;
  if (info.localMode) {
    info.connectText = "LOCAL";
    info.portRateText = "LOCAL";
  }
  info.timesOn = 1;
  info.lastCallDate = kLastCallDate;
  info.localScreenOn = true;
  CallTimeFromClock(info, clock);
  return DropFileRead::kRead;
}

}  // namespace tovrak
