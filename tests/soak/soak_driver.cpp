// The soak test: many nodes of the real door on one set of files for a long
// time, with callers hanging up at random points and the month turning in
// the middle, then every file checked against what the callers saw. Prints
// the seed (--seed= replays the callers' choices and the dice) and, at the
// end, its figures; exits 1 when anything was wrong.
#include "../e2e/bbs_tree.h"
#include "soak_checks.h"
#include "soak_node.h"
#include "soak_options.h"
#include "soak_world.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <random>
#include <thread>

namespace tovrak::soak {
namespace {

namespace fs = std::filesystem;

// Configuration lines (from 0) the soak run sets.
constexpr std::size_t kGamesPerDayLine = 5;
constexpr std::size_t kTopPlayersAscLine = 7;
constexpr std::size_t kTopPlayersAnsLine = 8;
constexpr std::size_t kHofAscCopyLine = 9;
constexpr std::size_t kHofAnsCopyLine = 10;
// Callers' names, as the door stores them; more are numbered.
constexpr const char* kNames[] = {"DANA REYES", "LEE PARK",     "SAM OKAFOR", "RITA VOSS",  "JO MBEKI",
                                  "AL CHEN",    "MIA LARSSON",  "TOM ADEYEMI", "EVE NOVAK", "RAJ PATEL"};

std::vector<std::string> Names(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    names.push_back(i < static_cast<int>(std::size(kNames)) ? kNames[i] : "PLAYER " + std::to_string(i + 1));
  }
  return names;
}

// One configuration for every node: games per day high enough that the
// limit never stops a caller, the bulletins and Hall of Fame copies written.
fs::path WriteConfig(const e2e::BbsTree& tree) {
  std::vector<std::string> lines = tree.ConfigLines();
  lines.at(kGamesPerDayLine) = "9999";
  lines.at(kTopPlayersAscLine) = (tree.DoorDir() / "TOPPLAY.ASC").string();
  lines.at(kTopPlayersAnsLine) = (tree.DoorDir() / "TOPPLAY.ANS").string();
  lines.at(kHofAscCopyLine) = (tree.DoorDir() / "HOFCOPY.ASC").string();
  lines.at(kHofAnsCopyLine) = (tree.DoorDir() / "HOFCOPY.ANS").string();
  return e2e::BbsTree::WriteConfig(tree.DoorDir(), lines);
}

std::vector<std::string> CheckFiles(const e2e::BbsTree& tree, const SoakWorld& world) {
  std::vector<std::string> faults = world.faults();
  const auto add = [&faults](const std::vector<std::string>& more) { faults.insert(faults.end(), more.begin(), more.end()); };
  if (!world.month_turned()) faults.push_back("the month never turned");
  add(CheckPlayerFile(world.old_player_file(), world.seen(0), kMonths[0]));
  const fs::path players = tree.DoorDir() / "TOVRAK.USR";
  add(CheckPlayerFile(fs::exists(players) ? e2e::ReadFile(players) : "", world.seen(1), kMonths[1]));
  add(CheckHallOfFame(tree.DoorDir(), world.old_player_file(), kMonths[0]));
  add(CheckLogs(tree.DoorDir()));
  return faults;
}

// "3 x this; 1 x that"
std::string Counts(const std::map<std::string, int>& counts) {
  std::string text;
  for (const auto& [what, count] : counts) text += (text.empty() ? "" : "; ") + std::to_string(count) + " x " + what;
  return text;
}

void PrintFigures(const std::vector<SoakNode>& nodes, std::chrono::steady_clock::duration took) {
  NodeFigures total;
  int hangups = 0;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const NodeFigures& node = nodes[i].figures();
    total.visits += node.visits;
    total.games += node.games;
    total.ended += node.ended;
    for (const auto& [where, count] : node.hangups) {
      total.hangups[where] += count;
      hangups += count;
    }
    std::cout << "node " << i + 1 << " exits: " << Counts(node.exits) << "\n";
  }
  std::cout << "door runs: " << total.visits << ", games begun: " << total.games << ", played to the end: "
            << total.ended << "\nhang-ups: " << hangups << " (" << Counts(total.hangups) << ")\nwall time: "
            << std::chrono::duration_cast<std::chrono::seconds>(took).count() << " s\n";
}

int Soak(const SoakOptions& options) {
  std::cout << "soak: " << options.nodes << " nodes x " << options.games << " games, " << options.hangup_percent
            << "% hang-ups, " << options.names << " names, clock x" << options.speed << ", seed " << options.seed
            << " (--seed=" << options.seed << " replays it)" << std::endl;
  if (!e2e::PtyRunner::FaketimeAvailable()) {
    std::cerr << "soak: libfaketime is not installed\n";
    return 2;
  }
  const e2e::BbsTree tree;
  const fs::path config = WriteConfig(tree);
  SoakWorld world(tree.root() / "clock", tree.DoorDir() / "TOVRAK.USR", options.speed,
                  options.nodes * options.games);
  std::vector<SoakNode> nodes;
  for (int n = 1; n <= options.nodes; ++n) nodes.emplace_back(n, options, tree, config, Names(options.names), world);
  const auto start = std::chrono::steady_clock::now();
  {
    std::vector<std::jthread> threads;
    for (SoakNode& node : nodes) threads.emplace_back([&node] { node.Run(); });
  }
  PrintFigures(nodes, std::chrono::steady_clock::now() - start);
  const std::vector<std::string> faults = CheckFiles(tree, world);
  for (const std::string& fault : faults) std::cout << "FAULT: " << fault << "\n";
  if (options.keep) {
    const fs::path kept = fs::temp_directory_path() / ("tovrak-soak-" + std::to_string(options.seed));
    fs::remove_all(kept);
    fs::copy(tree.root(), kept, fs::copy_options::recursive);
    std::cout << "the BBS tree is kept in " << kept.string() << "\n";
  }
  std::cout << (faults.empty() ? "soak: all checks passed" : "soak: FAILED") << std::endl;
  return faults.empty() ? 0 : 1;
}

}  // namespace
}  // namespace tovrak::soak

int main(int argc, char** argv) {
  using namespace tovrak::soak;
  ParsedOptions parsed = ParseSoakOptions(std::vector<std::string>(argv + 1, argv + argc), std::random_device{}());
  if (!parsed.options) {
    std::cerr << parsed.error << "\n" << kSoakUsage;
    return 2;
  }
  if (parsed.options->door.empty()) parsed.options->door = TOVRAK_BINARY;
  return Soak(*parsed.options);
}
