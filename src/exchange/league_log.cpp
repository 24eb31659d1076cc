/*
 * Writes timestamped lines to league.log in the work folder and the same line to standard error.
 * It also turns the exceptions a command throws into logged exit statuses.
 */
#include "exchange/league_log.h"

#include <cstdio>
#include <exception>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>
#include <new>
#include <system_error>

namespace tovrak::exchange {

void LeagueLog(const std::filesystem::path& workDir, std::string_view line) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &local);
  std::error_code error;
  // A failure to create the folder is ignored; the line still reaches standard error.
  std::filesystem::create_directories(workDir, error);
  // Opened in append mode for each line, so lines from several runs accumulate.
  std::ofstream log(workDir / "league.log", std::ios::app | std::ios::binary);
  log << stamp << line << "\n";
  std::cerr << "tovrak-league: " << line << "\n";
}

BusyWait LoggedBusyWait(const std::filesystem::path& workDir) {
  return {.note = [workDir](const std::string& line) { LeagueLog(workDir, line); }};
}

int RunLogged(const std::filesystem::path& workDir, std::string_view failed, const std::function<int()>& command) {
  try {
    return command();
  } catch (const TryLater& error) {
    LeagueLog(workDir, std::string(failed) + error.what());
    return kExitTryLater;
  } catch (const std::bad_alloc&) {
    LeagueLog(workDir, std::string(failed) + "out of memory; nothing was lost, try again later");
    return kExitTryLater;
  } catch (const std::system_error& error) {  // the standard library's own (std::filesystem)
    LeagueLog(workDir, std::string(failed) + error.what());
    // Only a busy device or resource is retried later; any other system error gives 1.
    return error.code() == std::errc::device_or_resource_busy ? kExitTryLater : 1;
  } catch (const std::exception& error) {
    LeagueLog(workDir, std::string(failed) + error.what());
    return 1;
  }
}

}  // namespace tovrak::exchange
