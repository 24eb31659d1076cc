#include "visit_player.h"

#include "caller_screen_text.h"
#include "screen_snapshot.h"

#include "../e2e/door_waits.h"
#include "../e2e/prompts.h"

#include <gtest/gtest.h>

#include <utility>

namespace tovrak::golden {
namespace {

using e2e::kPressEnter;
using e2e::kTurn;

constexpr std::string_view kChoice = "Choice:";
// Where the turn's command keys show when the command is offered.
constexpr int kBuntRow = 17;
constexpr int kStealRow = 18;
constexpr int kKeyCol = 57;
// What the bunt and steal menus offer, in the order the scripted caller takes it.
constexpr std::pair<std::string_view, std::string_view> kMenuChoices[] = {
    {"1-Sacrifice", "1"}, {"2-Squeeze", "2"}, {"1) 2nd Base", "1"}, {"2) 3rd Base", "2"}, {"3) Home", "3"}};
constexpr int kMostTurns = 500;
constexpr int kMostEnterPrompts = 30;

std::string Quoted(std::string_view text) { return testing::PrintToString(std::string(text)); }

bool ConsoleBlank(const e2e::TermEmulator& screen) {
  for (int row = 1; row <= e2e::TermEmulator::kRows; ++row) {
    if (screen.Row(row) != std::string(e2e::TermEmulator::kCols, ' ')) return false;
  }
  return true;
}

}  // namespace

VisitPlayer::VisitPlayer(e2e::PtyRunner& runner, e2e::SysopTerminal* console) : runner_(runner), console_(console) {}

// Feeds what the door drew since the last call to the screens.
void VisitPlayer::Take() {
  runner_.ReadPending();
  caller_.Feed(runner_.output());
  if (console_ != nullptr) {
    console_->Drain();
    console_drawn_ = console_drawn_ || !console_->TakeDrawn().empty();
  }
}

bool VisitPlayer::ShownSinceKey(std::string_view text, Where where) const {
  switch (where) {
    case Where::kCaller: return caller_.since_key().Contains(text);
    // The console draws only what changed: something must have been drawn since the key.
    case Where::kConsole: return console_drawn_ && console_->screen().Contains(text);
    case Where::kConsoleBlank: return console_drawn_ && ConsoleBlank(console_->screen());
  }
  return false;
}

// Waits until `shown` holds and the door waits for a key; false when the
// door ends or the guard passes first.
bool VisitPlayer::Await(const std::function<bool()>& shown) {
  const auto deadline = std::chrono::steady_clock::now() + kPromptGuard;
  return e2e::AwaitKeyWait(runner_, [this] { Take(); }, shown, deadline) == e2e::DoorState::kWaitsForKey;
}

void VisitPlayer::SnapshotCaller(const std::string& header) {
  caller_snapshots_ += header + CallerScreenText(caller_.all(), caller_before_);
  caller_before_ = caller_.all();
}

void VisitPlayer::Snapshot(const std::string& label) {
  ++prompts_;
  const std::string header = "=== prompt " + std::to_string(prompts_) + ": " + label + "\n";
  SnapshotCaller(header);
  if (console_ == nullptr) return;
  snapshots_ += header + golden::Snapshot(console_->screen());
}

void VisitPlayer::SnapshotEnd(std::string_view output) {
  caller_.Feed(output);
  SnapshotCaller("=== the end\n");
  if (console_ == nullptr) return;
  console_->Drain();
  snapshots_ += "=== the end\n" + golden::Snapshot(console_->screen());
}

void VisitPlayer::Type(Action action, std::string_view keys) {
  caller_.KeyTyped();
  console_drawn_ = false;
  if (action == Action::kSysop) {
    console_->Send(keys);
  } else {
    runner_.Send(keys);
  }
}

std::string VisitPlayer::Play(const Step& step) {
  if (step.action == Action::kEnterToEnd) return EnterToEnd();
  if (step.action == Action::kPlayToEnd) return PlayToEnd(step);
  if (!Await([&] { return ShownSinceKey(step.prompt, step.where); })) {
    return "no prompt " + Quoted(step.prompt) + " (or the door did not wait for a key there)";
  }
  Snapshot(Quoted(step.prompt) + ", then " + (step.action == Action::kSysop ? "the sysop types " : "the caller ") +
           (step.action == Action::kHangUp ? "hangs up" : Quoted(step.keys)));
  if (step.action == Action::kHangUp) {
    runner_.HangUp();
  } else {
    Type(step.action, step.keys);
  }
  return "";
}

// The key for a turn: the next of the cycle, or ENTER when the command it names is not offered now.
std::string VisitPlayer::TurnKey(const Step& step, int turn) const {
  const char key = step.keys[static_cast<std::size_t>(turn) % step.keys.size()];
  const bool offered = (key != '+' || caller_.all().At(kBuntRow, kKeyCol) == U'+') &&
                       (key != '-' || caller_.all().At(kStealRow, kKeyCol) == U'-');
  return offered ? std::string(1, key) : "\r";
}

// The first choice the bunt or steal menu offers.
std::string VisitPlayer::MenuChoice() const {
  for (const auto& [offer, key] : kMenuChoices) {
    if (caller_.since_key().Contains(offer)) return std::string(key);
  }
  return "\r";
}

std::string VisitPlayer::PlayToEnd(const Step& step) {
  for (int turn = 0; turn < kMostTurns;) {
    if (!Await([&] {
          return caller_.since_key().Contains(step.prompt) || caller_.since_key().Contains(kChoice) ||
                 caller_.since_key().Contains(kTurn);
        })) {
      return "no turn after turn " + std::to_string(turn);
    }
    if (caller_.since_key().Contains(step.prompt)) return "";
    const bool menu = caller_.since_key().Contains(kChoice);
    const std::string key = menu ? MenuChoice() : TurnKey(step, turn++);
    Snapshot((menu ? std::string("a menu") : "turn " + std::to_string(turn)) + ", then the caller " + Quoted(key));
    Type(Action::kCaller, key);
  }
  return "the game did not end in " + std::to_string(kMostTurns) + " turns";
}

std::string VisitPlayer::EnterToEnd() {
  for (int prompts = 0; prompts < kMostEnterPrompts; ++prompts) {
    if (!Await([&] { return caller_.since_key().Contains(kPressEnter); })) {
      return e2e::Ended(runner_.pid()) ? "" : "no " + Quoted(kPressEnter) + " and no end";
    }
    Snapshot(Quoted(kPressEnter) + ", then the caller \"\\r\"");
    Type(Action::kCaller, "\r");
  }
  return "ENTER prompts without end";
}

}  // namespace tovrak::golden
