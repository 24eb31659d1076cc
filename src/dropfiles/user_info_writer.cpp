/*
 * Builds the 19 lines of USERINFO.DAT for the write-back. FieldLine gives the text for lines the
 * reader turned into fields of their own. Every other line falls back to its carried form, chosen
 * by UserInfoCarried. WriteUserInfo then hands the list to ReplaceDropFile.
 */
#include "dropfiles/user_info_writer.h"

#include <optional>
#include <string>
#include <vector>

#include "dropfiles/user_info.h"
#include "dropfiles/drop_file_lines_writer.h"
#include "core/text_util.h"

namespace tovrak {

namespace {

// A line the door reads into a field of its own; nothing for carried lines.
std::optional<std::string> FieldLine(const CallerInfo& info, int line) {
  switch (line) {
    case 1: return info.userName;
    case 2: return info.connectText;
    // Only an errorCorrected of exactly 1 writes "Y"; 0, -1 or any other value writes "N".
    case 5: return YesNoText(info.errorCorrected == 1);
    case 8: return std::to_string(info.minutesRemaining);
    case 15: return info.alias;
    case 19: return Trim(CarriedText(info, 19));
    default: return std::nullopt;
  }
}

std::string LineText(const CallerInfo& info, int line) {
  if (std::optional<std::string> field = FieldLine(info, line)) return *field;
  return CarriedLineText(info, line, UserInfoCarried(line));
}

}  // namespace

void WriteUserInfo(Door& door) {
  std::vector<std::string> lines;
  for (int line = 1; line <= kUserInfoLines; ++line) lines.push_back(LineText(door.run.info, line));
  ReplaceDropFile(door.run.info, lines);
}

}  // namespace tovrak
