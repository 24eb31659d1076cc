#include "door_visit.h"

#include "prompts.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tovrak::e2e {

namespace {
constexpr std::size_t kCallerNameLine = 9;  // DOOR.SYS line 10, from 0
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

Visit::Visit(const BbsTree& tree, const std::filesystem::path& config, const std::string& name, std::string farewell)
    : farewell_(std::move(farewell)) {
  std::vector<std::string> drop = CrLfLines(tree.host_drop_file());
  drop.at(kCallerNameLine) = name;
  WriteFile(tree.DropFile(), JoinCrLf(drop));
  runner_.Start(tree.DoorCommand(config));
}

bool Visit::ToFirstTurn() {
  if (caller_.Await(kInstructionsPrompt)) return Steps(caller_, {{"N", kTurn}});
  ADD_FAILURE() << "no instructions prompt. " << caller_.Report();
  return false;
}

void Visit::QuitAndLeave() {
  if (Steps(caller_, {{"/", kQuitPrompt}, {"Y", kAnotherGame}})) ContinueToFarewell(caller_, "N", farewell_);
  const PtyExit run = caller_.Finish();
  EXPECT_TRUE(run.exited && run.exit_code == 0) << HowItEnded(run);
}

}  // namespace tovrak::e2e
