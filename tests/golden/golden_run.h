// A scripted run of the door for the golden transcripts: how its BBS tree
// is set up, and what the caller and the sysop type at which prompt on each
// visit (one start of the door).
#pragma once

#include "../e2e/bbs_tree.h"

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tovrak::golden {

enum class Action {
  kCaller,      // the caller types `keys`
  kSysop,       // the sysop types `keys` on the console
  kHangUp,      // the caller hangs up
  kEnterToEnd,  // ENTER at each "Press (ENTER)" prompt until the door ends
  kPlayToEnd,   // `keys`, one at each turn and round again, until `prompt` ends the game;
                // a bunt or steal not offered is ENTER instead, and its menu gets its first choice
};

// Where the prompt shows: drawn on the caller's screen since the last key,
// or on the console's screen after it drew something since the last key.
enum class Where { kCaller, kConsole, kConsoleBlank };

struct Step {
  Action action;
  std::string_view prompt;  // typing waits until it shows and the door waits for a key
  std::string keys{};
  Where where = Where::kCaller;
};

struct Visit {
  std::string caller_name{};  // empty: the DOOR.SYS as set up; else its line 10
  std::vector<Step> steps;
};

// What a run's setup may change before the first visit.
struct RunSetup {
  e2e::BbsTree& tree;
  std::vector<std::string> config;  // tovrak.cfg, written into the door's directory
  std::vector<std::string> env{};   // more "NAME=value" for the door
};

// Replaces `pattern` in the files named `file` (a file name, any directory) before they are compared.
struct Mask {
  std::string file;
  std::string pattern;
  std::string replacement;
};

struct GoldenRun {
  std::string name;
  std::function<void(RunSetup&)> setup;
  std::vector<Visit> visits;
  bool console = false;  // a sysop console on its own terminal
  // faketime's clock: a fixed start, running (and sleeping) ten times as fast.
  std::string clock = "@2026-03-10 10:00:00 x10";
  std::vector<Mask> masks{};
};

const std::vector<GoldenRun>& GoldenRuns();

// Test names: the run's name.
void PrintTo(const GoldenRun& run, std::ostream* out);

}  // namespace tovrak::golden
