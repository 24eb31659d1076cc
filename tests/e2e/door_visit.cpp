/*
 * Drives one caller through the door in end-to-end tests. The free helpers type each Step's key
 * and wait for its text, either adding a test failure (Steps) or quietly (Through and the helpers
 * built on it). A Visit puts the caller's name into the node's drop file, starts the door, and
 * then walks the run from the instructions prompt to the farewell. Its leaving methods end with
 * Finish and expect the door to exit with code 0.
 */
#include "door_visit.h"

#include "prompts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace tovrak::e2e {

namespace {
constexpr std::size_t kCallerNameLine = 9;  // DOOR.SYS line 10, from 0
// Bounds the rolls, so a game that never shows kWon or kLost fails instead of rolling forever.
constexpr int kMostRolls = 400;
}  // namespace

bool Steps(Caller& caller, std::initializer_list<Step> steps) {
  for (const Step& step : steps) {
    if (caller.Answer(step.key, step.next)) continue;
    ADD_FAILURE() << "no \"" << step.next << "\" after " << testing::PrintToString(std::string(step.key)) << ". "
                  << caller.Report();
    return false;
  }
  return true;
}

// std::all_of stops at the first step whose text does not come, so no later key is typed.
bool Through(Caller& caller, std::initializer_list<Step> steps) {
  return std::all_of(steps.begin(), steps.end(),
                     [&caller](const Step& step) { return caller.Answer(step.key, step.next); });
}

// Index 0 is the farewell and 1 a Press ENTER page. ENTER is typed for each page; anything else,
// nothing included, gives false.
bool ThroughToFarewell(Caller& caller, std::string_view farewell) {
  std::optional<std::size_t> next = caller.AnswerAny("N", {farewell, kPressEnter});
  while (next == 1u) next = caller.AnswerAny("\r", {farewell, kPressEnter});
  return next == 0u;
}

bool SaveMessageToBob(Caller& caller) {
  return Through(caller, {{"M", kSendKey},
                          {"S", "To:"},
                          {"BOB JONES\r", "Subj:"},
                          {"LINEUP\r", kWordWrap},
                          {"Meet me at the plate.\r", kSaveOrAbort},
                          {"S", kSendKey}});
}

Visit::Visit(const BbsTree& tree, const std::filesystem::path& config, const std::string& name, std::string farewell,
             const std::vector<std::string>& env)
    : farewell_(std::move(farewell)) {
  // The host's drop file is split into lines, its caller line is replaced, and the lines are
  // joined again with CR LF before the door starts on it.
  std::vector<std::string> drop = CrLfLines(tree.host_drop_file());
  drop.at(kCallerNameLine) = name;
  WriteFile(tree.DropFile(), JoinCrLf(drop));
  PtyCommand command = tree.DoorCommand(config);
  command.env.insert(command.env.end(), env.begin(), env.end());
  runner_.Start(command);
}

bool Visit::ToFirstTurn() {
  if (caller_.Await(kInstructionsPrompt)) return Steps(caller_, {{"N", kTurn}});
  ADD_FAILURE() << "no instructions prompt. " << caller_.Report();
  return false;
}

std::string_view Visit::RollOutAndLeave() {
  for (int roll = 1; roll <= kMostRolls; ++roll) {
    const std::optional<std::size_t> next = caller_.AnswerAny("\r", {kWon, kLost, kTurn});
    if (!next) {
      ADD_FAILURE() << "nothing after roll " << roll << ". " << caller_.Report();
      return {};
    }
    // Indices follow the list: 0 won, 1 lost, 2 a further turn, which rolls again.
    if (*next == 2) continue;
    const std::string_view end = *next == 0 ? kWon : kLost;
    if (!caller_.Await(kAnotherGame)) {
      ADD_FAILURE() << "no another-game prompt. " << caller_.Report();
      return {};
    }
    ContinueToFarewell(caller_, "N", farewell_);
    const PtyExit run = caller_.Finish();
    EXPECT_TRUE(run.exited && run.exit_code == 0) << HowItEnded(run);
    return end;
  }
  ADD_FAILURE() << "the game did not end in " << kMostRolls << " rolls";
  return {};
}

void Visit::QuitAndLeave() {
  // When a step fails the farewell is skipped, but Finish still collects the run so its exit is
  // checked.
  if (Steps(caller_, {{"/", kQuitPrompt}, {"Y", kAnotherGame}})) ContinueToFarewell(caller_, "N", farewell_);
  const PtyExit run = caller_.Finish();
  EXPECT_TRUE(run.exited && run.exit_code == 0) << HowItEnded(run);
}

}  // namespace tovrak::e2e
