#include "door/game_config.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/files/dos_files.h"
#include "platform/fault.h"
#include "dropfiles/drop_file_select.h"
#include "core/numeric_value.h"
#include "core/text_util.h"

namespace tovrak {

namespace {
constexpr int kGameLineCount = 35;
constexpr int kPlace = 200;

std::vector<std::string> ReadLines(platform::TextLineReader& file, int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back(file.ReadLine());
  return lines;
}

// A local run with a configuration file: its framework lines are skipped.
std::vector<std::string> ReadLocalConfig(const std::string& path) {
  platform::TextLineReader file(platform::FindDosFile(path).value_or(path), platform::TextLineReader::LongLines::kCut,
                                platform::TextLineReader::kMaxSettingsBytes);
  const std::string firstLine = ToUpper(Trim(file.ReadLine()));
  const int frameworkLines = SelectDropFile(firstLine) == DropFileKind::kGtUser ? 6 : 4;
  for (int line = 2; line <= frameworkLines; ++line) file.ReadLine();
  return ReadLines(file, kGameLineCount);
}

// Line n of the game section (G1 is 1).
const std::string& G(const std::vector<std::string>& lines, int n) { return lines[static_cast<size_t>(n - 1)]; }

bool IsYes(const std::string& text) { return ToUpper(text) == "Y"; }

// A configured path with its trailing blanks removed; none when it reads
// "NONE" in any case (or is empty).
std::optional<std::string> OptionalPath(const std::string& text) {
  std::string path = TrimRight(text);
  if (path.empty() || ToUpper(path) == "NONE") return std::nullopt;
  return path;
}

// The name the player file knows the caller by: 30 characters, upper case.
std::string PlayerName(const CallerInfo& info, bool useAlias) {
  const bool aliasFile = info.dropFileKind == DropFileKind::kDoorSys || info.dropFileKind == DropFileKind::kDoor32Sys;
  const bool alias = useAlias && info.alias.size() > 2 && aliasFile;
  std::string name = ToUpper(alias ? info.alias : info.userName);
  name.resize(30, ' ');
  return name;
}

void ApplyCallerRules(CallerInfo& info) {
  if (info.dropFileKind == DropFileKind::kTriBbs) info.colourOn = true;
  if (info.dropFileKind == DropFileKind::kDoorSys && info.userRecordNumber == 0) info.isSysop = true;
  info.ansiOn = true;
}

void ApplyRunMinutes(const CallerInfo& info, GameOptions& options, const std::string& text) {
  options.runMinutes = NumericValue(text);
  if (options.runMinutes <= 0 || options.runMinutes > 60) options.runMinutes = info.minutesRemaining;
  if (info.securityLevel == 0 || options.runMinutes == 0) options.runMinutes = info.minutesRemaining;
  if (info.minutesRemaining < options.runMinutes) options.runMinutes = info.minutesRemaining;
}

void CheckValues(const CallerInfo& info, const std::vector<std::string>& lines, GameOptions& options) {
  const int carryOver = NumericValue(G(lines, 3));
  options.carryOverDays = carryOver >= 1 && carryOver <= 27 ? carryOver : 0;
  ApplyRunMinutes(info, options, G(lines, 10));
  const int64_t idle = int64_t{NumericValue(G(lines, 9))} * 60;
  options.idleSeconds = idle >= 120 && idle <= 299 ? static_cast<int32_t>(idle) : 299;
  options.maxGamesText = G(lines, 2);
  options.maxGamesPerDay = std::max(1, NumericValue(G(lines, 2)));
  options.playerName = PlayerName(info, IsYes(G(lines, 32)));
  options.topPlayersAscPath = OptionalPath(G(lines, 4));
  options.topPlayersAnsPath = OptionalPath(G(lines, 5));
  options.hofAscCopyPath = OptionalPath(G(lines, 6));
  options.hofAnsCopyPath = OptionalPath(G(lines, 7));
  options.monthlyReset = ToUpper(G(lines, 12)) != "N";  // anything but N is Y
  if (!options.monthlyReset) options.carryOverDays = 0;
  for (int slot = 0; slot < 5; ++slot) {
    options.blackoutPeriods[static_cast<size_t>(slot)] = ReadBlackoutSlot(G(lines, 23 + slot));
  }
  options.interBbsEnabled = NumericValue(G(lines, 28)) != 0;
  options.instructionsDefault = IsYes(G(lines, 29));
  options.topPlayersMax = NumericValue(G(lines, 30));
  if (options.topPlayersMax == 0) options.topPlayersMax = 32766;
  options.hallOfFameMax = NumericValue(G(lines, 31));
  options.messageCenter = IsYes(G(lines, 33));
  options.usageLog = IsYes(G(lines, 34));
  const std::string& rating = G(lines, 35);
  options.contentRating = rating.empty() || rating.size() > 5 ? "G" : rating;
}

void ApplySysopUnlimited(const CallerInfo& info, const std::string& sysopUnlimited, GameOptions& options) {
  if (!IsYes(sysopUnlimited) || !info.isSysop) return;
  options.maxGamesPerDay = 99;
  options.maxGamesText = "99";
  options.runMinutes = info.minutesRemaining;
  options.carryOverDays = 0;
}
}  // namespace

std::vector<std::string> ReadGameLines(std::unique_ptr<platform::TextLineReader> configFile, bool localRun,
                                       const std::string& localConfigPath) {
  if (configFile) return ReadLines(*configFile, kGameLineCount);
  if (localRun && !localConfigPath.empty()) return ReadLocalConfig(localConfigPath);
  if (localRun) return DefaultGameLines();
  throw platform::Fault(platform::kFaultBadFileNumber, kPlace, "the configuration file is not open");
}

GameOptions CheckGameLines(CallerInfo& info, const std::vector<std::string>& lines) {
  ApplyCallerRules(info);
  GameOptions options;
  CheckValues(info, lines, options);
  ApplySysopUnlimited(info, G(lines, 11), options);
  return options;
}

}  // namespace tovrak
