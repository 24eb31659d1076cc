#include "dropfiles/drop_file_lines_writer.h"

#include <algorithm>
#include <optional>

#include "platform/files/dos_path.h"
#include "platform/files/text_file.h"

namespace tovrak {

namespace {

// The line end the file was read with; but a line whose text ends in CR
// needs CR LF, as LF alone after it would be read back as a CR LF end.
platform::LineEnd LineEndFor(const CallerInfo& info, const std::vector<std::string>& lines) {
  const bool crEnding =
      std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return line.ends_with('\r'); });
  return crEnding ? platform::LineEnd::kCrLf : info.carriedLineEnd;
}

}  // namespace

std::string CarriedText(const CallerInfo& info, int line) {
  const auto found = info.carriedText.find(line);
  return found == info.carriedText.end() ? "" : found->second;
}

std::string CarriedLineText(const CallerInfo& info, int line, LineCarry carry) {
  if (carry == LineCarry::kText) return CarriedText(info, line);
  const auto found = info.carriedNumber.find(line);
  return std::to_string(found == info.carriedNumber.end() ? 0 : found->second);
}

std::string YesNoText(bool yes) { return yes ? "Y" : "N"; }

std::vector<std::string> WriteByMap(const CallerInfo& info, LineMap map, int count) {
  std::vector<std::string> lines;
  for (int line = 1; line <= count; ++line) {
    const MapLine* row = FindLine(map, line);
    if (row != nullptr && row->write != nullptr) {
      lines.push_back(row->write(info, line));
    } else {
      lines.push_back(CarriedLineText(info, line, row == nullptr ? LineCarry::kNone : row->carry));
    }
  }
  return lines;
}

void ReplaceDropFile(const CallerInfo& info, const std::vector<std::string>& lines) {
  const std::optional<std::string> found = platform::FindFileAnyCase(info.dropFilePath);
  platform::ReplaceTextFile(found ? *found : info.dropFilePath, lines, LineEndFor(info, lines));
}

}  // namespace tovrak
