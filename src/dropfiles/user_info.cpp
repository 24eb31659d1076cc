#include "dropfiles/user_info.h"

#include "dropfiles/drop_file_lines.h"
#include "dropfiles/drop_file_lines_writer.h"
#include "dropfiles/line_map.h"

namespace tovrak {

namespace {

using I = CallerInfo;
using namespace line_map;

// Every line: the door's own fields, and the lines kept to go back to the BBS
// as read (line 6 is also read into the call time; line 19 goes back without
// the blanks around it).
constexpr MapLine kLines[] = {
    Shown<&I::userName>(1),
    Shown<&I::connectText>(2),
    Kept(3, LineCarry::kText),
    Kept(4, LineCarry::kText),
    Flag<&I::errorCorrected>(5),
    Kept(6, LineCarry::kText, ReadCallTime),
    Kept(7, LineCarry::kText),
    MinutesLeft(8),
    Kept(9, LineCarry::kText),
    Kept(10, LineCarry::kNumber16),
    Kept(11, LineCarry::kNumber16),
    Kept(12, LineCarry::kText),
    Kept(13, LineCarry::kNumber16),
    Kept(14, LineCarry::kText),
    Shown<&I::alias>(15),
    Kept(16, LineCarry::kText),
    Kept(17, LineCarry::kNumber32),
    Kept(18, LineCarry::kNumber32),
    {19, LineCarry::kText, nullptr, WriteKeptTrimmed},
};

}  // namespace

DropFileRead ReadUserInfo(CallerInfo& info, platform::Clock&) {
  info.dropFileKind = DropFileKind::kUserInfo;
  const DropFileLines lines = DropFileLines::Read(info.dropFilePath, kUserInfoLines, kUserInfoCheckLine);
  ReadByMap(info, lines, kLines);
  return DropFileRead::kRead;
}

void WriteUserInfo(const CallerInfo& info, platform::Clock&) {
  ReplaceDropFile(info, WriteByMap(info, kLines, kUserInfoLines));
}

}  // namespace tovrak
