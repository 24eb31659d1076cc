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

}  // namespace

void WriteUsageLog(Game& game, RunRecords& records, const std::string& state) {
  if (!game.options.usageLog) return;
  const bool off = state == "OFF";
  if (off && !records.usageOffOwed) return;
  // Owed no more even if this write fails: a second try would only fail again.
  records.usageOffOwed = !off;
  const platform::WallTime now = game.door.clock.Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%02d-%02d-%04d %02d:%02d:%02d", now.month, now.day, now.year, now.hour,
                now.minute, now.second);
  std::string name = BlankControls(ToUpper(game.options.playerName));
  name.resize(30, ' ');
  std::vector<std::string> lines = {"(" + state + ") " + name + ": " + stamp};
  if (off) lines.push_back(std::string(79, '-'));
  AppendTextLines("USAGE" + std::to_string(game.door.info.nodeNumber), lines, kPlaceUsageLog);
}

UsageLogGuard::UsageLogGuard(Game& game, RunRecords& records) : game_(game), records_(records) {
  WriteUsageLog(game_, records_, "ON ");
}

UsageLogGuard::~UsageLogGuard() {
  try {
    WriteUsageLog(game_, records_, "OFF");
  } catch (const std::exception& error) {
    LogForSysop(game_.door, std::string("The usage log's (OFF) line was not written: ") + error.what());
  }
}

}  // namespace tovrak
