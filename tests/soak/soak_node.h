// One node of a soak run: callers, one after another, each on a fresh door
// run on the node's own terminal and drop file, playing games as a caller
// would, and now and then hanging up at a random point.
#pragma once

#include "../e2e/bbs_tree.h"
#include "../e2e/caller.h"
#include "../e2e/pty_runner.h"
#include "soak_options.h"
#include "soak_world.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tovrak::soak {

struct NodeFigures {
  int visits = 0;
  int games = 0;  // begun
  int ended = 0;  // seen to reach their end
  std::map<std::string, int> hangups;  // where callers hung up, and how often
  std::map<std::string, int> exits;    // how the door runs ended, and how often
};

class SoakNode {
 public:
  SoakNode(int number, const SoakOptions& options, const e2e::BbsTree& tree, std::filesystem::path config,
           std::vector<std::string> names, SoakWorld& world);

  // Plays the node's games to the last.
  void Run();
  const NodeFigures& figures() const { return figures_; }

 private:
  // Where the caller of a game hangs up, if he does.
  enum class HangUp { kNever, kAtInstructions, kMidGame, kAtQuit, kAtGameOver, kAtAnotherGame, kOnTheWayOut };
  // How a game left the caller: at the another-game prompt, gone, or stuck.
  enum class After { kAnotherGame, kHungUp, kFailed };

  struct Visit {
    e2e::PtyRunner& runner;
    e2e::Caller& caller;
    int month;
    std::string name;
  };

  void OneVisit();
  std::unique_ptr<e2e::PtyRunner> StartDoor();
  e2e::PtyCommand Command();
  void WriteDropFile(const std::string& name);
  After Game(Visit& visit, bool first, HangUp hang_up);
  std::optional<bool> PlayToEnd(Visit& visit, HangUp hang_up, After& after);
  std::optional<bool> QuitGame(Visit& visit, HangUp hang_up, After& after);
  void Leave(Visit& visit, HangUp hang_up);
  After HangUpNow(Visit& visit, const char* where);
  After Failed(Visit& visit, const std::string& what);
  HangUp PlanHangUp(int game);
  bool Chance(int percent);
  int Uniform(int least, int most);

  int number_;
  const SoakOptions& options_;
  const e2e::BbsTree& tree_;
  std::filesystem::path config_;
  std::vector<std::string> names_;
  SoakWorld& world_;
  std::mt19937_64 random_;
  int games_left_;
  std::vector<bool> hangup_games_;  // by game number: whether its caller hangs up
  bool admitted_ = false;  // the current run's caller got to his first game
  NodeFigures figures_;
};

}  // namespace tovrak::soak
