/*
 * Helpers for writing a drop file's lines back: the text or number a read kept for a line, a flag
 * as Y or N, and the replacement of the file itself.
 */
#include "putsys/drop_file_lines_writer.h"

#include <optional>

#include "platform/dos_files.h"

namespace tovrak {

std::string CarriedText(const CallerInfo& info, int line) {
  const auto found = info.carriedText.find(line);
  // A line the read did not keep gives empty text.
  return found == info.carriedText.end() ? "" : found->second;
}

std::string CarriedLineText(const CallerInfo& info, int line, LineCarry carry) {
  if (carry == LineCarry::kText) return CarriedText(info, line);
  const auto found = info.carriedNumber.find(line);
  // A missing number is written as 0.
  return std::to_string(found == info.carriedNumber.end() ? 0 : found->second);
}

std::string YesNoText(bool yes) { return yes ? "Y" : "N"; }

void ReplaceDropFile(const CallerInfo& info, const std::vector<std::string>& lines) {
  // If FindDosFile finds the file, the found path is replaced, as the mixed-case door.sys test
  // expects; otherwise the configured path is written.
  const std::optional<std::string> found = platform::FindDosFile(info.dropFilePath);
  platform::ReplaceTextFile(found ? *found : info.dropFilePath, lines, info.carriedLineEnd);
}

}  // namespace tovrak
