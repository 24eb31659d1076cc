#include "records/hall_of_fame.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/fixed_width.h"
#include "core/text_util.h"
#include "platform/files/dos_path.h"
#include "platform/files/text_file.h"
#include "records/bulletin_file.h"
#include "records/player_file_state.h"
#include "records/text_append.h"

namespace tovrak {

namespace {

constexpr int kPlaceHallOfFame = kPlaceRecords + 30;
constexpr const char* kTitle = "Zorvik Slambo  Hall of Fame";
const std::string kEsc = "\x1b[";

// The name without trailing blanks, filled with points to 30 characters.
std::string DottedName(const std::string& name) {
  std::string dotted = TrimRight(BlankControls(name));
  dotted.resize(30, '.');
  return dotted;
}

// The number as a whole decimal, right-aligned in 8 characters.
std::string NumberText(double number) {
  const double whole = std::isfinite(number) ? std::nearbyint(std::fmax(-1e15, std::fmin(1e15, number))) : 0.0;
  std::string text = std::to_string(static_cast<long long>(whole));
  if (text.size() < 8) text.insert(0, 8 - text.size(), ' ');
  return text;
}

std::string Centred(const std::string& text) { return CentringBlanks(text.size()) + text; }

// Appends `line` to `file`, after `header` when the file is new or empty
// (a full disk may leave it so). A file that already holds the line is left
// alone: a close cut short by a kill is done again by the next run, and its
// month must stay one line.
void AppendWithHeader(const std::string& file, const std::vector<std::string>& header, const std::string& line) {
  std::vector<std::string> held;
  if (const auto existing = platform::FindFileAnyCase(file)) held = platform::ReadTextLines(*existing);
  if (std::find(held.begin(), held.end(), line) != held.end()) return;
  std::vector<std::string> lines = held.empty() ? header : std::vector<std::string>{};
  lines.push_back(line);
  AppendTextLines(file, lines, kPlaceHallOfFame);
}

void CopyHallOfFame(const RunState& run, const std::string& file, const std::optional<std::string>& target) {
  const auto source = platform::FindFileAnyCase(file);
  if (!target || !source) return;
  WriteBulletin(run, *target, platform::ReadTextLines(*source));
}

}  // namespace

void AppendHallOfFame(const RunState& run, const GameOptions& options, const std::string& monthLabel,
                      const std::string& name, double number) {
  const std::string dotted = DottedName(name);
  const std::string count = NumberText(number);
  const std::string text = monthLabel + "  " + dotted + " " + count;
  const std::string bbsLine = Centred(BlankControls(run.info.bbsName));
  const std::string titleLine = Centred(kTitle);

  AppendWithHeader(kHallOfFamePlain, {bbsLine, titleLine, " "}, Centred(text));
  AppendWithHeader(kHallOfFameAnsi, {kEsc + "2J", kEsc + "1;34m" + bbsLine, kEsc + "1;31m" + titleLine, " "},
                   CentringBlanks(text.size()) + kEsc + "1;33m" + monthLabel + "  " + kEsc + "1;36m" + dotted + " " +
                       kEsc + "1;37m" + count);

  CopyHallOfFame(run, kHallOfFamePlain, options.hofAscCopyPath);
  CopyHallOfFame(run, kHallOfFameAnsi, options.hofAnsCopyPath);
  TrimHallOfFame(options.hallOfFameMax, kHallOfFamePlain, kHallOfFamePlainHeader);
  TrimHallOfFame(options.hallOfFameMax, kHallOfFameAnsi, kHallOfFameAnsiHeader);
}

void TrimHallOfFame(int keep, const std::string& file, int headerLines) {
  const auto path = platform::FindFileAnyCase(file);
  if (keep <= 0 || !path) return;
  std::vector<std::string> lines = platform::ReadTextLines(*path);
  const size_t header = std::min(lines.size(), static_cast<size_t>(headerLines));
  const size_t months = lines.size() - header;
  if (months <= static_cast<size_t>(keep)) return;
  const auto first = lines.begin() + static_cast<std::ptrdiff_t>(header);
  lines.erase(first, first + static_cast<std::ptrdiff_t>(months - static_cast<size_t>(keep)));
  platform::ReplaceTextFile(*path, lines);
}

}  // namespace tovrak
