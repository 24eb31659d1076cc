/*
 * Keeps the state shared by all nodes under one mutex and turns the month once, midway through the
 * run. GameBegun starts the turn at half the games. MoveClockWhenAdmitted rewrites the clock once
 * no running door is still unadmitted. BeginVisit holds new runs back until EndVisit sees the last
 * old run end, saves the player file and wakes them.
 */
#include "soak_world.h"

#include "../e2e/bbs_tree.h"

#include <utility>

namespace tovrak::soak {

namespace fs = std::filesystem;

SoakWorld::SoakWorld(fs::path clock_file, fs::path player_file, int speed, int total_games)
    : clock_file_(std::move(clock_file)), player_file_(std::move(player_file)), speed_(speed),
      total_games_(total_games) {
  WriteClock(kMonths[0]);
}

int SoakWorld::BeginVisit() {
  std::unique_lock lock(mutex_);
  // Blocks only between the turn starting and the last old run ending; after turned_ is set it
  // never waits again.
  turned_signal_.wait(lock, [this] { return !turning_ || turned_; });
  ++running_;
  ++unadmitted_;
  return turned_ ? 1 : 0;
}

void SoakWorld::Admitted() {
  std::lock_guard lock(mutex_);
  --unadmitted_;
  MoveClockWhenAdmitted();
}

void SoakWorld::EndVisit(bool admitted) {
  std::lock_guard lock(mutex_);
  // A run that ended before admission stops holding the clock back, so the move may happen here.
  if (!admitted) --unadmitted_;
  MoveClockWhenAdmitted();
  --running_;
  if (!turning_ || turned_ || running_ > 0) return;
  old_player_file_ = fs::exists(player_file_) ? e2e::ReadFile(player_file_) : std::string();
  turned_ = true;
  turned_signal_.notify_all();
}

void SoakWorld::GameBegun() {
  std::lock_guard lock(mutex_);
  ++begun_;
  // The turn starts when 2 * begun reaches the total: at game 400 of 800, or game 3 of 5.
  if (turning_ || 2 * begun_ < total_games_) return;
  turning_ = true;
  MoveClockWhenAdmitted();
}

void SoakWorld::MoveClockWhenAdmitted() {
  if (!turning_ || clock_moved_ || unadmitted_ > 0) return;
  WriteClock(kMonths[1]);
  clock_moved_ = true;
}

void SoakWorld::GameEnded(int month, const std::string& name, bool won) {
  std::lock_guard lock(mutex_);
  // at() throws for a month outside 0 and 1; a name not seen before gets a zero tally.
  Tally& tally = seen_.at(static_cast<std::size_t>(month))[name];
  (won ? tally.won : tally.lost) += 1;
}

void SoakWorld::Fail(const std::string& fault) {
  std::lock_guard lock(mutex_);
  faults_.push_back(fault);
}

void SoakWorld::WriteClock(const Month& month) {
  // Renamed into place, so that no door ever reads half a file.
  const fs::path next = clock_file_.string() + ".new";
  // The text is the month's start followed by the speed, e.g. the first month's start then " x50".
  e2e::WriteFile(next, std::string(month.start) + " x" + std::to_string(speed_) + "\n");
  fs::rename(next, clock_file_);
}

}  // namespace tovrak::soak
