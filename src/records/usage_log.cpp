/*
 * Appends ON and OFF lines to the per-node usage log. UsageLogGuard writes the ON line when
 * constructed and, through CloseUsageLog, the OFF line when destroyed. The usageOffOwed flag in
 * PlayerFileState lets an OFF line appear only after an ON line, and once for it.
 */
#include "records/usage_log.h"

#include <cstdio>
#include <exception>
#include <vector>

#include "door/local_message.h"
#include "core/text_util.h"
#include "records/text_append.h"

namespace tovrak {

namespace {

constexpr int kPlaceUsageLog = kPlaceRecords + 10;
constexpr const char* kOffLine = "The usage log's (OFF) line";

}  // namespace

void WriteUsageLog(const RunState& run, const GameOptions& options, PlayerFileState& records, const std::string& state) {
  if (!options.usageLog) return;
  const bool off = state == "OFF";
  // For example, ON sets the flag, the first OFF writes and clears it, and a second OFF returns
  // here.
  if (off && !records.usageOffOwed) return;
  // Owed no more even if this write fails: a second try would only fail again.
  records.usageOffOwed = !off;
  const platform::WallTime now = run.clock.Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%02d-%02d-%04d %02d:%02d:%02d", now.month, now.day, now.year, now.hour,
                now.minute, now.second);
  std::string name = BlankControls(ToUpper(options.playerName));
  // The name is padded or cut to 30 columns, so each line's colon sits in the same column.
  name.resize(30, ' ');
  std::vector<std::string> lines = {"(" + state + ") " + name + ": " + stamp};
  if (off) lines.push_back(std::string(79, '-'));
  AppendTextLines("USAGE" + std::to_string(run.info.nodeNumber), lines, kPlaceUsageLog);
}

void CloseUsageLog(const RunState& run, const GameOptions& options, PlayerFileState& records) {
  SkipOnFault(run, kOffLine, [&] { WriteUsageLog(run, options, records, "OFF"); });
}

UsageLogGuard::UsageLogGuard(const RunState& run, const GameOptions& options, PlayerFileState& records)
    : run_(run), options_(options), records_(records) {
  WriteUsageLog(run_, options_, records_, "ON ");
}

UsageLogGuard::~UsageLogGuard() {
  // Destructors are noexcept by default, so anything escaping here would terminate the program,
  // even while another exception unwinds.
  try {
    CloseUsageLog(run_, options_, records_);
  } catch (const std::exception& error) {
    LogForSysop(run_, std::string(kOffLine) + " not written: " + error.what());
  }
}

}  // namespace tovrak
