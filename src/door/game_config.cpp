/*
 * Reads the configuration's game lines and turns them into GameOptions. ReadGameLines takes them
 * from the open configuration file, from a local configuration after skipping its framework lines,
 * or from defaults. CheckGameLines first changes the caller record, then reads each option through
 * its table row (line number, range, fallback), and applies the sysop override last.
 * CheckLeagueBbsName can afterwards switch the league off.
 */
#include "door/game_config.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "core/numeric_value.h"
#include "core/text_util.h"
#include "door/local_message.h"
#include "dropfiles/drop_file_select.h"
#include "formats/config/game_option_table.h"
#include "platform/fault.h"
#include "platform/files/dos_path.h"
#include "platform/files/text_file.h"

namespace tovrak {

namespace {
// Exactly one line is read per table row, so every row's line number indexes into the vector.
constexpr int kGameLineCount = static_cast<int>(kGameOptions.size());
// The place number this file's faults report.
constexpr int kPlace = 200;

std::vector<std::string> ReadLines(platform::TextLineReader& file, int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back(file.ReadLine());
  return lines;
}

// A local run with a configuration file: its framework lines are skipped.
std::vector<std::string> ReadLocalConfig(const std::string& path) {
  platform::TextLineReader file(platform::FindFileAnyCase(path).value_or(path), platform::TextLineReader::LongLines::kCut,
                                platform::TextLineReader::kMaxSettingsBytes);
  const std::string firstLine = ToUpper(Trim(file.ReadLine()));
  const int frameworkLines = SelectDropFile(firstLine) == DropFileKind::kGtUser ? 6 : 4;
  for (int line = 2; line <= frameworkLines; ++line) file.ReadLine();
  return ReadLines(file, kGameLineCount);
}

// The line of an option as read.
const std::string& Line(const std::vector<std::string>& lines, const GameOptionRow& row) {
  return lines[static_cast<size_t>(row.line - 1)];
}

bool InRange(int value, const GameOptionRow& row) { return value >= row.low && value <= row.high; }

// A number option: the line's number when in range, else the default.
int Number(const std::vector<std::string>& lines, const GameOptionRow& row) {
  // The fallback is text and is parsed the same way as the line. Both ends of the range are
  // inclusive: for a row with range 1..60, "60" is kept and "61" gives the fallback.
  const int value = NumericValue(Line(lines, row));
  return InRange(value, row) ? value : NumericValue(row.fallback);
}

// A minutes option, in seconds.
int32_t Seconds(const std::vector<std::string>& lines, const GameOptionRow& row) {
  const int minutes = NumericValue(Line(lines, row));
  // An in-range value of 5 minutes becomes 300 seconds.
  return InRange(minutes, row) ? minutes * 60 : NumericValue(row.fallback);
}

// A Y/N option: only the letter that is not its default, in any case, says otherwise.
bool Flag(const std::vector<std::string>& lines, const GameOptionRow& row) {
  const bool byDefault = row.fallback == "Y";
  const std::string other = byDefault ? "N" : "Y";
  // With default "Y", only "n" or "N" gives false: "yes", "no" and a blank line all stay true.
  return ToUpper(Line(lines, row)) == other ? !byDefault : byDefault;
}

// A path option with its trailing blanks removed; none when it reads "NONE"
// in any case (or is empty).
std::optional<std::string> OptionalPath(const std::vector<std::string>& lines, const GameOptionRow& row) {
  std::string path = TrimRight(Line(lines, row));
  // The line is compared upper-cased with the row's fallback, so any case of that text means no
  // path. Leading blanks are kept.
  if (path.empty() || ToUpper(path) == row.fallback) return std::nullopt;
  return path;
}

// A text option: as written when its length is in range, else the default.
std::string Text(const std::vector<std::string>& lines, const GameOptionRow& row) {
  const std::string& text = Line(lines, row);
  // The range bounds the length, not a number: a text longer than high falls back whole, without
  // being cut.
  return InRange(static_cast<int>(text.size()), row) ? text : std::string(row.fallback);
}

// The name the player file knows the caller by: 30 characters, upper case.
std::string PlayerName(const CallerInfo& info, bool useAlias) {
  const bool aliasFile = info.dropFileKind == DropFileKind::kDoorSys || info.dropFileKind == DropFileKind::kDoor32Sys;
  // The alias is used only with DOOR.SYS or DOOR32.SYS and when it has more than two characters. A
  // two-letter alias falls back to the user's name. resize pads or cuts the name to 30.
  const bool alias = useAlias && info.alias.size() > 2 && aliasFile;
  std::string name = ToUpper(alias ? info.alias : info.userName);
  name.resize(30, ' ');
  return name;
}

void ApplyCallerRules(CallerInfo& info) {
  if (info.dropFileKind == DropFileKind::kTriBbs) info.colourOn = true;
  // This sets isSysop, which ApplySysopUnlimited reads later, so it must run first.
  if (info.dropFileKind == DropFileKind::kDoorSys && info.userRecordNumber == 0) info.isSysop = true;
  info.ansiOn = true;
}

// RunMinutes 0 (or out of range), and any caller with security level 0, get
// the caller's time left; nobody gets more.
void ApplyRunMinutes(const CallerInfo& info, GameOptions& options, int runMinutes) {
  options.runMinutes = runMinutes;
  // RunMinutes 0 with 90 minutes left gives 90. RunMinutes 120 is cut to 90, and 30 stays 30.
  if (info.securityLevel == 0 || options.runMinutes == 0) options.runMinutes = info.minutesRemaining;
  if (info.minutesRemaining < options.runMinutes) options.runMinutes = info.minutesRemaining;
}

void CheckPlayerLimits(const CallerInfo& info, const std::vector<std::string>& lines, GameOptions& options) {
  options.carryOverDays = Number(lines, GameOption("CarryOverDays"));
  ApplyRunMinutes(info, options, Number(lines, GameOption("RunMinutes")));
  options.idleSeconds = Seconds(lines, GameOption("InactivityMinutes"));
  // The raw text is kept next to the parsed number and is not range-checked.
  options.maxGamesText = Line(lines, GameOption("GamesPerDay"));
  options.maxGamesPerDay = Number(lines, GameOption("GamesPerDay"));
  options.playerName = PlayerName(info, Flag(lines, GameOption("UseAlias")));
  options.monthlyReset = Flag(lines, GameOption("MonthlyReset"));
  // The carry-over days read above count only when monthly reset is on.
  if (!options.monthlyReset) options.carryOverDays = 0;
}

void CheckValues(const CallerInfo& info, const std::vector<std::string>& lines, GameOptions& options) {
  CheckPlayerLimits(info, lines, options);
  options.topPlayersAscPath = OptionalPath(lines, GameOption("TopPlayersAscPath"));
  options.topPlayersAnsPath = OptionalPath(lines, GameOption("TopPlayersAnsPath"));
  options.hofAscCopyPath = OptionalPath(lines, GameOption("HofAscCopyPath"));
  options.hofAnsCopyPath = OptionalPath(lines, GameOption("HofAnsCopyPath"));
  // The blackout slots are consecutive lines starting at Blackout1, one for each slot in
  // blackoutPeriods.
  const auto firstBlackout = static_cast<size_t>(GameOption("Blackout1").line - 1);
  for (size_t slot = 0; slot < options.blackoutPeriods.size(); ++slot) {
    options.blackoutPeriods[slot] = ReadBlackoutSlot(lines[firstBlackout + slot]);
  }
  options.interBbsEnabled = Number(lines, GameOption("InterBbsEnabled")) != 0;
  options.instructionsDefault = Flag(lines, GameOption("InstructionsDefault"));
  options.topPlayersMax = Number(lines, GameOption("TopPlayersMax"));
  if (options.topPlayersMax == 0) options.topPlayersMax = 32766;  // all
  options.hallOfFameMax = Number(lines, GameOption("HallOfFameMax"));
  options.messageCenter = Flag(lines, GameOption("MessageCenter"));
  options.usageLog = Flag(lines, GameOption("UsageLog"));
  options.contentRating = Text(lines, GameOption("ContentRating"));
}

void ApplySysopUnlimited(const CallerInfo& info, bool sysopUnlimited, GameOptions& options) {
  // This overrides the limits CheckValues set, so it must run after it.
  if (!sysopUnlimited || !info.isSysop) return;
  options.maxGamesPerDay = 99;
  options.maxGamesText = "99";
  options.runMinutes = info.minutesRemaining;
  options.carryOverDays = 0;
}
}  // namespace

std::vector<std::string> ReadGameLines(std::unique_ptr<platform::TextLineReader> configFile, bool localRun,
                                       const std::string& localConfigPath) {
  // The open file is read from where it stands, so it must already be past the framework lines.
  if (configFile) return ReadLines(*configFile, kGameLineCount);
  if (localRun && !localConfigPath.empty()) return ReadLocalConfig(localConfigPath);
  if (localRun) return DefaultGameLines();
  // A non-local run reaches this point only when no configuration file is open.
  throw platform::Fault(platform::kFaultBadFileNumber, kPlace, "the configuration file is not open");
}

// Changes the caller record as well as returning the options.
GameOptions CheckGameLines(CallerInfo& info, const std::vector<std::string>& lines) {
  ApplyCallerRules(info);
  GameOptions options;
  CheckValues(info, lines, options);
  ApplySysopUnlimited(info, Flag(lines, GameOption("SysopUnlimited")), options);
  return options;
}

void CheckLeagueBbsName(const RunState& run, GameOptions& options) {
  // This acts only when the league is on and the BBS name is blank after trimming. In every other
  // case the options are left untouched.
  if (!options.interBbsEnabled || !Trim(run.info.bbsName).empty()) return;
  options.interBbsEnabled = false;
  LogForSysop(run, "InterBbsEnabled is on, but configuration line 2 (this BBS's name, the BbsName of "
                   "tovrak-league's configuration) is empty: the league is off for this run");
}

}  // namespace tovrak
