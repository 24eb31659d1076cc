#include "soak_node.h"

#include "../e2e/prompts.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <utility>

namespace tovrak::soak {

namespace fs = std::filesystem;
using namespace e2e;

namespace {

constexpr std::string_view kFarewell = "Please wait while The Dugout BBS reloads.";
// The host's DOOR.SYS lines (from 0) that name the node and the caller.
constexpr std::size_t kNodeLine = 3;
constexpr std::size_t kNameLine = 9;
// A door run, however many games it holds, ends well within this.
constexpr std::chrono::minutes kVisitGuard{30};
constexpr int kMostRolls = 400;
// Shares of games, in percent: quit with "/" part way, followed by another
// game in the same door run.
constexpr int kQuitPercent = 15;
constexpr int kAnotherGamePercent = 60;
// Rolls before a caller quits or hangs up in mid-game.
constexpr int kMostRollsBeforeStop = 40;

}  // namespace

SoakNode::SoakNode(int number, const SoakOptions& options, const BbsTree& tree, fs::path config,
                   std::vector<std::string> names, SoakWorld& world)
    : number_(number), options_(options), tree_(tree), config_(std::move(config)), names_(std::move(names)),
      world_(world), random_(options.seed * 1000003 + static_cast<std::uint64_t>(number)),
      games_left_(options.games), hangup_games_(static_cast<std::size_t>(options.games), false) {
  // The share of games with a hang-up, at least one when the share is not 0,
  // spread at random.
  const int hangups = options.hangup_percent == 0 ? 0 : std::max(1, options.games * options.hangup_percent / 100);
  std::fill_n(hangup_games_.begin(), hangups, true);
  std::shuffle(hangup_games_.begin(), hangup_games_.end(), random_);
}

void SoakNode::Run() {
  try {
    while (games_left_ > 0) OneVisit();
  } catch (const std::exception& error) {
    world_.Fail("node " + std::to_string(number_) + " stopped: " + error.what());
  }
}

void SoakNode::OneVisit() {
  const int month = world_.BeginVisit();
  admitted_ = false;
  // However the run ends, the other nodes must learn that it has.
  struct Counted {
    SoakWorld& world;
    const bool& admitted;
    ~Counted() { world.EndVisit(admitted); }
  } counted{world_, admitted_};
  ++figures_.visits;
  const std::string name = names_.at(static_cast<std::size_t>(Uniform(0, static_cast<int>(names_.size()) - 1)));
  WriteDropFile(name);
  const std::unique_ptr<PtyRunner> runner = StartDoor();
  Caller caller(*runner, InputEncoding::kCp437, kVisitGuard);
  Visit visit{*runner, caller, month, name};
  HangUp hang_up = HangUp::kNever;
  for (bool first = true; games_left_ > 0; first = false) {
    --games_left_;
    ++figures_.games;
    world_.GameBegun();
    hang_up = PlanHangUp(figures_.games - 1);
    if (!first && hang_up == HangUp::kAtInstructions) hang_up = HangUp::kMidGame;  // only the first game has one
    if (Game(visit, first, hang_up) != After::kAnotherGame) break;
    if (games_left_ == 0 || hang_up == HangUp::kOnTheWayOut || !Chance(kAnotherGamePercent)) {
      Leave(visit, hang_up);
      break;
    }
  }
  const PtyExit run = caller.Finish();
  const std::string how = HowItEnded(run);
  ++figures_.exits[how];
  if (!run.exited || run.exit_code != 0) world_.Fail("node " + std::to_string(number_) + ": " + how);
}

std::unique_ptr<PtyRunner> SoakNode::StartDoor() {
  const std::lock_guard start(world_.start_mutex());
  auto runner = std::make_unique<PtyRunner>();
  runner->Start(Command());
  return runner;
}

PtyCommand SoakNode::Command() {
  PtyCommand command = tree_.DoorCommand(config_, false);
  command.program = options_.door;
  command.args.push_back("--dropfile=" + tree_.DropFile(number_).string());
  command.args.push_back("--node=" + std::to_string(number_));
  command.env.push_back("TOVRAK_TEST_SEED=" + std::to_string(random_() % 1000000000));
  command.fake_clock_file = (tree_.root() / "clock").string();
  return command;
}

void SoakNode::WriteDropFile(const std::string& name) {
  std::vector<std::string> lines = CrLfLines(tree_.host_drop_file());
  lines.at(kNodeLine) = std::to_string(number_);
  lines.at(kNameLine) = name;
  fs::create_directories(tree_.NodeDir(number_));
  WriteFile(tree_.DropFile(number_), JoinCrLf(lines));
}

// From the game's first prompt (instructions, or Another Game? answered
// "Y") to the another-game prompt after it.
SoakNode::After SoakNode::Game(Visit& visit, bool first, HangUp hang_up) {
  Caller& caller = visit.caller;
  if (first) {
    if (!caller.Await(kInstructionsPrompt)) return Failed(visit, "no instructions prompt");
    admitted_ = true;
    world_.Admitted();
    if (hang_up == HangUp::kAtInstructions) return HangUpNow(visit, "at the instructions prompt");
  }
  if (!caller.Answer(first ? "N" : "Y", kTurn)) return Failed(visit, "no first turn");
  After after = After::kAnotherGame;
  const std::optional<bool> won =
      Chance(kQuitPercent) || hang_up == HangUp::kAtQuit ? QuitGame(visit, hang_up, after) : PlayToEnd(visit, hang_up, after);
  if (!won) return after;
  ++figures_.ended;
  world_.GameEnded(visit.month, visit.name, *won);
  // A caller who meant to hang up in the game or at its quit prompt, but saw
  // it end first, hangs up at its end.
  if (hang_up == HangUp::kAtGameOver || hang_up == HangUp::kMidGame || hang_up == HangUp::kAtQuit) {
    return HangUpNow(visit, "at the game's end text");
  }
  if (!caller.Await(kAnotherGame)) return Failed(visit, "no another-game prompt");
  if (hang_up == HangUp::kAtAnotherGame) return HangUpNow(visit, "at the another-game prompt");
  return After::kAnotherGame;
}

// ENTER at every turn until the game's end text shows; whether the caller won.
// A caller who hangs up in mid-game does so after a random number of rolls.
std::optional<bool> SoakNode::PlayToEnd(Visit& visit, HangUp hang_up, After& after) {
  const int stop = Uniform(0, kMostRollsBeforeStop);
  for (int roll = 0; roll < kMostRolls; ++roll) {
    if (roll == stop && hang_up == HangUp::kMidGame) {
      after = HangUpNow(visit, "in mid-game");
      return std::nullopt;
    }
    // The end text is acted on as soon as it shows, before the door's pause after it.
    std::optional<std::size_t> next = visit.caller.AnswerUntilShown("\r", {kWon, kLost, kTurn});
    if (next == 2u) next = visit.caller.AwaitAny({kWon, kLost, kTurn});
    if (!next) break;
    if (*next < 2) return *next == 0;
  }
  after = Failed(visit, "no end of the game");
  return std::nullopt;
}

// A few rolls, then "/" and the quit prompt: a lost game, unless the caller
// hangs up at that prompt.
std::optional<bool> SoakNode::QuitGame(Visit& visit, HangUp hang_up, After& after) {
  Caller& caller = visit.caller;
  const int rolls = Uniform(0, kMostRollsBeforeStop);
  for (int roll = 0; roll < rolls; ++roll) {
    const std::optional<std::size_t> next = caller.AnswerAny("\r", {kWon, kLost, kTurn});
    if (!next) break;
    if (*next < 2) return *next == 0;  // over before the caller quit
  }
  if (!caller.Answer("/", kQuitPrompt)) {
    after = Failed(visit, "no quit prompt");
    return std::nullopt;
  }
  if (hang_up == HangUp::kAtQuit) {
    after = HangUpNow(visit, "at the quit prompt");
    return std::nullopt;
  }
  if (caller.AnswerUntilShown("Y", {kLost, kQuitNotAhead})) return false;
  after = Failed(visit, "no end after quitting");
  return std::nullopt;
}

// "N" at the another-game prompt, then ENTER at each page on the way out.
void SoakNode::Leave(Visit& visit, HangUp hang_up) {
  constexpr int kMostPages = 30;
  std::optional<std::size_t> next = visit.caller.AnswerAny("N", {kFarewell, kPressEnter});
  for (int page = 0; next == 1u && page < kMostPages; ++page) {
    if (hang_up == HangUp::kOnTheWayOut) {
      HangUpNow(visit, "on the way out");
      return;
    }
    next = visit.caller.AnswerAny("\r", {kFarewell, kPressEnter});
  }
  if (next != 0u) Failed(visit, "no farewell");
}

SoakNode::After SoakNode::HangUpNow(Visit& visit, const char* where) {
  ++figures_.hangups[where];
  visit.runner.HangUp();
  return After::kHungUp;
}

SoakNode::After SoakNode::Failed(Visit& visit, const std::string& what) {
  world_.Fail("node " + std::to_string(number_) + ", " + visit.name + ": " + what + ". " + visit.caller.Report());
  visit.runner.HangUp();
  return After::kFailed;
}

SoakNode::HangUp SoakNode::PlanHangUp(int game) {
  if (!hangup_games_.at(static_cast<std::size_t>(game))) return HangUp::kNever;
  constexpr HangUp kPoints[] = {HangUp::kAtInstructions, HangUp::kMidGame,       HangUp::kAtQuit,
                                HangUp::kAtGameOver,     HangUp::kAtAnotherGame, HangUp::kOnTheWayOut};
  return kPoints[Uniform(0, std::size(kPoints) - 1)];
}

bool SoakNode::Chance(int percent) { return Uniform(1, 100) <= percent; }

int SoakNode::Uniform(int least, int most) { return std::uniform_int_distribution<int>(least, most)(random_); }

}  // namespace tovrak::soak
