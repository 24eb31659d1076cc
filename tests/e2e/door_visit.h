// One caller's run of the door in end-to-end tests: the caller's name put in
// the node's drop file, the door started on it, and the usual ways through it.
#pragma once

#include "bbs_tree.h"
#include "caller.h"
#include "pty_runner.h"

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tovrak::e2e {

// A key and what it should bring on the screen.
struct Step {
  std::string_view key;
  std::string_view next;
};

// Types each key and waits for what it should bring; false, with a failure
// naming the step, at the first that does not come.
bool Steps(Caller& caller, std::initializer_list<Step> steps);

// As Steps, but quietly: false when a step's text does not come (the door
// may have been killed, or ended in a fault, on purpose).
bool Through(Caller& caller, std::initializer_list<Step> steps);

// Quietly: "N" at "Another Game?", then ENTER through the pages on the way
// out until `farewell` is on the screen.
bool ThroughToFarewell(Caller& caller, std::string_view farewell);

// Quietly, from a turn: a message to BOB JONES written and saved in the
// message center, whose keys are shown again.
bool SaveMessageToBob(Caller& caller);

class Visit {
 public:
  static constexpr std::chrono::milliseconds kGuard = std::chrono::seconds(60);

  // Starts the door on node 1 of `tree` for the caller `name`; `farewell`
  // is what the door shows last; `env` adds to the door's environment (such
  // as a fixed seed for the dice).
  Visit(const BbsTree& tree, const std::filesystem::path& config, const std::string& name, std::string farewell,
        const std::vector<std::string>& env = {});

  Caller& caller() { return caller_; }

  // From the instructions prompt to the first turn of the first game.
  bool ToFirstTurn();
  // From a turn: the game quit (a lost game), no other game, out through the farewell.
  void QuitAndLeave();
  // From a turn: ENTER at every turn to the game's end, no other game, out
  // through the farewell. Returns the end text (kWon or kLost), or "" after
  // a failure.
  std::string_view RollOutAndLeave();

 private:
  PtyRunner runner_;
  Caller caller_{runner_, InputEncoding::kCp437, kGuard};
  std::string farewell_;
};

}  // namespace tovrak::e2e
