#include "dropfiles/dor_info_writer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dropfiles/dor_info.h"
#include "dropfiles/drop_file_lines_writer.h"
#include "core/text_util.h"

namespace tovrak {

namespace {

constexpr int kShortFile = 12;

// The format's numbers carry a leading blank where a minus sign would stand.
std::string SignedNumber(int32_t value) {
  std::string text = value < 0 ? "" : " ";
  return text.append(std::to_string(value));
}

// A line the door reads into a field of its own; nothing for carried lines.
std::optional<std::string> FieldLine(const CallerInfo& info, int line) {
  switch (line) {
    case 1: return Trim(CarriedText(info, 1));
    case 4: return info.localMode == 1 ? "COM0" : info.portText;
    case 7: return info.firstName;
    case 8: return info.lastName;
    case 9: return info.city;
    case 10: return info.graphicsModeText;
    case 11: return SignedNumber(info.securityLevel);
    case 12: return SignedNumber(info.minutesRemaining);
    default: return std::nullopt;
  }
}

std::string LineText(const CallerInfo& info, int line) {
  if (std::optional<std::string> field = FieldLine(info, line)) return *field;
  return CarriedLineText(info, line, DorInfoCarried(line));
}

}  // namespace

void WriteDorInfo(Door& door) {
  const CallerInfo& info = door.run.info;
  const int count = CarriedText(info, kDorInfoLines).empty() ? kShortFile : kDorInfoLines;
  std::vector<std::string> lines;
  for (int line = 1; line <= count; ++line) lines.push_back(LineText(info, line));
  ReplaceDropFile(info, lines);
}

}  // namespace tovrak
