/*
 * Keeps the month last closed in a one-line "yyyy-mm" file and compares the clock's month with it,
 * so a month closes only once the clock has passed it. Each month becomes one count, year * 12 +
 * month - 1, so months of different years compare directly. RememberClose writes the clock's month
 * after a close.
 */
#include "records/last_close.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "door/local_message.h"
#include "platform/files/dos_path.h"
#include "platform/files/text_file.h"
#include "platform/fault.h"

namespace tovrak {

namespace {

// A month as one count, so that months of different years compare.
int MonthNumber(int year, int month) { return year * 12 + month - 1; }

// Turns the count back into text: 24315 gives 24315 / 12 = 2026 and 24315 % 12 = 3, so "2026-04".
std::string MonthText(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d", number / 12, number % 12 + 1);
  return text;
}

// A missing, unreadable or malformed file gives no month, and AfterLastClose then lets the close
// go ahead.
std::optional<int> LastClosed() {
  const auto path = platform::FindFileAnyCase(kLastCloseFile);
  if (!path) return std::nullopt;
  std::vector<std::string> lines;
  try {
    lines = platform::ReadTextLines(*path, 1);
  } catch (const platform::Fault&) {
    return std::nullopt;
  }
  int year = 0;
  int month = 0;
  char end = '\0';
  // If anything follows the month, the third conversion succeeds and sscanf returns 3, which
  // rejects the line.
  if (lines.empty() || std::sscanf(lines[0].c_str(), "%4d-%2d%c", &year, &month, &end) != 2 || year < 1 ||
      month < 1 || month > 12) {
    return std::nullopt;
  }
  return MonthNumber(year, month);
}

int ClockMonth(const RunState& run) {
  const platform::WallTime now = run.clock.Now();
  return MonthNumber(now.year, now.month);
}

}  // namespace

bool AfterLastClose(const RunState& run, PlayerFileState& records) {
  const std::optional<int> last = LastClosed();
  const int now = ClockMonth(run);
  if (!last || now > *last) return true;
  // The flag keeps the step back to one log line per run, however often this is asked.
  if (now < *last && !records.clockBackLogged) {
    records.clockBackLogged = true;
    LogForSysop(run, "The clock's month " + MonthText(now) + " is before the month last closed, " + MonthText(*last) +
                         " (" + kLastCloseFile + "): no month is closed");
  }
  return false;
}

void RememberClose(const RunState& run) { platform::ReplaceTextFile(kLastCloseFile, {MonthText(ClockMonth(run))}); }

}  // namespace tovrak
