// What a soak run does: how many nodes play how many games, how often a
// caller hangs up, how fast the clock runs, and the seed that replays it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovrak::soak {

struct SoakOptions {
  int nodes = 8;
  int games = 100;          // per node: every game begun, hung up or played out
  int hangup_percent = 10;  // share of games in which the caller hangs up (at least one per node when not 0)
  int names = 0;            // callers' names in use; 0: as many as nodes
  int speed = 50;           // the door's pauses run this many times as fast
  std::uint64_t seed = 0;
  std::string door;         // the door binary
  bool keep = false;        // keep the BBS tree for a look afterwards
};

// The options from the command line (after the program name), a fresh seed
// when none is given; an error text for a bad or unknown option.
struct ParsedOptions {
  std::optional<SoakOptions> options;
  std::string error;
};
ParsedOptions ParseSoakOptions(const std::vector<std::string>& args, std::uint64_t fresh_seed);

inline constexpr const char* kSoakUsage =
    "usage: tovrak_soak [--nodes=N] [--games=N] [--hangups=PERCENT] [--names=N] [--speed=N]\n"
    "                   [--seed=N] [--door=PATH] [--keep]\n";

}  // namespace tovrak::soak
