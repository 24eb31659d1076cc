// What the nodes of a soak run share: the one clock file all doors read, the
// turn of the month in the middle of the run, the games the callers saw end,
// and the faults found on the way.
#pragma once

#include <array>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace tovrak::soak {

// The games a name was seen to win and lose.
struct Tally {
  int won = 0;
  int lost = 0;
};
using Tallies = std::map<std::string, Tally>;

// The two months of a run: the clock file's text and the month as the door
// writes it (the records' month, the Hall of Fame's "mm/yy").
struct Month {
  const char* start;  // the wall clock when a door starts, FAKETIME "@" form
  const char* number;
  const char* label;
};
inline constexpr std::array<Month, 2> kMonths = {Month{"@2026-03-30 12:00:00", "03", "03/26"},
                                                 Month{"@2026-04-02 12:00:00", "04", "04/26"}};

class SoakWorld {
 public:
  // `clock_file` is written now with the first month at `speed`.
  SoakWorld(std::filesystem::path clock_file, std::filesystem::path player_file, int speed, int total_games);

  // Waits while the month turns; then counts a door run in and says which
  // month (0 or 1) its games belong to.
  int BeginVisit();
  // The run's caller is admitted to his first game (the instructions prompt
  // shows): the door will not look at the month again in this run.
  void Admitted();
  // Counts the run out (`admitted`: Admitted was called for it). Once the
  // month has turned, the last run of the old month takes the player file as
  // the old month left it and lets the new month's runs in, so that each game
  // belongs to one month.
  void EndVisit(bool admitted);

  // A game is begun. At half of them the month is to turn: the clock moves
  // to the next month as soon as every running door has admitted its caller,
  // under the doors still playing, and no new run starts until those end.
  void GameBegun();
  // The caller saw the game's end: it must be counted once, in `month`.
  void GameEnded(int month, const std::string& name, bool won);
  void Fail(const std::string& fault);

  // A door is started under this lock only, so no other node's fork takes
  // a copy of a terminal that is not yet closed on exec.
  std::mutex& start_mutex() { return start_mutex_; }

  // Once every node is done.
  const Tallies& seen(int month) const { return seen_.at(static_cast<std::size_t>(month)); }
  bool month_turned() const { return turned_; }
  const std::string& old_player_file() const { return old_player_file_; }
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  void WriteClock(const Month& month);
  void MoveClockWhenAdmitted();

  std::filesystem::path clock_file_;
  std::filesystem::path player_file_;
  int speed_;
  int total_games_;
  std::mutex mutex_;
  std::mutex start_mutex_;
  std::condition_variable turned_signal_;
  int begun_ = 0;
  int running_ = 0;
  int unadmitted_ = 0;  // running doors that have not yet looked at the month
  bool clock_moved_ = false;
  bool turning_ = false;
  bool turned_ = false;
  std::array<Tallies, 2> seen_;
  std::string old_player_file_;
  std::vector<std::string> faults_;
};

}  // namespace tovrak::soak
