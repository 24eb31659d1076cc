// The player file TOVRAK.USR as end-to-end tests read and prepare it.
#pragma once

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace tovrak::e2e {

inline constexpr std::size_t kPlayerRecordBytes = 142;

// A record of the player file, as its bytes say.
struct StoredPlayer {
  std::string createdMonth;
  std::string name;  // without trailing blanks
  int won = 0, lost = 0, monthGames = 0, todayGames = 0;
  std::string lastOn;
};

// The whole records of `file`; a cut record at its end is a test failure.
std::vector<StoredPlayer> ReadPlayers(const std::filesystem::path& file);

// A record as an earlier month's door runs left it (`pct` the five-character winning percentage).
std::string RecordBytes(const std::string& month, const std::string& name, int won, int lost, const std::string& pct);

std::tm Today();
std::string TwoDigits(int value);  // "07"

}  // namespace tovrak::e2e
