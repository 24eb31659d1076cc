/*
 * Builds the text the sysop reads from the option table. RangeText words a row's low and high
 * values. OptionLine joins the type, default and range into one line. ExplainGameLines adds the
 * fixed notes on the file and numbers each option by its line in the configuration.
 */
#include "formats/config/game_option_table.h"

namespace tovrak {

namespace {
std::string_view TypeText(OptionType type) {
  switch (type) {
    case OptionType::kReserved: return "any text";
    case OptionType::kNumber: return "number";
    case OptionType::kMinutes: return "minutes";
    case OptionType::kYesNo: return "Y or N";
    case OptionType::kPath: return "path or NONE";
    case OptionType::kText: return "text";
    case OptionType::kBlackout: return "hhmm/hhmm";
  }
  // Returned only for a value outside the listed enumerators.
  return "";
}

// "line N: Name — meaning (type, default, range)".
std::string OptionLine(const GameOptionRow& row, int fileLine) {
  std::string details(TypeText(row.type));
  if (!row.fallback.empty()) details += ", default " + std::string(row.fallback);
  const std::string range = RangeText(row);
  if (!range.empty()) details += ", " + range;
  return "line " + std::to_string(fileLine) + ": " + std::string(row.name) + " \u2014 " + std::string(row.meaning) +
         " (" + details + ")\n";
}
}  // namespace

std::string RangeText(const GameOptionRow& row) {
  const bool number = row.type == OptionType::kNumber || row.type == OptionType::kMinutes;
  // Only number, minutes and text rows show a range; any other type gives "" whatever its low and
  // high are.
  if (!number && row.type != OptionType::kText) return "";
  if (row.low == kNoLow && row.high == kNoHigh) return "";
  // GamesPerDay (1, kNoHigh) gives "at least 1", and CarryOverDays (1, 27) gives "1 to 27".
  std::string range = row.high == kNoHigh ? "at least " + std::to_string(row.low)
                                          : std::to_string(row.low) + " to " + std::to_string(row.high);
  return row.type == OptionType::kText ? range + " characters" : range;
}

std::string ExplainGameLines(int frameworkLines) {
  std::string text =
      "tovrak.cfg is read by position, one value per line, and cannot hold comments: this file says\n"
      "what each line is. Lines 1 to " + std::to_string(frameworkLines) +
      " name the drop file (its full path), the BBS and its sysop (first and last name); when line 1\n"
      "names GTUSER.BBS, two more lines follow (the port and the node) and every line below moves down by 2.\n"
      "A blank line, or a value out of its range, reads as the default.\n\n";
  for (const GameOptionRow& row : kGameOptions) text += OptionLine(row, frameworkLines + row.line);
  return text;
}

}  // namespace tovrak
